#!/usr/bin/env bash
# Runs the whole-year player on a virtual display of its own, with a fresh
# user folder, and keeps the game's log when the year fails.
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
SEED=${2:-12345}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export APPDATA="$WORK/appdata"
mkdir -p "$APPDATA"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    "$GAME_DIR/velmor_year" --seed "$SEED" --log "$WORK/game.log" "${@:3}" || status=$?
if [ "$status" -ne 0 ]; then
    echo "---- the last 80 lines of the game's log ----"
    tail -n 80 "$WORK/game.log" || true
fi
exit "$status"
