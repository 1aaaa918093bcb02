#!/usr/bin/env bash
# A player sees the main menu, changes the master volume in the options and
# keeps it, starts a new game and watches it load into the school, then quits.
source "$(dirname "$0")/lib/common.bash"

now_ms() { date +%s%3N; }

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"

# The menu: six buttons in one column, each a framed box with its word on it.
menu_shows_buttons() {
    local i
    screenshot "$win" "$WORK/menu.png"
    for i in 0 1 2 3 4 5; do
        shows_text "$WORK/menu.png" 510 $(((172 + i * 26) * 2 + 6)) 260 28 || return 1
    done
}
wait_until 30 menu_shows_buttons || fail "the menu buttons show no text"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/menu.png" "$VELMOR_SCREENSHOT_DIR/new_game_menu.png"

# Options: open from the menu, move the master volume, accept.
click_until "$win" 320 208 "GS_OPTIONS_CONFIG" 30 || fail "the options did not open"
wait_screen_still "$win" 30 || fail "the options screen did not settle"
screenshot "$win" "$WORK/options.png"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/options.png" "$VELMOR_SCREENSHOT_DIR/new_game_options.png"
# The master volume slider's track runs over the right half of (20,60)-(205,72):
# the first click takes the focus, the second sets the knob a quarter along.
click_scene "$win" 135 66
click_scene "$win" 135 66
wait_screen_still "$win" 30 || fail "the options screen did not settle after the slider"
screenshot "$win" "$WORK/options_moved.png"
click_until "$win" 262 326 "GS_OPTIONS_CONFIG hidden resuming to" 30 || fail "the options were not accepted"
settings="$APPDATA/Velmor/userstate"
[ -f "$settings" ] || fail "no settings file"
master=$(awk '/^<volMaster>$/{getline; print; exit}' "$settings")
echo "saved master volume: $master"
awk -v v="$master" 'BEGIN{exit !(v > 0.15 && v < 0.35)}' || fail "master volume not saved near 0.25: '$master'"

# A new game: the click, the 31 loading steps, the school. The time runs
# from the press that the game answers.
click_at=$(now_ms)
for ((try = 0; try < 10; try++)); do
    click_at=$(now_ms)
    click_scene "$win" 320 182
    wait_log "button click - key:205" 3 && break
done
grep -qF "button click - key:205" "$LOG" || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 30 || fail "the new game did not reach the school"
school_at=$(now_ms)
elapsed=$((school_at - click_at))
echo "new game: click to school in ${elapsed} ms (wall clock from the press, the log polled every 100 ms)"
steps=$(grep -c "^ pumpload(" "$LOG" || true)
[ "$steps" -eq 31 ] || fail "the loading bar took $steps steps, not 31"
grep -q "^ pumpload(31): Loading Events$" "$LOG" || fail "the last loading step is not the events"
for line in " building executioner gladiator." " building initial ludus gladiators..." " done creating gladiators." \
    " GameState::initNewGame() - DONE."; do
    grep -qF -- "$line" "$LOG" || fail "missing log line: '$line'"
done
recruits=$(grep -c "^ gladiator [0-9]* stands on training spot [0-2]$" "$LOG" || true)
[ "$recruits" -eq 3 ] || fail "$recruits starting gladiators, not 3"
grep -q "ERROR: gameState.initNewGame() failed" "$LOG" && fail "the new game failed"
# The year's first page opens over the school early on its first day; the
# player reads it and presses its OK button. On a first run the tutorial's
# further pages open on the school's clock, so any page still open is
# answered before the school is looked at.
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the year's first page did not open"
answer_story_pages "$win" || fail "the story page's OK button did not answer"

# The school: the yard and its buildings, and the resource line of the HUD,
# seen on a frame grabbed while no page stood over it.
school_shows_hud() {
    local launched
    answer_story_pages "$win" || return 1
    launched=$(log_count "laucnhStoryEvent(")
    screenshot "$win" "$WORK/school.png"
    [ "$(log_count "laucnhStoryEvent(")" -eq "$launched" ] || return 1
    shows_text "$WORK/school.png" 360 20 560 40
}
wait_until 60 school_shows_hud || fail "the school shows no resource line"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/school.png" "$VELMOR_SCREENSHOT_DIR/new_game_school.png"
read -r ymin yavg ymax < <(image_stats "$WORK/school.png")
echo "school screenshot brightness: min=$ymin avg=$yavg max=$ymax"
awk -v a="$yavg" 'BEGIN{exit !(a > 12)}' || fail "the school frame is black"
awk -v a="$ymin" -v b="$ymax" 'BEGIN{exit !(b - a > 60)}' || fail "the school frame is blank"
echo "school resource line: brightness spread $(crop_range "$WORK/school.png" 360 20 560 40)"

# Quit: escape opens the in-game options, whose last button leads back to
# the main menu, whose last button ends the game.
timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool mousemove --window "$win" 640 360 2>/dev/null || true
for ((try = 0; try < 10; try++)); do
    answer_story_pages "$win" || true
    want=$(($(log_count "HIT ESCAPE") + 1))
    xdotool key Escape
    wait_log_count "HIT ESCAPE" "$want" 3 && break
done
grep -qF "HIT ESCAPE" "$LOG" || fail "escape did not open the in-game options"
click_until "$win" 320 206 " setupMainMenu()..." 30 || fail "no way back to the main menu"
for ((try = 0; try < 10; try++)); do
    click_scene "$win" 320 312
    wait_exit 3 && break
done
[ -z "$GAME_PID" ] || fail "the game did not end after Quit"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

# The window closed while a new game loads: the load ends, then the game does.
echo "== the window closed during the load"
start_game
wait_log "first frame presented" 60 || fail "no frame was drawn the second time"
win=$(game_window)
# The year left from the school was kept, so New Game asks a second click
# before it ends that year.
wait_log "menu offers the saved year" 30 || fail "the year left from the school was not offered"
for ((try = 0; try < 10; try++)); do
    click_scene "$win" 320 182
    wait_log "the saved year is ended for a new game" 3 && break
done
wait_log " pumpload(2)" 30 || fail "the second new game did not start loading"
close_window "$win"
wait_exit 60 || fail "the game did not end after its window was closed during the load"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the window was closed during the load"
grep -q "^ pumpload(31): " "$LOG" || fail "the game ended before its load had"
grep -qF "particleManager.finalCleanup()" "$LOG" || fail "what the load built was not let go"
echo "PASS"
