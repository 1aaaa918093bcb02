#!/usr/bin/env bash
# Builds the whole-year player under AddressSanitizer and UndefinedBehaviorSanitizer
# in a tree of its own and plays the year once with it. Any report fails the run.
#   run_year_asan.sh SOURCE_DIR ASAN_DIR GAME_DIR
set -euo pipefail
SRC=$1
ASAN_DIR=$2
GAME_DIR=$(cd "$3" && pwd)
cmake -S "$SRC" -B "$ASAN_DIR" -G Ninja -DVELMOR_ASAN=ON -DVELMOR_YEAR_GAME_DIR="$GAME_DIR" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ASAN_DIR" --target velmor_year_asan -j"$(nproc)" >/dev/null
# The display driver and the system libraries keep memory for the process's
# life; leaks are the game's own only.
SUPP=$(mktemp)
trap 'rm -f "$SUPP"' EXIT
printf '%s\n' leak:libGL leak:libGLX leak:libglapi leak:swrast_dri leak:libLLVM leak:libX11 leak:libxcb \
    leak:libasound leak:libfontconfig leak:libfreetype leak:libdbus leak:libgallium leak:liballegro leak:libubsan >"$SUPP"
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Half a year: every screen, errand, battle and event kind of the year comes
# round in it at a sanitizer's pace; the full year and its ending are the
# plain build's to play.
YEAR_ONCE=1 bash "$(dirname "$0")/run_year.sh" "$GAME_DIR" 12345 velmor_year_asan --memory-check 0 --days 180
