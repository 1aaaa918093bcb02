#!/usr/bin/env bash
# A player runs her school with the mouse, at 1280 x 720, clicking where each
# control is drawn: she declines the first battle offer, opens the new man on
# the first training spot and chooses his style (the style button takes its
# tooltip with it), tries the preview of another man (a bare part of the
# figure buys nothing, the shield is bought better),
# sells two pieces in the armory, hires staff, dismisses one, has the
# Architect build a training post, moves it, and then opens a gladiator, an
# employee and the City in the yard. Last she has her Doctore teach Mind
# Control, steers a man in a fight and has him yield: back in the school he
# wears the shield before the one he dropped.
source "$(dirname "$0")/lib/common.bash"

# The player has played before: no tutorial. The easiest setting gives the longest days.
mkdir -p "$APPDATA/Velmor"
printf '<runTutorial>\n0\n<difficulty>\n0\n' >"$APPDATA/Velmor/userstate"

# move_scene WINDOW X Y: the pointer to a point of the 640 x 360 scene.
move_scene() { xdotool mousemove --window "$1" $(($2 * 2)) $(($3 * 2)); }

# click_scene WINDOW X Y [BUTTON]: one click at a scene point; the pointer comes
# from a step aside, so the game sees a move onto the point.
click_scene() {
    xdotool mousemove --window "$1" $(($2 * 2 + 3)) $(($3 * 2 + 3)) \
        mousemove --window "$1" $(($2 * 2)) $(($3 * 2)) mousedown "${4:-1}" mouseup "${4:-1}"
}

# tooltip_frame FILE X Y: true when the picture shows a tooltip raised by the
# pointer at scene point (X, Y): its box hangs 12 pixels below and right of
# the pointer, and its top edge is a white line no label or pop-up draws.
tooltip_frame() {
    ffmpeg -loglevel error -i "$1" -vf "crop=200:24:$((($2 + 12) * 2)):$((($3 + 12) * 2 - 8)),format=rgb24" \
        -f rawvideo - 2>/dev/null | od -An -v -tu1 -w600 |
        awk '{n = 0; for (i = 1; i <= NF; i += 3) if ($i >= 235 && $(i + 1) >= 235 && $(i + 2) >= 235) n++
              if (n >= 150) found = 1}
             END{exit !found}'
}

SHOT_PREFIX=school_
note() { echo "[${SECONDS}s] $*"; }
offers() { log_count " numOpponentGladiators="; }
declines() { log_count "button click - key:124"; }
events() { log_count "Loading event success: rowid="; }
acks() { log_count "EventManager::ackOutcome()"; }
# decline_open_offer: a battle offered while the player was busy is declined;
# an event that opened meanwhile is answered with its first option and its
# outcome acknowledged.
decline_open_offer() {
    if [ "$(events)" -gt "$(acks)" ]; then
        click_until "$win" 180 186 " event option 1 chosen" 20 || fail "an event could not be answered"
        click_until "$win" 320 300 "EventManager::ackOutcome()" 20 || fail "an event's outcome stayed open"
    fi
    [ "$(offers)" -gt "$(declines)" ] || return 0
    click_item "$win" 20 124 || fail "an offer could not be declined"
}

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
geo=$(xdotool getwindowgeometry --shell "$win")
grep -q "^WIDTH=1280$" <<<"$geo" && grep -q "^HEIGHT=720$" <<<"$geo" || fail "the window is not 1280 x 720: $geo"
click_until "$win" 320 182 "button click - key:205" 30 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no new game"
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the year's first page did not open"
answer_story_pages "$win" || fail "the year's first page was not acknowledged"
first=$(sed -n 's/^ gladiator \([0-9]*\) stands on training spot 0$/\1/p' "$LOG" | head -n 1)
[ -n "$first" ] || fail "no man was made on training spot 0"

note "the first offer"
# The first offer, on the third day: the tiles name each man over his feet.
wait_until 60 eval '[ "$(offers)" -gt 0 ]' || fail "no battle was offered"
shot battle_offer
# The opponents' first tile is 50 pixels square at (352, 162): its name is
# drawn from 18 pixels above its bottom.
shows_text "$WORK/battle_offer.png" $((352 * 2)) $((194 * 2)) 100 22 || fail "no name at the foot of the tile"
decline_open_offer

note "the man on spot 0"
# The man on the first training spot stands there still: a click on him opens his screen.
click_until "$win" 179 138 " selected" 20 || fail "nobody answered on training spot 0"
grep " selected$" "$LOG" | tail -n 1 | grep -q "^ gladiator $first " || fail "the man on spot 0 is not the first recruit"
wait_log " gladiator screen: " 10 || fail "his screen did not open"
# His style: the Thraex button under the class panel takes the click. Its
# tooltip shows while the pointer rests on it and goes with the button: once
# the style is chosen, nothing of it stays over the figure.
read -r tx ty <<<"$(item_centre 11 254)"
move_scene "$win" $((tx + 3)) $((ty + 3))
move_scene "$win" "$tx" "$ty"
style_tip() { screenshot "$win" "$WORK/style_tip.png" && tooltip_frame "$WORK/style_tip.png" "$tx" "$ty"; }
wait_until 10 style_tip || fail "the Thraex button showed no tooltip under the pointer"
click_item "$win" 11 254 || fail "the Thraex button took no click"
grep -q "^button click - key:260$" "$LOG" && fail "the class panel took a style button's click"
wait_new_frames "$win" 3 10 || true
shot style_chosen
tooltip_frame "$WORK/style_chosen.png" "$tx" "$ty" && fail "the Thraex button's tooltip stayed over the figure"

note "the next man"
# The next man, a Thraex in his gear.
click_item "$win" 11 403 || fail "Next took no click"
sleep 0.5
read -r px py <<<"$(item_centre 11 79)"
# A part of the figure lights its pop-up; away from the figure nothing is offered.
# The chest, above the belt where the skirt hangs.
move_scene "$win" $((px - 7)) $((py - 21))
wait_log " preview zone 0 (slot 10) under the mouse" 10 || fail "the chest did not light under the pointer"
ups=$(log_count " upgrade ")
clicks=$(log_count "button click - key:79")
# The pointer leaves the figure; once the screen has drawn that, the right click.
move_scene "$win" 60 85
wait_new_frames "$win" 3 10 || true
xdotool mousedown 3 mouseup 3
wait_log_count "button click - key:79" $((clicks + 1)) 10 || fail "the preview took no right click"
wait_new_frames "$win" 2 5 || true
[ "$(log_count " upgrade ")" -eq "$ups" ] || fail "a right click beside the figure bought a piece"

note "the shield"
# shield_spot: the pointer moves over the figure's left side, as a player's
# does, until the screen names his shield; prints that scene point.
shield_spot() {
    local x y seen
    seen=$(log_count " preview zone 20 (slot 6) under the mouse")
    for y in $(seq $((py - 22)) 2 $((py + 13))); do
        for x in $(seq $((px - 12)) 2 $((px + 13))); do
            move_scene "$win" "$x" "$y"
            sleep 0.04
            [ "$(log_count " preview zone 20 (slot 6) under the mouse")" -gt "$seen" ] && { echo "$x $y"; return 0; }
        done
    done
    return 1
}
found=$(shield_spot) || fail "no part of the figure offered the shield"
read -r sx sy <<<"$found"
echo "shield under the pointer at ($sx, $sy)"
shot gladiator_shield
clicks=$(log_count "button click - key:79")
click_scene "$win" "$sx" "$sy" 3
wait_log_count "button click - key:79" $((clicks + 1)) 10 || fail "the shield took no right click"
wait_log_count " upgrade " $((ups + 1)) 5 || fail "the shield's right click asked for no upgrade"
grep -qF " not enough coin" "$LOG" && fail "the school could not pay for the shield"

note "the armory"
# The armory: a sale shows the neighbouring piece with its price, and Sell sells it.
click_item "$win" 11 157 || fail "the armory did not open"
sold=$(log_count " armory sells ")
for tab in 157 158 159 160 203 204; do
    click_item "$win" 23 "$tab" || fail "tab $tab took no click"
    click_scene "$win" 200 100
    sleep 0.3
    click_item "$win" 23 163 || fail "Sell took no click"
    if [ "$(log_count " armory sells ")" -gt "$sold" ]; then
        click_item "$win" 23 163 || fail "the second Sell took no click"
        break
    fi
done
grep " armory sells " "$LOG" | tail -n 2
[ "$(log_count " armory sells ")" -eq $((sold + 2)) ] || fail "the armory did not sell the neighbouring piece"
grep " armory sells " "$LOG" | tail -n 1 | grep -q " for 0 coin" && fail "the neighbour was sold for nothing"
click_item "$win" 23 156 || fail "the armory did not close"
click_item "$win" 11 42 || fail "the gladiator screen did not close"
decline_open_offer

note "staff"
# Staff: the first three for hire, each the one shown when the list opens or
# after a hire: the Agent, the Medicus and the Architect, on the first three
# employee spots, (296, 112), (166, 111) and (413, 114).
hire_first() {
    local n
    n=$(log_count "::activate()")
    click_item "$win" 28 169 || fail "Hire took no click"
    wait_log_count "::activate()" $((n + 1)) 5
}
click_until "$win" 510 290 " actor 5 " 20 || fail "the City took no click"
click_item "$win" 25 166 || fail "the hiring screen did not open"
hire_first || fail "the first employee was not hired"
shot staff_hire
# The panel keeps its price line after a hire.
shows_text "$WORK/staff_hire.png" $((440 * 2)) $((211 * 2)) $((95 * 2)) 28 || fail "the hire panel lost its price line"
hire_first || fail "the second employee was not hired"
hire_first || fail "the Architect was not hired"
# No spot is left: the next hire opens the dismissal screen.
click_item "$win" 28 169 || fail "Hire took no click"
sleep 0.8
# The first row, the Agent, is chosen and dismissed; the list then chooses the
# next one, the Medicus, and names him in the panel, so the second Dismiss
# sends him away; the Architect, last, stays.
fired=$(log_count " fired employee id: ")
click_scene "$win" 230 107
sleep 0.3
click_item "$win" 29 173 || fail "Dismiss took no click"
wait_log_count " fired employee id: " $((fired + 1)) 5 || fail "nobody was dismissed"
wait_new_frames "$win" 2 5 || true
shot staff_dismissed
click_item "$win" 29 173 || fail "the second Dismiss took no click"
wait_log_count " fired employee id: " $((fired + 2)) 5 || fail "the second Dismiss sent away nobody"
grep " fired employee id: " "$LOG"
grep -q "^ fired employee id: 8 " "$LOG" || fail "the Agent, chosen first, was not dismissed"
grep -q "^ fired employee id: 9 " "$LOG" || fail "the Medicus, chosen by the list next, was not dismissed"
grep -q "^ fired employee id: 10 " "$LOG" && fail "the Architect was dismissed"
click_item "$win" 29 174 || fail "the dismissal screen did not close"
click_item "$win" 28 170 || true
click_item "$win" 25 175 || true
decline_open_offer

note "the post"
# The Architect builds a training post on the first free spot.
click_until "$win" 413 97 " actor 10 " 20 || fail "the Architect took no click"
click_item "$win" 15 240 || fail "the Architect took no order"
for ((i = 0; i < 40; i++)); do
    grep -q "^ yard element 0 placed on training spot " "$LOG" && break
    decline_open_offer
    sleep 1
done
spot=$(sed -n 's/^ yard element 0 placed on training spot \([0-9]*\)$/\1/p' "$LOG" | head -n 1)
[ "$spot" = 0 ] || fail "no training post was built on spot 0"
decline_open_offer

note "the drag"
# The post, 18 x 48 pixels, stands 36 pixels left of spot 0 at (179, 150):
# taken by its pole and dropped on spot 9 at (452, 186).
# take_post: presses on the pole and moves a little; true when the post is
# taken up (an offer opening meanwhile takes the press: declined, tried again).
take_post() {
    local n
    n=$(log_count " yard element 0 of kind 3 taken up")
    decline_open_offer
    xdotool mousemove --window "$win" $((142 * 2)) $((125 * 2))
    wait_new_frames "$win" 2 5 || true
    xdotool mousedown 1
    xdotool mousemove --window "$win" $((142 * 2 + 2)) $((125 * 2 + 2))
    wait_log_count " yard element 0 of kind 3 taken up" $((n + 1)) 5 && return 0
    xdotool mouseup 1
    return 1
}
# move_post: takes the post and drops it on spot 9; an offer opening on the
# way takes the release, and the post is moved again.
move_post() {
    local n step
    n=$(log_count " yard element 0 of kind 3 dropped on training spot 9")
    take_post || take_post || return 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$win" $(((142 + (452 - 142) * step / 6) * 2)) $(((125 + (186 - 125) * step / 6) * 2))
        sleep 0.05
    done
    wait_new_frames "$win" 2 5 || true
    xdotool mouseup 1
    wait_log_count " yard element 0 of kind 3 dropped on training spot 9" $((n + 1)) 5
}
move_post || move_post || move_post || fail "the post was not moved to spot 9"
shot yard_post_moved

note "the yard answers"
# The yard answers again: a man, an employee and the City each open.
decline_open_offer
second=$(sed -n 's/^ gladiator \([0-9]*\) stands on training spot 1$/\1/p' "$LOG" | head -n 1)
screens=$(log_count " gladiator screen: ")
click_until "$win" 257 138 " selected" 20 || fail "no gladiator opened after the post was moved"
grep " selected$" "$LOG" | tail -n 1 | grep -q "^ gladiator $second " || fail "another man answered on spot 1"
wait_log_count " gladiator screen: " $((screens + 1)) 10 || fail "his screen did not open after the post was moved"
click_item "$win" 11 42 || fail "the gladiator screen did not close"
decline_open_offer
click_until "$win" 413 97 " actor 10 " 20 || fail "the Architect did not open after the post was moved"
click_item "$win" 15 238 || fail "the Architect's screen did not close"
decline_open_offer
click_until "$win" 510 290 " actor 5 " 20 || fail "the City did not open after the post was moved"
click_item "$win" 25 175 || fail "the City did not close"
grep -c " yard element 0 of kind 3 dropped" "$LOG" | grep -qx 1 || fail "the post was dropped again by a later click"

note "a fight the player steers"
# A fight on the player's own terms: her Doctore teaches Humility,
# Mindfulness and Mind Control; she buys the man at the head of the pick list
# a better shield, sends him out, steers him and makes him yield (G). He lets
# his arms fall, she clicks his life free, and back in the school he wears the
# piece before the shield he dropped: the school hands out what the fight took.
# settle [keep]: answers what opened meanwhile; an offer is declined unless kept.
offer_open() { [ "$(offers)" -gt $(($(declines) + $(log_count "button click - key:123"))) ]; }
settle() {
    story_page_open && { answer_story_pages "$win" || fail "a story page was not acknowledged"; }
    if [ "$(events)" -gt "$(acks)" ]; then
        click_until "$win" 180 186 " event option 1 chosen" 20 || fail "an event could not be answered"
        click_until "$win" 320 300 "EventManager::ackOutcome()" 20 || fail "an event's outcome stayed open"
    fi
    [ "${1:-}" = keep ] || ! offer_open || click_item "$win" 20 124 || fail "an offer could not be declined"
}
day() { log_count "Ludus::endOfDay()"; }
# pick_head: on an open offer, Pick Gladiators and the first row of the list;
# prints the name of the man it added.
pick_head() {
    click_item "$win" 20 179 || fail "Pick Gladiators took no click"
    click_until "$win" 185 107 "button click - key:125" 15 || fail "the pick list's first row took no click"
    grep "^adding gladiator:" "$LOG" | tail -n 1 | sed 's/^adding gladiator:\(.*\) to local_selected$/\1/'
}
wait_until 120 eval 'settle keep; offer_open' || fail "no battle was offered"
lead=$(pick_head)
[ -n "$lead" ] || fail "the pick list named nobody"
echo "the pick list is headed by $lead"
click_item "$win" 42 180 || fail "the pick was not accepted"
decline_open_offer

# His screen: the pointer sweeps the yard until the yard names him (the men
# walk between their spots and the posts), and a click there opens it.
settle
find_in_yard() {
    local x y seen
    seen=$(log_count " $1 under the mouse")
    for y in $(seq 110 16 240); do
        for x in $(seq 120 10 520); do
            move_scene "$win" "$x" "$y"
            sleep 0.02
            [ "$(log_count " $1 under the mouse")" -gt "$seen" ] && { echo "$x $y"; return 0; }
        done
    done
    return 1
}
screens=$(log_count " gladiator screen: ")
for ((i = 0; i < 4; i++)); do
    settle
    found=$(find_in_yard "$lead") || continue
    xdotool mousedown 1 mouseup 1
    wait_log_count " gladiator screen: " $((screens + 1)) 5 || continue
    grep " gladiator screen: " "$LOG" | tail -n 1 | grep -qxF " gladiator screen: $lead" && break
    # Another man walked under the pointer: his screen is closed again.
    click_item "$win" 11 42 || fail "the wrong man's screen did not close"
    screens=$(log_count " gladiator screen: ")
done
grep " gladiator screen: " "$LOG" | tail -n 1 | grep -qxF " gladiator screen: $lead" ||
    fail "$lead's screen did not open from the yard"
# His shield, found by moving over the figure's side as a player does; two
# right clicks buy the next shields of his path, so the one he fights with
# has one before it.
found=$(shield_spot) || fail "no part of $lead's figure offered a shield"
read -r sx sy <<<"$found"
for n in 1 2; do
    ups=$(log_count " upgrade ")
    click_scene "$win" "$sx" "$sy" 3
    wait_log_count " upgrade " $((ups + 1)) 10 || fail "the shield took no right click"
    wait_new_frames "$win" 2 5 || true
done
grep -qF " not enough coin" "$LOG" && fail "the school could not pay for $lead's shield"
shot armed
click_item "$win" 11 42 || fail "his screen did not close"

# research KEY DAYS: the Doctore takes up a research and its days pass.
research() {
    local i start
    for ((i = 0; i < 12; i++)); do
        settle
        click_until "$win" 70 145 " actor 7 " 6 || continue
        wait_new_frames "$win" 3 10 || true
        click_until "$win" $(item_centre 14 "$1") "button click - key:$1" 3 && break
        # Not offered yet: the research before it is still under way.
        click_item "$win" 14 23 || true
        start=$(day)
        wait_until 30 eval 'settle; [ "$(day)" -gt '"$start"' ]' || true
    done
    [ "$(log_count "button click - key:$1")" -gt 0 ] || return 1
    # The Doctore's screen closes as he takes the research up.
    start=$(day)
    wait_until $((($2 + 2) * 10)) eval 'settle; [ "$(day)" -gt '"$((start + $2))"' ]'
}
# Mind Control asks for water too, and the school's men have drunk theirs: the
# City sells some.
settle
click_until "$win" 510 290 " actor 5 " 20 || fail "the City took no click"
for n in 1 2 3; do click_item "$win" 25 264 || fail "the City sold no water"; done
click_item "$win" 25 175 || fail "the City did not close"
research 261 1 || fail "the Doctore did not teach Humility"
research 357 5 || fail "the Doctore did not teach Mindfulness"
# Mind Control takes five to nine days: the wait covers the longest.
research 358 9 || fail "the Doctore did not teach Mind Control"

# An offer for one man of the school is taken; the days of training may have
# moved him down the list, so its four rows in view are tried in turn until he
# is the one chosen (a second choice takes the place of the first and sends
# that man back to the list).
one_man_offer() {
    settle keep
    offer_open || return 1
    grep " numOpponentGladiators=" "$LOG" | tail -n 1 | grep -q " numLocalPlayerGladiators=1 " && return 0
    click_item "$win" 20 124 || fail "an offer could not be declined"
    return 1
}
wait_until 240 one_man_offer || fail "no battle for one man was offered after the researches"
steer=$(log_count " local_selected->selectFirstItem()")
chosen=$(pick_head)
for ((try = 1; try < 28; try++)); do
    [ "$chosen" = "$lead" ] && break
    # Or below them: after a round of the rows in view, the list is wheeled to
    # its end before each click of the next round, which brings the rows below
    # into those places, and back to its top for the round after.
    if ((try > 4)); then
        wheel=$(((try - 1) / 4 % 2 ? 5 : 4))
        xdotool mousemove --window "$win" 370 360 click --repeat 3 "$wheel" 2>/dev/null || true
        wait_new_frames "$win" 2 5 || true
    fi
    click_until "$win" 185 $((107 + try % 4 * 52)) "button click - key:125" 15 || continue
    chosen=$(grep "^adding gladiator:" "$LOG" | tail -n 1 | sed 's/^adding gladiator:\(.*\) to local_selected$/\1/')
done
[ "$chosen" = "$lead" ] || fail "$lead could not be chosen from the pick list"
click_item "$win" 42 180 || fail "the pick was not accepted"
wait_log_count " local_selected->selectFirstItem()" $((steer + 1)) 10 || fail "Mind Control did not give the player $lead to steer"
heavy=$(log_count "markerName=HEAVY")
checks=$(log_count " checking $lead for any lost equipment...")
returns=$(log_count " applying rewards...")
wait_log "starting battle music:" 30 || true
click_item "$win" 20 123 || fail "Fight! never answered"
wait_log_count "markerName=HEAVY" $((heavy + 1)) 60 || fail "the fight did not start"
# He yields as soon as the fight is on: G held until his arms lie on the sand.
drops=$(log_count "activeItemDrops ADDED")
xdotool keydown g
wait_until 60 eval '[ "$(log_count "activeItemDrops ADDED")" -gt '"$drops"' ]' || { xdotool keyup g; fail "$lead did not yield his arms"; }
xdotool keyup g
# No picture waits here: the fate window may close within seconds.
wait_log "BattleTally::start()..." 120 || fail "the fight did not end"
# His life hangs on the player's clicks: she clicks as fast as she can, and on
# through the tally until the school is back.
for ((i = 0; i < 200; i++)); do
    log_count "GameState::cleanupBattle()...." | grep -qx 0 || break
    xdotool mousemove --window "$win" 640 600 click --repeat 25 --delay 30 1
done
wait_log "GameState::cleanupBattle()...." 5 || fail "the tally never returned to the school"
# Only the living are looked over: the line says he was spared.
wait_log_count " checking $lead for any lost equipment..." $((checks + 1)) 10 ||
    fail "$lead did not come back to the school (executed though the player clicked for his life?)"
# The school's men are all looked over before the rewards are counted.
wait_log_count " applying rewards..." $((returns + 1)) 10 || fail "the school was not looked over to the end"
# Names are drawn at random and two men may share one: every man of his name
# looked over on this return is read.
gear=$(awk -v n=$((checks + 1)) -v head=" checking $lead for any lost equipment..." '
    $0 == head {seen++; on = seen >= n; next}
    on && /^ checking / {on = 0}
    on && /^( missing equipment| instead, he has|Lost|ERROR GETTING PREVIOUS)/' "$LOG")
echo "$gear"
grep -q "^ missing equipment: " <<<"$gear" || fail "$lead came back with every piece he took out"
grep -q "^Lost: .*   Downgraded to: ." <<<"$gear" || fail "$lead was handed no piece before the one he lost"
settle
shot back_from_the_fight

close_window "$win"
wait_exit 30 || fail "the game did not end"
echo "PASS"
