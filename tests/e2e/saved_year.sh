#!/usr/bin/env bash
# A year outlives its window: a new game is played a few days and through a
# battle, the window is closed, and the game started again on the same user
# folder offers Continue with the year's day, coin and men; a click opens the
# same school. The same once more after the process is killed outright just
# after a save.
source "$(dirname "$0")/lib/common.bash"

note() { echo "$(date +%T) $*"; }

# "year saved: day N" lines so far, the newest last.
last_saved_day() { grep -o "^year saved: day [0-9]*" "$LOG" | tail -n 1 | grep -o "[0-9]*$"; }

# The men of the school by name, from the kept file (a person
# reads it the same way with sqlite3).
men_in_file() {
    sqlite3 "$APPDATA/Velmor/year.sqlite" \
        "SELECT value FROM field WHERE part='man' AND name='name' AND item !=
           (SELECT value FROM field WHERE part='school' AND name='executioner') ORDER BY item;" | tr '\n' ','
}
coin_in_file() { sqlite3 "$APPDATA/Velmor/year.sqlite" "SELECT value FROM meta WHERE key='coin';"; }

# Starts the game again on the same folder and checks the menu's offer of the year kept.
continue_kept_year() {
    local run=$1 day=$2 coin=$3 men=$4 shot=$5
    : >"$LOG"; note "restart $run"
    start_game
    wait_log "first frame presented" 60 || fail "no frame was drawn $run"
    win=$(game_window)
    [ -n "$win" ] || fail "no game window $run"
    note "menu up"; wait_log "menu offers the saved year: Day $day, $coin coin, $men men" 30 ||
        fail "the menu did not offer the kept year of day $day $run"
    wait_new_frames "$win" 2 10 || true
    screenshot "$win" "$WORK/menu_continue.png"
    # Continue stands above New Game, its word on it, the year's line beside it.
    shows_text "$WORK/menu_continue.png" 510 298 260 28 || fail "Continue shows no text $run"
    shows_text "$WORK/menu_continue.png" 800 298 300 28 || fail "the year's line shows no text $run"
    [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/menu_continue.png" "$VELMOR_SCREENSHOT_DIR/saved_year_$shot.png"
    click_until "$win" 320 156 "button click - key:467" 30 || fail "Continue did not answer $run"
    wait_log "year resumed: day $day" 60 || fail "the year did not resume on day $day $run"
    # The same school: its coin and its men by name.
    wait_log "resumed school: $coin coin, men: $(echo "$names" | sed 's/,/, /g; s/, $/,/')" 10 ||
        fail "the resumed school differs from the kept one $run: $(grep -a "resumed school" "$LOG")"
}

start_new_game
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school"
note "school"
fight_first_offer
note "fighting"
wait_log "BattleTally::start()..." 600 || fail "the fight did not end"
# A key, once the tally offers the way back, returns to the school.
revealed() {
    screenshot "$win" "$WORK/tally.png"
    [ "$(crop_range "$WORK/tally.png" 1135 666 120 24)" -gt 140 ]
}
wait_until 60 revealed || fail "the tally never offered the way back"
for ((i = 0; i < 20; i++)); do
    click_scene "$win" 320 300
    xdotool key k
    wait_log "GameState::cleanupBattle()" 2 && break
done
wait_log "GameState::cleanupBattle()" 10 || fail "the tally did not return to the school"
wait_log "year saved: day" 120 || fail "no save after the battle"
note "back in the school"
# A close that lands while a battle's offer opens can go unanswered: the
# window is closed again until the game ends.
for ((i = 0; i < 6; i++)); do
    note "close $i"; kill -0 "$GAME_PID" 2>/dev/null && { close_window "$win" 2>/dev/null || true; }
    wait_exit 10 && break
done
[ -z "$GAME_PID" ] || fail "the game did not end when its window closed"
day=$(last_saved_day)
coin=$(coin_in_file)
names=$(men_in_file)
men=$(($(echo "$names" | tr -cd ',' | wc -c)))
echo "kept: day $day, $coin coin, men $names"
[ -n "$coin" ] && [ "$men" -gt 0 ] || fail "the kept file holds no year"

continue_kept_year "after the window closed" "$day" "$coin" "$men" closed
note "resumed after the close"

# Killed outright just after a save: the kept file is whole, no older than
# that save, and it is what the menu offers.
resumed=$day
day_saved_after() {
    answer_story_pages "$win" || true
    local d
    d=$(last_saved_day || true)
    [ "${d:-0}" -gt "$1" ]
}
wait_until 120 day_saved_after "$resumed" || fail "no day was saved after the resume"
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
logged=$(last_saved_day)
day=$(sqlite3 "$APPDATA/Velmor/year.sqlite" "SELECT value FROM meta WHERE key='day';")
[ "$day" -ge "$logged" ] || fail "the kept file (day $day) is older than the last save logged (day $logged)"
coin=$(coin_in_file)
names=$(men_in_file)
men=$(($(echo "$names" | tr -cd ',' | wc -c)))
note "killed after the save of day $logged"
continue_kept_year "after a kill" "$day" "$coin" "$men" killed
note "resumed after the kill"
echo "PASS"
