#!/usr/bin/env bash
# New-game time: from the click on the new-game button to the school state, as
# the whole-game test plays it. Usage: bench/new_game.sh [runs]   (after ./test built it)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-3}
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
    DISP=121
    while [ -e "/tmp/.X${DISP}-lock" ]; do DISP=$((DISP + 1)); done
    Xvfb ":$DISP" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$DISP"
    sleep 1
fi
times=()
for ((r = 0; r < RUNS; r++)); do
    t=$(bash "$ROOT/tests/e2e/new_game.sh" "$ROOT/build/game" "$ROOT/build/tests" |
        sed -n 's/^new game: click to school in \([0-9]*\) ms.*/\1/p')
    [ -n "$t" ] || { echo "run $r failed"; exit 1; }
    times+=("$t")
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "click on new game to the school state, ms: ${times[*]}"
echo "median: ${sorted[$((RUNS / 2))]} ms (target: under 1500 ms)"
