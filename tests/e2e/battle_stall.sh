#!/usr/bin/env bash
# The machine stalls as the first fight begins: the game is stopped for 15 s
# right after the battle is set up, as a busy machine, a slow disk or a wake
# from sleep can do. The stall only delays the fight: both fighters walk to
# their places inside the arena, the countdown runs, blood is spilled, and the
# tally's replay shows the fight.
source "$(dirname "$0")/lib/common.bash"

SHOT_PREFIX=battle_stall_

start_new_game
fight_first_offer
# Stopped as soon as the set-up is logged: the walk to the start points and the
# countdown are still ahead.
for ((i = 0; i < 3000; i++)); do grep -qF "battle::setup() done." "$LOG" && break; sleep 0.01; done
grep -qF "battle::setup() done." "$LOG" || fail "the battle was not set up"
kill -STOP "$GAME_PID"
sleep 15
kill -CONT "$GAME_PID"
wait_log "CNT1" 30 || fail "no countdown after the stall"
shot 01_countdown
wait_log " FIGHT START LOCATION: " 60 || fail "the fight did not start"
places=$(grep -F " FIGHT START LOCATION: " "$LOG")
echo "$places"
[ "$(grep -c . <<<"$places")" -eq 2 ] || fail "not both fighters took their places"
grep -qF "OUTSIDE THE ARENA" <<<"$places" && fail "a fighter starts the fight outside the arena"
wait_log "BattleTally::start()..." 240 || fail "the fight did not end"

# The career store is written as the tally starts: blood was spilled.
store="$APPDATA/Velmor/storestats"
for ((i = 0; i < 100; i++)); do [ -s "$store" ] && break; sleep 0.1; done
blood=$(awk '$1 == "stat_blood_spilled" {print int($2)}' "$store" 2>/dev/null)
echo "blood spilled: ${blood:-none}"
[ "${blood:-0}" -gt 0 ] || fail "no blood was spilled in the fight: $(cat "$store" 2>/dev/null)"

# The replay plays in the tally's corner (scene 24,0 to 149,68): not black, and
# moving as the fight did.
wait_log "showing widget -- txt=Tweet Instant Replay" 30 || fail "the tally shows no replay"
wait_new_frames "$win" 10 10 || true
shot 02_tally
screenshot "$win" "$WORK/replay_a.png"
crop_replay() { ffmpeg -loglevel error -y -i "$1" -vf "crop=250:136:48:0" "$2"; }
crop_replay "$WORK/replay_a.png" "$WORK/replay_a_crop.png"
spread=$(crop_range "$WORK/replay_a.png" 48 0 250 136)
echo "replay brightness spread: $spread"
[ "${spread:-0}" -gt 60 ] || fail "the replay is blank (spread $spread)"
moved=""
for ((i = 0; i < 20; i++)); do
    screenshot "$win" "$WORK/replay_b.png"
    crop_replay "$WORK/replay_b.png" "$WORK/replay_b_crop.png"
    cmp -s <(ffmpeg -loglevel error -i "$WORK/replay_a_crop.png" -f rawvideo - 2>/dev/null) \
        <(ffmpeg -loglevel error -i "$WORK/replay_b_crop.png" -f rawvideo - 2>/dev/null) || { moved=1; break; }
    sleep 0.2
done
[ -n "$moved" ] || fail "the replay stands still"
echo "PASS"
