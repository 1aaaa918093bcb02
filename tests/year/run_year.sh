#!/usr/bin/env bash
# Plays the whole year twice with one seed, side by side, each on a virtual
# display of its own and with a fresh user folder, while busy loops keep every
# core loaded: both runs must pass, and the two years must match day by day
# (state, coin, men, battles, events, hires, the generator's draw) and in their
# summary (battles, championships, ending).
#   run_year.sh GAME_DIR SEED [BINARY [PLAYER OPTIONS...]]
# YEAR_ONCE=1 plays once; YEAR_LOAD=0 adds no load of its own.
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
SEED=${2:-12345}
BINARY=${3:-velmor_year}
EXTRA=("${@:4}")
WORK=$(mktemp -d)
LOAD_PIDS=()
cleanup() {
    for pid in "${LOAD_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

# The software renderer draws on one thread and the allocator keeps few
# arenas, so the resident-memory figures measure the game, not their caches.
export LP_NUM_THREADS=0 MALLOC_ARENA_MAX=2

play() {
    local run=$1 status=0
    export APPDATA="$WORK/appdata$run"
    mkdir -p "$APPDATA"
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        "$GAME_DIR/$BINARY" --seed "$SEED" --log "$WORK/game$run.log" --story "$WORK/story$run.txt" \
        "${EXTRA[@]}" >"$WORK/report$run.txt" 2>&1 || status=$?
    echo "$status" >"$WORK/status$run"
}

report() {
    local run=$1 status
    status=$(cat "$WORK/status$run")
    echo "---- play $run ----"
    cat "$WORK/report$run.txt"
    if [ "$status" -ne 0 ]; then
        echo "---- the last 80 lines of the game's log (play $run) ----"
        tail -n 80 "$WORK/game$run.log" || true
    fi
    return "$status"
}

# What the year was, without the figures of time and memory that vary.
summary() { grep -E "^WholeYear: " "$1" | grep -v -E "frames|resident"; }

if [ "${YEAR_ONCE:-}" = 1 ]; then
    play 1
    report 1
    exit 0
fi

# A busy machine, made by the test itself: the plays must not notice it. The
# loops run at the lowest priority, so other tests keep their share.
if [ "${YEAR_LOAD:-1}" = 1 ]; then
    for _ in $(seq 1 "$(nproc)"); do
        nice -n 19 bash -c 'while :; do :; done' &
        LOAD_PIDS+=($!)
    done
fi
play 1 &
first=$!
play 2 &
second=$!
wait "$first" "$second"
status=0
report 1 || status=$?
report 2 || status=$?
[ "$status" -ne 0 ] && exit "$status"

if ! diff "$WORK/story1.txt" "$WORK/story2.txt" >"$WORK/story.diff" ||
    ! diff <(summary "$WORK/report1.txt") <(summary "$WORK/report2.txt") >>"$WORK/story.diff"; then
    echo "---- where the two plays part ways ----"
    head -n 20 "$WORK/story.diff"
    echo "WholeYear: the same seed played a different year"
    exit 1
fi
echo "WholeYear: the seed's year repeats, $(wc -l <"$WORK/story1.txt") days compared line by line"
