#!/usr/bin/env bash
# Start-up time: from launching the game to its first drawn main-menu frame,
# under a virtual display. Usage: bench/startup.sh [runs]   (after ./test or ./run built it)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME_DIR="$ROOT/build/game"
TOOLS_DIR="$ROOT/build/tests"
RUNS=${1:-5}
WORK=$(mktemp -d)
XVFB_PID=""
trap 'rm -rf "$WORK"; [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
    DISP=120
    while [ -e "/tmp/.X${DISP}-lock" ]; do DISP=$((DISP + 1)); done
    Xvfb ":$DISP" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$DISP"
    sleep 1
fi

times=()
for ((r = 0; r < RUNS; r++)); do
    export APPDATA="$WORK/appdata$r"
    log="$WORK/log$r"
    start=$(date +%s%N)
    (cd "$GAME_DIR" && exec ./velmor </dev/null >"$log" 2>&1) &
    pid=$!
    until grep -q "first frame presented" "$log" 2>/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "game ended early"; cat "$log"; exit 1; }
        sleep 0.005
    done
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
    win=$(xdotool search --sync --name "^Velmor: A Pageant of Blood and Coin$" | head -n 1)
    "$TOOLS_DIR/x_close_window" "$win"
    wait $pid || true
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "launch to first main-menu frame, ms: ${times[*]}"
echo "median: ${sorted[$((RUNS / 2))]} ms (target: under 1000 ms)"
