#!/usr/bin/env bash
# A year kept and taken up again: the player plays the seed's year and keeps
# the saves of two days, then leaves as if killed. For each kept day a new
# process continues that year from the menu: the school it opens must equal
# the file value by value (and so would its next save), and it plays on with
# every invariant holding.
#   run_resume.sh GAME_DIR [SEED] [DAYS] [PLAY_ON]
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
SEED=${2:-12345}
DAYS=${3:-8,14}
PLAY_ON=${4:-6}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LP_NUM_THREADS=0 MALLOC_ARENA_MAX=2

player() {
    local folder=$1
    shift
    export APPDATA="$WORK/$folder"
    mkdir -p "$APPDATA/Velmor"
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$GAME_DIR/velmor_year" "$@"
}

mkdir -p "$WORK/kept"
if ! player first --seed "$SEED" --log "$WORK/first.log" --keep-at "$DAYS" --keep-dir "$WORK/kept" \
    >"$WORK/first.txt" 2>&1; then
    cat "$WORK/first.txt"
    echo "FAIL: the first play did not keep its days"
    exit 1
fi
for day in ${DAYS//,/ }; do
    cp "$WORK/kept/day-$day.sqlite" "$WORK/kept/now.sqlite"
    mkdir -p "$WORK/day$day/Velmor"
    cp "$WORK/kept/day-$day.sqlite" "$WORK/day$day/Velmor/year.sqlite"
    if ! player "day$day" --log "$WORK/resumed$day.log" --resume 1 --dump "$WORK/resumed$day.txt" \
        --days "$PLAY_ON" --memory-check 0 >"$WORK/resumed$day.report" 2>&1; then
        cat "$WORK/resumed$day.report"
        echo "FAIL: the year kept on day $day did not play on"
        exit 1
    fi
    grep -q "the resumed school equals its file" "$WORK/resumed$day.report" || {
        cat "$WORK/resumed$day.report"
        echo "FAIL: the year of day $day was not compared"
        exit 1
    }
    if ! diff "$WORK/kept/day-$day.txt" "$WORK/resumed$day.txt" >"$WORK/diff$day"; then
        head -20 "$WORK/diff$day"
        echo "FAIL: the school resumed on day $day differs from the one kept"
        exit 1
    fi
    echo "day $day: $(wc -l <"$WORK/resumed$day.txt") values equal; played on: $(grep -c "" "$WORK/resumed$day.report") report lines"
done
echo "PASS"
