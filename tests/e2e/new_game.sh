#!/usr/bin/env bash
# A player sees the main menu, changes the master volume in the options and
# keeps it, starts a new game and watches it load into the school, then quits.
source "$(dirname "$0")/lib/common.bash"

# click_scene WINDOW X Y: one left click at a point of the 640 x 360 scene
# (the window shows the scene at twice its size).
click_scene() {
    xdotool mousemove --window "$1" $(($2 * 2)) $(($3 * 2))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}

# crop_range FILE X Y W H: the brightness spread (max - min) of a part of a picture.
crop_range() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3,signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YMAX/{mx=$2} END{print mx - mn}'
}

now_ms() { date +%s%3N; }

# wait_count TEXT N [seconds]: waits until the log holds TEXT at least N times.
wait_count() {
    local i
    for ((i = 0; i < ${3:-10} * 10; i++)); do
        [ "$(grep -cF -- "$1" "$LOG" || true)" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
sleep 1.5

# The menu: six buttons in one column, each a framed box with its word on it.
screenshot "$win" "$WORK/menu.png"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/menu.png" "$VELMOR_SCREENSHOT_DIR/new_game_menu.png"
for i in 0 1 2 3 4 5; do
    y=$(((172 + i * 26) * 2))
    spread=$(crop_range "$WORK/menu.png" 510 $((y + 6)) 260 28)
    echo "menu button $i: brightness spread $spread"
    [ "${spread:-0}" -gt 80 ] || fail "menu button $i shows no text"
done

# Options: open from the menu, move the master volume, accept.
click_scene "$win" 320 208
wait_log "GS_OPTIONS_CONFIG" 10 || fail "the options did not open"
sleep 0.6
screenshot "$win" "$WORK/options.png"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/options.png" "$VELMOR_SCREENSHOT_DIR/new_game_options.png"
# The master volume slider's track runs over the right half of (20,60)-(205,72):
# the first click takes the focus, the second sets the knob a quarter along.
click_scene "$win" 135 66
click_scene "$win" 135 66
screenshot "$win" "$WORK/options_moved.png"
click_scene "$win" 262 326
wait_log "GS_OPTIONS_CONFIG hidden resuming to" 10 || fail "the options were not accepted"
settings="$APPDATA/Velmor/userstate"
[ -f "$settings" ] || fail "no settings file"
master=$(awk '/^<volMaster>$/{getline; print; exit}' "$settings")
echo "saved master volume: $master"
awk -v v="$master" 'BEGIN{exit !(v > 0.15 && v < 0.35)}' || fail "master volume not saved near 0.25: '$master'"

# A new game: the click, the 31 loading steps, the school.
sleep 0.6
xdotool mousemove --window "$win" 640 364
sleep 0.3
click_at=$(now_ms)
xdotool mousedown 1 mouseup 1
wait_log "button click - key:205" 10 || fail "the new-game button was not clicked"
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
# player reads it and presses its OK button.
wait_log "laucnhStoryEvent( 0 )" 15 || fail "the year's first page did not open"
ok_rect=$(sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
    "SELECT x1, y1, x2, y2 FROM formitems WHERE gamestate = 51 AND key = 401 LIMIT 1;")
[ -n "$ok_rect" ] || fail "the story page has no OK button"
read -r ox1 oy1 ox2 oy2 <<<"$ok_rect"
sleep 0.8
click_scene "$win" $(((ox1 + ox2) / 2)) $(((oy1 + oy2) / 2))
wait_log " BTN_STORY_OK - currentState:" 10 || fail "the story page's OK button did not answer"
sleep 0.8
screenshot "$win" "$WORK/school.png"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/school.png" "$VELMOR_SCREENSHOT_DIR/new_game_school.png"
# The school: the yard and its buildings, and the resource line of the HUD.
read -r ymin yavg ymax < <(image_stats "$WORK/school.png")
echo "school screenshot brightness: min=$ymin avg=$yavg max=$ymax"
awk -v a="$yavg" 'BEGIN{exit !(a > 12)}' || fail "the school frame is black"
awk -v a="$ymin" -v b="$ymax" 'BEGIN{exit !(b - a > 60)}' || fail "the school frame is blank"
spread=$(crop_range "$WORK/school.png" 360 20 560 40)
echo "school resource line: brightness spread $spread"
[ "${spread:-0}" -gt 80 ] || fail "the school shows no resource line"

# Quit: escape opens the in-game options, whose last button leads back to
# the main menu, whose last button ends the game.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool mousemove --window "$win" 640 360
xdotool key Escape
wait_log "HIT ESCAPE" 10 || fail "escape did not open the in-game options"
sleep 0.6
click_scene "$win" 320 206
wait_count " setupMainMenu()..." 2 10 || fail "no way back to the main menu"
sleep 0.8
click_scene "$win" 320 312
wait_exit 30 || fail "the game did not end after Quit"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
