#!/usr/bin/env bash
# A first-time player, tutorial on, plays the main road: a new game, the story
# pages, the first battle offer, picking a gladiator, Fight! once the music
# plays, the countdown, the fight, the tally and the way back to the school,
# where the survivors stand and answer the mouse.
source "$(dirname "$0")/lib/common.bash"

# shot NAME: a screenshot once the window has drawn a fresh picture, kept when
# the run asks for screenshots.
shot() {
    wait_new_frames "$win" 2 5 || true
    screenshot "$win" "$WORK/$1.png"
    [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/$1.png" "$VELMOR_SCREENSHOT_DIR/first_battle_$1.png"
    return 0
}

# mouse_scene X Y: moves the pointer over a point of the 640 x 360 scene.
mouse_scene() {
    xdotool mousemove --window "$win" $(($1 * 2)) $(($2 * 2))
}

log_has() { grep -qF -- "$1" "$LOG"; }

# The centre of a widget of a form, from the interface database.
centre_of() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}

read -r pick_x pick_y <<<"$(centre_of 20 179)"
read -r fight_x fight_y <<<"$(centre_of 20 123)"
read -r done_x done_y <<<"$(centre_of 42 180)"
[ -n "$pick_x" ] && [ -n "$fight_x" ] && [ -n "$done_x" ] || fail "missing buttons"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
geo=$(xdotool getwindowgeometry --shell "$win")
grep -q "^WIDTH=1280$" <<<"$geo" && grep -q "^HEIGHT=720$" <<<"$geo" || fail "the window is not 1280 x 720: $geo"

# A new game from the menu.
click_until "$win" 320 182 "button click - key:205" 30 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school"

# Days pass: every story page is read and acknowledged until the first offer.
offer_or_page() { log_has " numOpponentGladiators=" || story_page_open; }
for ((i = 0; i < 30; i++)); do
    wait_until 120 offer_or_page || fail "neither a story page nor a battle offer came"
    log_has " numOpponentGladiators=" && break
    [ "$i" -eq 0 ] && shot 01_story
    answer_story_pages "$win" || fail "story page $(log_count " laucnhStoryEvent(") was not acknowledged"
done
log_has "YES RUN TUTORIAL - THIS IS OUR FIRST RUN" || fail "the tutorial did not start on the first run"
log_has " numOpponentGladiators=" || fail "no battle was offered"
[ "$(log_count " BTN_STORY_OK - currentState:")" -gt 0 ] || fail "no story page was shown before the offer"
shot 02_offer

# Fight! stays off until a gladiator is chosen: a press on it goes just before
# one on Pick Gladiators, so once Pick answers, the press on Fight! was read too.
for ((i = 0; i < 4; i++)); do
    xdotool mousemove --window "$win" $((fight_x * 2)) $((fight_y * 2)) mousedown 1 mouseup 1 \
        mousemove --window "$win" $((pick_x * 2)) $((pick_y * 2)) mousedown 1 mouseup 1
    wait_log "button click - key:179" 5 && break
done
log_has "button click - key:179" || fail "Pick Gladiators did not answer"
log_has "button click - key:123" && fail "Fight! answered before a gladiator was chosen"
shot 03_pick
# The first gladiator of the available list.
click_until "$win" 185 107 "button click - key:125" 15 || fail "the gladiator was not chosen"
wait_log "adding gladiator:" 10 || fail "the chosen gladiator did not reach the team"
shot 04_chosen
click_until "$win" "$done_x" "$done_y" "button click - key:180" 15 || fail "the pick was not accepted"
wait_log "local_selected->items.size() = 1" 10 || fail "the team does not hold the pick"

# The battle music follows the offer's roll; Fight! answers once it plays.
wait_log "starting battle music:" 30 || fail "the battle music never started"
shot 05_ready
click_until "$win" "$fight_x" "$fight_y" "button click - key:123" 60 || fail "Fight! never answered"
wait_log "CNT1" 30 || fail "no countdown"
shot 06_countdown
# A key goes down in the fight and stays down, repeating, until the tally has
# shown everything: it belongs to the fight and never acts on the tally.
trap 'xdotool keyup k 2>/dev/null || true; cleanup_work' EXIT
xdotool keydown k
# A fighter falls or yields (a yielding one drops his arms): the arena and its
# panel as the fight shows them, unless the fight was over first.
fell() { log_has " kill() - animation: " || log_has "activeItemDrops ADDED" || log_has "BattleTally::start()..."; }
wait_until 240 fell || fail "nobody fell or yielded"
log_has "BattleTally::start()..." || shot 06b_fight
wait_log "BattleTally::start()..." 240 || fail "the fight did not end"
# The tally's banner grows in over some frames.
wait_new_frames "$win" 10 10 || true
shot 07_tally

# The tally shows everything while the key from the fight stays down and
# repeats, offers the way back ("Return to Ludus..." in the lower right corner)
# and waits there: the held key is no new press.
revealed() {
    screenshot "$win" "$WORK/tally.png"
    [ "$(crop_range "$WORK/tally.png" 1135 666 120 24)" -gt 140 ]
}
wait_until 60 revealed || fail "the tally never offered the way back"
wait_new_frames "$win" 10 10 || true
log_has "GameState::cleanupBattle()...." && fail "a key held from the fight left the tally"
shot 07b_revealed
# The pointer goes to the share panel's F tab and clicks at once: the click
# shares the replay (no upload account here, so the panel says so) and the
# tally stays.
click_scene "$win" 17 51
wait_log " click was on facebookWidget widget." 10 || fail "the F tab did not take the click"
wait_new_frames "$win" 2 5 || true
log_has "GameState::cleanupBattle()...." && fail "a click on the F tab left the tally"
# Let go and pressed anew, away from the tabs, the key returns to the school.
mouse_scene 320 300
pages=$(log_count " laucnhStoryEvent(")
xdotool keyup k
xdotool key k
wait_log "GameState::cleanupBattle()...." 10 || fail "a key pressed on the tally did not return to the school"
# The page that follows a first fight is read too.
wait_log_count " laucnhStoryEvent(" $((pages + 1)) 30 || fail "no page after the first fight"
answer_story_pages "$win" || fail "the page after the fight was not acknowledged"
alive=$(grep -c "^ending gladiator: " "$LOG" || true)
[ "$alive" -eq 0 ] || echo "$alive gladiators died"

# Gear the fighter lost and survived (struck out of his hand, thrown, broken)
# is missed by the return to the school, which hands him the piece before it
# in his style's path: each " missing equipment: X" of his is answered by
# "Lost: X   Downgraded to: Y", or by the line of a first piece that has none.
fighter=$(sed -n 's/^adding gladiator:\(.*\) to local_selected$/\1/p' "$LOG" | tail -n 1)
[ -n "$fighter" ] || fail "the fighter's name is not in the log"
if log_has "$fighter kill() - animation: "; then
    echo "$fighter fell: no gear of his comes back"
else
    wait_log " checking $fighter for any lost equipment..." 5 || fail "the school did not look over $fighter's gear"
    gear=$(sed -n "/^ checking $fighter for any lost equipment\.\.\.\$/,/^ checking \|^ Ludus::update/p" "$LOG")
    echo "$gear"
    missed=$(grep -c "^ missing equipment: " <<<"$gear" || true)
    answered=$(grep -c "^Lost: .*   Downgraded to: .\|^ERROR GETTING PREVIOUS EQUIPMENT ID: " <<<"$gear" || true)
    [ "$answered" -eq "$missed" ] || fail "$fighter missed $missed pieces and $answered were answered"
    echo "$fighter came back missing $missed pieces"
fi

# From here the school's clock runs and the next offer is two days away, so the
# yard is tried at once. The survivors stand on their training spots (five to
# a row, rows 36 apart, every other row shifted by half a step); the pointer
# tries theirs, then each spot, nearest the middle first, until the yard says
# a gladiator is under it.
offers=$(log_count " numOpponentGladiators=")
yard_fail() {
    [ "$(log_count " numOpponentGladiators=")" -eq "$offers" ] || fail "$1 (the next battle offer came first)"
    fail "$1"
}
# Pictures here are taken at once, not after fresh frames: on a slow machine
# waiting for frames would spend the two days.
mouse_scene 600 345
screenshot "$win" "$WORK/08_school.png"
spot_at() {
    local row=$(($1 / 5)) col=$(($1 % 5))
    echo "$((179 + col * 78 - (row % 2) * 39)) $((150 + row * 36))"
}
# The spots the new game gave the survivors come first: each miss costs a
# wait, and the offer does not wait.
mapfile -t spots < <(
    sed -nE 's/^ gladiator ([0-9]+) stands on training spot ([0-9]+)$/\1 \2/p' "$LOG" |
        while read -r gid spot; do
            grep -q "^ending gladiator: $gid " "$LOG" || echo "0 $(spot_at "$spot")"
        done
    for spot in $(seq 0 14); do
        read -r sx sy <<<"$(spot_at "$spot")"
        echo "$(((sx - 325) ** 2 + (sy - 189) ** 2)) $sx $sy"
    done | sort -n
)
found=""
for try in "${spots[@]}"; do
    read -r _ sx sy <<<"$try"
    story_page_open && { answer_story_pages "$win" || yard_fail "a story page in the yard was not acknowledged"; }
    seen=$(log_count " under the mouse")
    mouse_scene "$sx" $((sy - 20))
    if wait_log_count " under the mouse" $((seen + 1)) 2; then
        found="$sx $sy"
        break
    fi
done
[ -n "$found" ] || yard_fail "no gladiator in the yard answers the mouse"
read -r gx gy <<<"$found"
line=$(grep -F " under the mouse" "$LOG" | tail -n 1)
read -r gid gname < <(sed -E 's/^ gladiator ([0-9]+) (.*) under the mouse$/\1 \2/' <<<"$line")
echo "spot ($gx, $gy): $line"
[ -n "$gname" ] || fail "the yard's line names nobody: '$line'"
# A click on him selects him.
screenshot "$win" "$WORK/09_hover.png"
xdotool mousedown 1 mouseup 1
if [ -n "${VELMOR_SCREENSHOT_DIR:-}" ]; then
    for f in 08_school 09_hover; do cp "$WORK/$f.png" "$VELMOR_SCREENSHOT_DIR/first_battle_$f.png"; done
fi
wait_log " gladiator $gid $gname selected" 10 || yard_fail "a click on the highlighted gladiator did not select him"

# The click opens his screen; its Close brings the yard back.
if wait_log " gladiator screen: $gname" 5; then
    read -r close_x close_y <<<"$(centre_of 11 42)"
    click_until "$win" "$close_x" "$close_y" "button click - key:42" 15 || yard_fail "his screen did not close"
    seen=$(log_count " gladiator $gid $gname under the mouse")
    mouse_scene 600 345
    mouse_scene "$gx" $((gy - 20))
    wait_log_count " gladiator $gid $gname under the mouse" $((seen + 1)) 5 ||
        yard_fail "back in the yard, the mouse no longer finds him"
fi

# Pressing on him and moving takes him up: the selected gladiator is the one dragged.
xdotool mousedown 1
mouse_scene $((gx + 3)) $((gy - 18))
wait_log "dragHandler.setBMP for $gname " 10 || yard_fail "pressing on the highlighted gladiator did not take him up"
wait_log "removeGladiatorFromSpot( training spot:" 5 || yard_fail "the dragged gladiator kept his spot"
log_has "dude: $gname )" || yard_fail "another gladiator left his spot"
mouse_scene 296 186
xdotool mouseup 1
shot 10_moved

echo "PASS"
