#!/usr/bin/env bash
# A first-time player, tutorial on, plays the main road: a new game, the story
# pages, the first battle offer, picking a gladiator, Fight! once the music
# plays, the countdown, the fight, the tally and the way back to the school,
# where the survivors stand and answer the mouse.
source "$(dirname "$0")/lib/common.bash"

SHOTS=${VELMOR_SCREENSHOT_DIR:-}
shot() {
    screenshot "$win" "$WORK/$1.png"
    [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/first_battle_$1.png"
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

# crop_range FILE X Y W H: the brightness spread (max - min) of a part of a picture.
crop_range() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3,signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YMAX/{mx=$2} END{print mx - mn}'
}

# crop_diff A B X Y W H: the mean brightness of the difference of two pictures in one window area.
crop_diff() {
    ffmpeg -loglevel error -i "$1" -i "$2" -filter_complex \
        "[0]crop=$5:$6:$3:$4[a];[1]crop=$5:$6:$3:$4[b];[a][b]blend=all_mode=difference,signalstats,metadata=print:file=-" \
        -f null - 2>/dev/null | awk -F= '/YAVG/{v=$2} END{printf "%d", v}'
}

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
sleep 0.5
shot 06_countdown
wait_log "BattleTally::start()..." 240 || fail "the fight did not end"
sleep 2
shot 07_tally

# Clicks step through the tally; the last one returns to the school.
for ((i = 0; i < 60; i++)); do
    grep -qF "GameState::cleanupBattle()...." "$LOG" && break
    click_scene 320 300
    sleep 0.8
done
wait_log "GameState::cleanupBattle()...." 5 || fail "the tally never returned to the school"
# The page that follows a first fight is read too.
wait_more " laucnhStoryEvent(" "$acked" 30 || fail "no page after the first fight"
sleep 0.8
click_scene "$story_ok_x" "$story_ok_y"
acked=$(count " laucnhStoryEvent(")
wait_more " BTN_STORY_OK - currentState:" $((acked - 1)) 10 || fail "the page after the fight was not acknowledged"
alive=$(grep -c "^ending gladiator: " "$LOG" || true)
[ "$alive" -eq 0 ] || echo "$alive gladiators died"

# The survivors stand on their training spots (five to a row, rows 36 apart,
# every other row shifted by half a step). The mouse over one outlines him
# and writes his name above him.
mouse_scene 600 345
sleep 1
shot 08_school
# Spots where a figure stands show its dark outline on the sand: those are
# tried first, each until its frame shows (the label, or a while without one).
candidates=()
for row in 0 1 2; do
    for col in 0 1 2 3 4; do
        sx=$((179 + col * 78 - (row % 2) * 39))
        sy=$((150 + row * 36))
        spread=$(crop_range "$WORK/08_school.png" $(((sx - 6) * 2)) $(((sy - 35) * 2)) 24 60)
        candidates+=("${spread:-0} $sx $sy")
    done
done
mapfile -t tries < <(printf '%s\n' "${candidates[@]}" | sort -rn | head -n 6)
found=""
for try in "${tries[@]}"; do
    read -r spread sx sy <<<"$try"
    mouse_scene "$sx" $((sy - 20))
    for ((t = 0; t < 6; t++)); do
        sleep 0.25
        screenshot "$win" "$WORK/hover.png"
        # The name label: bright text where the plain yard was, above his head.
        d=$(crop_diff "$WORK/08_school.png" "$WORK/hover.png" $(((sx - 50) * 2)) $(((sy - 78) * 2)) 200 36)
        if awk -v d="$d" 'BEGIN{exit !(d > 6)}'; then
            found="$sx $sy"
            break
        fi
    done
    echo "spot ($sx, $sy): figure spread $spread, label area changed by $d"
    [ -n "$found" ] && break
done
[ -n "$found" ] || fail "no gladiator in the yard answers the mouse"
read -r gx gy <<<"$found"
cp "$WORK/hover.png" "$WORK/09_hover.png"
[ -n "$SHOTS" ] && cp "$WORK/09_hover.png" "$SHOTS/first_battle_09_hover.png"

# Pressing on him and moving takes him up: the selected gladiator is the one dragged.
drags=$(count "dragHandler.setBMP for ")
xdotool mousedown 1
sleep 0.2
mouse_scene $((gx + 3)) $((gy - 18))
wait_more "dragHandler.setBMP for " "$drags" 5 || fail "pressing on the highlighted gladiator did not take him up"
wait_log "removeGladiatorFromSpot( training spot:" 5 || fail "the dragged gladiator kept his spot"
mouse_scene 296 186
sleep 0.3
xdotool mouseup 1
sleep 0.8
shot 10_moved

echo "PASS"
