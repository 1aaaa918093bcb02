#!/usr/bin/env bash
# A player takes up a man in the yard and is still holding him when a battle
# offer opens; she lets go over the offer, declines it, and finds him on his
# training spot again. Days later a scripted event opens: its box asks for an
# option, not for any key, and a click on an option's words answers it.
source "$(dirname "$0")/lib/common.bash"

# The player has played before: no tutorial; the hardest setting has the shortest days.
mkdir -p "$APPDATA/Velmor"
printf '<runTutorial>\n0\n<difficulty>\n1\n' >"$APPDATA/Velmor/userstate"

note() { echo "[${SECONDS}s] $*"; }

SHOT_PREFIX=offer_event_

offers() { log_count " numOpponentGladiators="; }
declines() { log_count "button click - key:124"; }
decline_open_offer() {
    [ "$(offers)" -gt "$(declines)" ] || return 0
    click_item "$win" 20 124 || fail "an offer could not be declined"
}

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
click_until "$win" 320 182 "button click - key:205" 30 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no new game"
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the year's first page did not open"
answer_story_pages "$win" || fail "the year's first page was not acknowledged"
second=$(sed -n 's/^ gladiator \([0-9]*\) stands on training spot 1$/\1/p' "$LOG" | head -n 1)
[ -n "$second" ] || fail "no man was made on training spot 1"

note "the first offer"
wait_until 60 eval '[ "$(offers)" -gt 0 ]' || fail "no battle was offered"
decline_open_offer

# The man on spot 1 (257, 150) is taken up and held until the next offer opens.
note "holding a man"
xdotool mousemove --window "$win" $((257 * 2 + 3)) $((138 * 2 + 3)) mousemove --window "$win" $((257 * 2)) $((138 * 2))
wait_log "under the mouse" 10 || fail "no man came under the pointer on spot 1"
wait_new_frames "$win" 2 5 || true
xdotool mousedown 1
xdotool mousemove --window "$win" $((262 * 2)) $((146 * 2))
wait_log "removeGladiatorFromSpot( training spot:1 " 10 || fail "the man on spot 1 was not taken up"
held=$(offers)
wait_until 120 eval '[ "$(offers)" -gt "$held" ]' || fail "no second offer came while he was held"
note "released over the offer"
wait_new_frames "$win" 2 5 || true
xdotool mouseup 1
decline_open_offer
wait_log " interrupted: back on training spot 1" 20 || fail "the man did not get his spot back"
wait_new_frames "$win" 3 10 || true
screens=$(log_count " gladiator screen: ")
click_until "$win" 257 138 " gladiator screen: " 20 || fail "the man on spot 1 did not answer"
grep " selected$" "$LOG" | tail -n 1 | grep -q "^ gladiator $second " || fail "another man stands on spot 1"
click_item "$win" 11 42 || fail "his screen did not close"

# The school drinks its first water in about a month, and a lanista who buys
# none dies of thirst on the fortieth day or so: a wait for an event can be
# longer than that. Every twelve days, on a day with no offer and no event
# close, the City sells water and food, as a careful player buys them.
stocked=-100
stock_up() {
    local battle event n
    read -r battle event < <(grep "^Ludus::endOfDay()" "$LOG" | tail -n 1 |
        sed -E 's/.*daysUntilNextBattle=(-?[0-9]+) +daysUntilNextEvent=(-?[0-9]+).*/\1 \2/')
    [ "${battle:-0}" -ge 3 ] && [ "${event:-0}" -ge 3 ] || return 0
    click_until "$win" 510 290 " actor 5 " 20 || fail "the City took no click"
    for n in 1 2 3; do click_item "$win" 25 264 || fail "the City sold no water"; done
    click_item "$win" 25 262 || fail "the City sold no food"
    click_item "$win" 25 175 || fail "the City did not close"
    stocked=$(log_count "Ludus::endOfDay()")
}

note "waiting for the event"
# An event whose requirements the school does not meet is passed over, and the
# next is tried 12 to 19 days later. Most are open to a new school, so the wait
# counts tries, not seconds: on a loaded machine the days only grow longer. A
# game whose days stop passing fails.
days=$(log_count "Ludus::endOfDay()")
since=$SECONDS
until grep -qF "Loading event success: rowid=" "$LOG"; do
    [ "$days" -lt $((stocked + 12)) ] || stock_up
    [ "$(log_count "Loading event failed: rowid=")" -lt 6 ] || fail "six events in a row were passed over"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for an event"
    now=$(log_count "Ludus::endOfDay()")
    if [ "$now" -gt "$days" ]; then
        days=$now
        since=$SECONDS
    fi
    [ $((SECONDS - since)) -le $((30 * WAIT_SCALE)) ] || fail "no day passed while waiting for an event"
    decline_open_offer
    sleep 0.5
done
note "event after $(log_count "Loading event failed: rowid=") passed over"
# The box grows for 170 ms and its words fade in over the next 170 ms; the
# pointer waits in a corner, clear of the words.
xdotool mousemove --window "$win" $((630 * 2)) $((350 * 2))
wait_new_frames "$win" 4 10 || true
shot box
# The words fill the upper half of the box (120, 50)-(520, 310); the options
# start at its middle; where the hint "Press any key..." stood, right of
# (490, 280), nothing is written.
shows_text "$WORK/box.png" $((170 * 2)) $((92 * 2)) $((300 * 2)) 60 || fail "the event's words are missing"
shows_text "$WORK/box.png" $((165 * 2)) $((180 * 2)) 120 24 || fail "the first option is missing"
if shows_text "$WORK/box.png" $((400 * 2)) $((279 * 2)) $((92 * 2)) 28; then
    fail "the event box still asks for any key"
fi
# A click on the first option's words answers the event.
click_until "$win" 180 186 " event option 1 chosen" 20 || fail "the first option took no click"
shot outcome

close_window "$win"
wait_exit 30 || fail "the game did not end"
echo "PASS"
