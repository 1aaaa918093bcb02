#!/usr/bin/env bash
# Ends a game in the school while rain falls and starts a new one, built under
# AddressSanitizer and UndefinedBehaviorSanitizer in the year's sanitizer tree.
# Any report fails the run.
#   run_again_asan.sh SOURCE_DIR ASAN_DIR GAME_DIR
set -euo pipefail
SRC=$1
ASAN_DIR=$2
GAME_DIR=$(cd "$3" && pwd)
cmake -S "$SRC" -B "$ASAN_DIR" -G Ninja -DVELMOR_ASAN=ON -DVELMOR_YEAR_GAME_DIR="$GAME_DIR" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ASAN_DIR" --target velmor_again_asan -j"$(nproc)" >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Reads and writes of freed memory are what this run looks for; the year's
# sanitized run already checks for leaks, whose exit scan is the slow part.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LP_NUM_THREADS=0 MALLOC_ARENA_MAX=2
export APPDATA="$WORK/appdata"
mkdir -p "$APPDATA"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    "$GAME_DIR/velmor_again_asan" --log "$WORK/game.log" >"$WORK/report.txt" 2>&1 || status=$?
cat "$WORK/report.txt"
if [ "$status" -ne 0 ]; then
    echo "---- the last 60 lines of the game's log ----"
    tail -n 60 "$WORK/game.log" || true
    exit "$status"
fi
grep -q "^GameAgain: PASSED" "$WORK/report.txt"
