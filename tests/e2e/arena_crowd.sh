#!/usr/bin/env bash
# A player's first fight seen from the stands: when the fight is decided the
# crowd gives its verdict, the winner poses, and only then the tally follows.
source "$(dirname "$0")/lib/common.bash"

SHOTS=${VELMOR_SCREENSHOT_DIR:-}
shot() {
    screenshot "$win" "$WORK/$1.png"
    [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/arena_crowd_$1.png"
    return 0
}

# mouse_scene X Y: moves the pointer over a point of the 640 x 360 scene (the
# window shows it at twice its size).
mouse_scene() {
    xdotool mousemove --window "$win" $(($1 * 2)) $(($2 * 2))
}

# click_scene X Y [BUTTON]: one click at a point of the scene.
click_scene() {
    mouse_scene "$1" "$2"
    sleep 0.2
    xdotool mousedown "${3:-1}"
    sleep 0.1
    xdotool mouseup "${3:-1}"
    sleep 0.2
}

count() { grep -cF -- "$1" "$LOG" || true; }

# wait_more TEXT N [seconds]: waits until the log holds TEXT more than N times.
wait_more() {
    local i
    for ((i = 0; i < ${3:-30} * 10; i++)); do
        [ "$(count "$1")" -gt "$2" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The centre of a widget of a form, from the interface database.
centre_of() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}

read -r story_ok_x story_ok_y <<<"$(centre_of 51 401)"
read -r pick_x pick_y <<<"$(centre_of 20 179)"
read -r fight_x fight_y <<<"$(centre_of 20 123)"
read -r done_x done_y <<<"$(centre_of 42 180)"
[ -n "$story_ok_x" ] && [ -n "$pick_x" ] && [ -n "$fight_x" ] && [ -n "$done_x" ] || fail "missing buttons"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
geo=$(xdotool getwindowgeometry --shell "$win")
grep -q "^WIDTH=1280$" <<<"$geo" && grep -q "^HEIGHT=720$" <<<"$geo" || fail "the window is not 1280 x 720: $geo"
sleep 1

# A new game from the menu.
click_scene 320 182
wait_log "button click - key:205" 10 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school"

# Days pass: every story page is read and acknowledged until the first offer.
acked=0
for ((i = 0; i < 1200; i++)); do
    grep -qF " numOpponentGladiators=" "$LOG" && break
    pages=$(count " laucnhStoryEvent(")
    if [ "$pages" -gt "$acked" ]; then
        sleep 0.8
        [ "$acked" -eq 0 ] && shot 01_story
        click_scene "$story_ok_x" "$story_ok_y"
        wait_more " BTN_STORY_OK - currentState:" "$acked" 10 || fail "story page $pages was not acknowledged"
        acked=$pages
    fi
    sleep 0.1
done
grep -qF "YES RUN TUTORIAL - THIS IS OUR FIRST RUN" "$LOG" || fail "the tutorial did not start on the first run"
wait_log " numOpponentGladiators=" 60 || fail "no battle was offered"
sleep 1.2
shot 02_offer

# Fight! stays off until a gladiator is chosen.
click_scene "$fight_x" "$fight_y"
sleep 0.3
grep -qF "button click - key:123" "$LOG" && fail "Fight! answered before a gladiator was chosen"

click_scene "$pick_x" "$pick_y"
wait_log "button click - key:179" 10 || fail "Pick Gladiators did not answer"
sleep 0.8
shot 03_pick
# The first gladiator of the available list.
click_scene 185 107
wait_log "button click - key:125" 10 || fail "the gladiator was not chosen"
wait_log "adding gladiator:" 10 || fail "the chosen gladiator did not reach the team"
sleep 0.5
shot 04_chosen
click_scene "$done_x" "$done_y"
wait_log "button click - key:180" 10 || fail "the pick was not accepted"
wait_log "local_selected->items.size() = 1" 10 || fail "the team does not hold the pick"

# The battle music follows the offer's roll; Fight! answers once it plays.
wait_log "starting battle music:" 30 || fail "the battle music never started"
sleep 0.8
shot 05_ready
for ((i = 0; i < 20; i++)); do
    click_scene "$fight_x" "$fight_y"
    wait_log "button click - key:123" 1 && break
done
grep -qF "button click - key:123" "$LOG" || fail "Fight! never answered"
wait_log "CNT1" 30 || fail "no countdown"

# The stands as the fight opens (the display tests check that every seat is dressed and drawn).
shot stands

# The fight is decided: the crowd judges it, and the tally follows its verdict.
wait_log " CROWD BOO VOLUME GOT TO: " 240 || fail "the crowd never judged the fight"
shot verdict
wait_log "BattleTally::start()..." 30 || fail "the tally did not follow the verdict"
# The verdict comes before the tally, never after it.
v=$(grep -nF " CROWD BOO VOLUME GOT TO: " "$LOG" | head -1 | cut -d: -f1)
t=$(grep -nF "BattleTally::start()..." "$LOG" | head -1 | cut -d: -f1)
[ "$v" -lt "$t" ] || fail "the tally started before the crowd's verdict"
echo "PASS"
