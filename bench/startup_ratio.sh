#!/usr/bin/env bash
# Start-up as a ratio to the floor: the game (launch to its first drawn
# main-menu frame) and a bare Allegro program opening the same 1280 x 720
# OpenGL window (launch to its first flip), started alternately so both see the
# same machine load. Usage: bench/startup_ratio.sh [pairs]   (after ./test or ./run built it)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME_DIR="$ROOT/build/game"
BENCH_DIR="$ROOT/build/bench"
TOOLS_DIR="$ROOT/build/tests"
PAIRS=${1:-7}
WORK=$(mktemp -d)
XVFB_PID=""
trap 'rm -rf "$WORK"; [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
    DISP=120
    while [ -e "/tmp/.X${DISP}-lock" ]; do DISP=$((DISP + 1)); done
    Xvfb ":$DISP" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$DISP"
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
if [ -z "${ALSA_CONFIG_PATH:-}" ]; then
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$WORK/asound.conf"
    export ALSA_CONFIG_PATH="$WORK/asound.conf"
fi

# run_once DIR PROGRAM TITLE: prints the ms from launch to "first frame presented".
run_once() {
    local dir=$1 prog=$2 title=$3 log="$WORK/log" start end pid win
    : >"$log"
    start=$(date +%s%N)
    (cd "$dir" && exec "./$prog" </dev/null >"$log" 2>&1) &
    pid=$!
    until grep -q "first frame presented" "$log" 2>/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "$prog ended early" >&2; cat "$log" >&2; exit 1; }
        sleep 0.002
    done
    end=$(date +%s%N)
    win=$(xdotool search --sync --name "^$title\$" | head -n 1)
    "$TOOLS_DIR/x_close_window" "$win"
    wait $pid || true
    echo $(((end - start) / 1000000))
}

game=() bare=() ratios=()
for ((r = 0; r < PAIRS; r++)); do
    export APPDATA="$WORK/appdata$r"
    g=$(run_once "$GAME_DIR" velmor "Velmor: A Pageant of Blood and Coin")
    b=$(run_once "$BENCH_DIR" bare_window "Bare Allegro window")
    game+=("$g")
    bare+=("$b")
    ratios+=("$(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.2f", g / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "game, launch to first main-menu frame, ms: ${game[*]}"
echo "bare window, launch to first frame, ms:    ${bare[*]}"
echo "ratio per pair: ${ratios[*]}"
echo "median game $(median "${game[@]}") ms, bare $(median "${bare[@]}") ms, median ratio $(median "${ratios[@]}") (target: within 1.5)"
