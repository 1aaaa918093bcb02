#!/usr/bin/env bash
# A player skips the tutorial, goes to the city from the yard, hires an
# employee (the career store counts him), buys food, closes the city, asks the Legate for an exhibition and
# declines it, then opens the map of championships and sets one up. Three
# days after her first visit she finds the Legate's Weapons stocked with the
# gear of the men he offered then.
source "$(dirname "$0")/lib/common.bash"

# The player has played before: no tutorial on the first page. The easiest
# setting gives the longest days, so no day's battle offer comes between the visits.
mkdir -p "$APPDATA/Velmor"
printf '<runTutorial>\n0\n<difficulty>\n0\n' >"$APPDATA/Velmor/userstate"

# click_scene WINDOW X Y: one left click at a point of the 640 x 360 scene
# (the window shows the scene at twice its size). The pointer comes from a
# step aside, so the yard sees a move onto the point even when it is there.
click_scene() {
    xdotool mousemove --window "$1" $(($2 * 2 + 3)) $(($3 * 2 + 3)) \
        mousemove --window "$1" $(($2 * 2)) $(($3 * 2)) mousedown 1 mouseup 1
}

# lines_matching REGEX: how many whole lines of the log match.
lines_matching() { grep -c "^$1\$" "$LOG" 2>/dev/null || true; }
more_lines() { [ "$(lines_matching "$1")" -gt "$2" ]; }

# click_item WINDOW STATE KEY: clicks a form item until its key reaches the
# handlers; each click is given three seconds to answer before the next.
click_item() {
    local c i n
    c=$(item_centre "$2" "$3")
    [ -n "$c" ] || fail "no item $3 on form $2"
    n=$(lines_matching "button click - key:$3")
    for i in 1 2 3 4 5 6; do
        [ "$2" -eq 20 ] || decline_offers
        click_scene "$1" $c
        wait_until 3 more_lines "button click - key:$3" "$n" && return 0
    done
    return 1
}

# The days go on while the player clicks: on a slow machine a day's battle
# offer can come between two visits. The player declines it and goes on.
offers_seen=0
offers_now() { grep -c " selected game type:" "$LOG" 2>/dev/null || true; }
more_offers() { [ "$(offers_now)" -gt "$offers_seen" ]; }
decline_offers() {
    while [ "$offers_seen" -lt "$(offers_now)" ]; do
        offers_seen=$((offers_seen + 1))
        click_item "$win" 20 124 || fail "a day's battle offer could not be declined"
    done
}

# open_actor WINDOW X Y ID: clicks an actor of the yard until the yard says it
# was clicked, declining any battle offer that comes in the way.
open_actor() {
    local i
    for i in $(seq 1 10); do
        decline_offers
        click_until "$1" "$2" "$3" " actor $4 " 3 && return 0
    done
    return 1
}

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
click_until "$win" 320 182 "button click - key:205" 30 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 40 || fail "no new game"
wait_log "laucnhStoryEvent( 0 )" 20 || fail "the year's first page did not open"
answer_story_pages "$win" || fail "the year's first page was not acknowledged"
wait_log "ActorDoctore::activate()" 10 || fail "the school did not open without the tutorial"

SHOT_PREFIX=city_

# The city: its icon stands at the right of the yard's front row.
open_actor "$win" 510 290 5 || fail "the city's icon took no click"
click_item "$win" 25 262 || fail "the city did not open from the yard"
shot market
click_item "$win" 25 262 || fail "the second purchase of food did not answer"
buys=$(grep "^ market trade key:262 " "$LOG" | head -n 2)
echo "$buys"
read -r c0 f0 g < <(echo "$buys" | head -n 1 | sed -E 's/.* coin:([0-9]+) food:([0-9]+) .*gains coin:[0-9]+ food:([0-9]+) .*/\1 \2 \3/')
read -r c1 f1 < <(echo "$buys" | sed -n 2p | sed -E 's/.* coin:([0-9]+) food:([0-9]+) .*/\1 \2/')
[ "$g" -gt 0 ] || fail "the food button gives nothing"
[ "$c1" -eq $((c0 - 1)) ] || fail "a purchase cost $((c0 - c1)) coin, not 1"
[ "$f1" -eq $((f0 + g)) ] || fail "food rose by $((f1 - f0)), not the $g the button shows"

# Hiring: the list of candidates, the first one chosen, the Hire button.
click_item "$win" 25 166 || fail "the hiring screen did not open"
shot hire
hired_before=$(lines_matching ".*::activate()")
click_item "$win" 28 169 || fail "the Hire button did not answer"
wait_until 5 more_lines ".*::activate()" "$hired_before" || fail "nobody was hired"
employee=$(grep "::activate()$" "$LOG" | tail -n 1)
echo "hired: $employee"
# The hire counts in the career store, with the other career tallies.
wait_until 5 grep -qx "stat_total_employees_hired 1" "$APPDATA/Velmor/storestats" ||
    fail "the career store does not count the hire: $(grep employees "$APPDATA/Velmor/storestats")"
click_item "$win" 28 170 || fail "the hiring screen did not close"
click_item "$win" 25 175 || fail "the city's Close did not answer"
shot school_with_employee

# The Legate: an exhibition opens the battle set-up, which the player declines.
open_actor "$win" 220 285 2 || fail "the Legate took no click"
# His first offer of men is made when his screen first opens.
legate_day=$(sed -n 's/^Ludus::endOfDay() (just updated->) daysPast=\([0-9]*\).*/\1/p' "$LOG" | tail -n 1)
legate_day=${legate_day:-0}
decline_offers
click_item "$win" 12 3 || fail "the Legate's exhibition did not answer"
wait_until 10 more_offers || fail "the exhibition did not open the battle set-up"
offers_seen=$(offers_now)
shot exhibition
click_item "$win" 20 124 || fail "the exhibition could not be declined"

# The map: three open places, the rest locked; a locked place takes no click.
open_actor "$win" 90 290 6 || fail "the map's icon took no click"
shot map
read -r lx ly < <(item_centre 24 273)
click_scene "$win" "$lx" "$ly"
click_item "$win" 24 270 || fail "the map's first place took no click"
grep -q "^button click - key:273$" "$LOG" && fail "a locked place was clicked"
grep -q "^button click - key:269$" "$LOG" && fail "the map's picture took a click"
wait_log "generating boss obstacles: 0" 10 || fail "the championship was not set up"
wait_log "championship set up: 0 Rumble in the Jungle" 5 || fail "the championship was not offered"
shot championship

# The Legate's stores: the men of an offer wear his gear, and when a new offer
# replaces them three days on, what they wore is for sale under Weapons. The
# championship is declined; the days run again in the yard.
click_item "$win" 20 124 || fail "the championship could not be declined"
offers_seen=$(offers_now)
day_now() {
    local d
    d=$(sed -n 's/^Ludus::endOfDay() (just updated->) daysPast=\([0-9]*\).*/\1/p' "$LOG" | tail -n 1)
    echo "${d:-0}"
}
[ -n "$legate_day" ] || fail "the day of the Legate's first visit is unknown"
# An offer that opens meanwhile stops the days until it is declined.
next_offer_day=$((legate_day + 3))
days_on() {
    decline_offers
    [ "$(day_now)" -ge "$next_offer_day" ]
}
# The men of an offer may have worn no blade between them: each new offer,
# three days after the last, adds what its predecessors wore, until a blade
# is among it. The list's rows, under its head: a name on each row, where an
# empty list shows nothing.
for visit in 1 2 3 4; do
    wait_until 60 days_on || fail "three days did not pass after the Legate's last offer"
    open_actor "$win" 220 285 2 || fail "the Legate took no click on a later day"
    # The day he was seen: his next offer comes three days on (one more, should
    # the log not have caught up with the day yet).
    next_offer_day=$(($(day_now) + 4))
    click_item "$win" 12 105 || fail "the Legate's Weapons took no click"
    wait_new_frames "$win" 3 10 || true
    shot legate_weapons
    shows_text "$WORK/legate_weapons.png" $((60 * 2)) $((90 * 2)) $((200 * 2)) $((20 * 2)) && break
    [ "$visit" -lt 4 ] || fail "the Legate's Weapons list is still empty on day $(day_now), after four offers"
    echo "no blade among the Legate's stores on day $(day_now): waiting for his next offer"
    # The stores' Close answers without a button's log line: one click, then
    # the Legate's own Close, which says it was clicked.
    read -r cx cy < <(item_centre 26 114)
    click_scene "$win" "$cx" "$cy"
    wait_new_frames "$win" 3 10 || true
    click_item "$win" 12 24 || fail "the Legate's stores or screen did not close"
done
echo "PASS"
