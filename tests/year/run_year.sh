#!/usr/bin/env bash
# Plays the whole year twice with one seed, each on a virtual display of its
# own and with a fresh user folder: both runs must pass, and the second must
# fight the same battles to the same ending as the first.
#   run_year.sh GAME_DIR SEED [BINARY [PLAYER OPTIONS...]]
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
SEED=${2:-12345}
BINARY=${3:-velmor_year}
EXTRA=("${@:4}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The software renderer draws on one thread and the allocator keeps few
# arenas, so the resident-memory figures measure the game, not their caches.
export LP_NUM_THREADS=0 MALLOC_ARENA_MAX=2

play() {
    local run=$1 status=0
    export APPDATA="$WORK/appdata$run"
    mkdir -p "$APPDATA"
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        "$GAME_DIR/$BINARY" --seed "$SEED" --log "$WORK/game$run.log" "${EXTRA[@]}" >"$WORK/report$run.txt" 2>&1 || status=$?
    cat "$WORK/report$run.txt"
    if [ "$status" -ne 0 ]; then
        echo "---- the last 80 lines of the game's log (run $run) ----"
        tail -n 80 "$WORK/game$run.log" || true
        exit "$status"
    fi
}

# What the year was, without the figures of time and memory that vary.
story() { grep -E "^WholeYear: " "$1" | grep -v -E "frames|resident"; }

play 1
[ "${YEAR_ONCE:-}" = 1 ] && exit 0
play 2
if ! diff <(story "$WORK/report1.txt") <(story "$WORK/report2.txt"); then
    echo "WholeYear: the same seed played a different year"
    exit 1
fi
echo "WholeYear: the seed's year repeats"
