#!/usr/bin/env bash
# A chat server on this machine floods the bot with pings and never reads the
# answers. The player starts a new game with the chat on: the game loads,
# keeps running (the school's first story page opens on time), drops the
# server once it stops reading, and closes at once when the player quits.
# Then a server that takes the bot into its channel sends 8 MB of pings while
# it reads every answer: each gets its own, the game plays on, and the log
# grows by a few lines, not by the flood.
source "$(dirname "$0")/lib/common.bash"

"$TOOLS_DIR/chat_flood" 120 >"$WORK/flood.port" &
FLOOD_PID=$!
FLOOD2_PID=""
trap 'kill "$FLOOD_PID" $FLOOD2_PID 2>/dev/null || true; cleanup_work' EXIT
for ((i = 0; i < 50; i++)); do [ -s "$WORK/flood.port" ] && break; sleep 0.1; done
port=$(cat "$WORK/flood.port")
[ -n "$port" ] || fail "the flood server did not start"

mkdir -p -m 700 "$APPDATA/Velmor"
awk '{ print } /^<use_twitch>$/ { getline; print 1 } /^<twitch_channel>$/ { getline; print "arena" }' \
    "$GAME_DIR/_userstate" >"$APPDATA/Velmor/userstate"
grep -A1 -x "<use_twitch>" "$APPDATA/Velmor/userstate" | grep -qx 1 || fail "the chat switch was not set"
printf 'chat_host=127.0.0.1\nchat_port=%s\nchat_nick=velmor_bot\nchat_token=tok123\nchat_tls=0\n' "$port" \
    >"$APPDATA/Velmor/credentials"
chmod 600 "$APPDATA/Velmor/credentials"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
sleep 1.5
xdotool mousemove --window "$win" 640 364
sleep 0.3
xdotool mousedown 1 mouseup 1
wait_log "button click - key:205" 10 || fail "the new-game button was not clicked"
# The flood server never takes the login: the bot is connecting, not started.
wait_log "IrcBot is connecting to the chat server..." 30 || fail "the chat bot did not start connecting"
wait_log "PING :xxxx" 30 || fail "the bot read nothing from the server"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 ||
    fail "the new game did not reach the school while the server flooded"
# Game time only passes while the loop runs: the first story page opens.
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the game stopped while the server flooded"
# The server never reads: after the send deadline the bot lets it go.
wait_log "send failed: Connection timed out" 60 || fail "the server that stopped reading was not dropped"
wait_log " bot loop exiting :  connected:0" 10 || fail "the chat thread did not end"
wait_log "Error: IrcBot.Start() failed" 10 || fail "the start that never joined was not reported as failed"
grep -qF "IrcBot Started successfully." "$LOG" && fail "a server that never took the login was reported as a success"

quit_at=$(date +%s%3N)
close_window "$win"
wait_exit 10 || fail "the game did not end within 10 s of the quit"
echo "quit took $(($(date +%s%3N) - quit_at)) ms"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q $'\x1b' "$LOG" && fail "an escape character reached the log"

# ---- a server that floods while it reads every answer ----
"$TOOLS_DIR/chat_flood" 600 $((8 << 20)) "$WORK/go" "$WORK/flood.result" >"$WORK/flood2.port" &
FLOOD2_PID=$!
for ((i = 0; i < 50; i++)); do [ -s "$WORK/flood2.port" ] && break; sleep 0.1; done
port=$(cat "$WORK/flood2.port")
[ -n "$port" ] || fail "the second flood server did not start"
printf 'chat_host=127.0.0.1\nchat_port=%s\nchat_nick=velmor_bot\nchat_token=tok123\nchat_tls=0\n' "$port" \
    >"$APPDATA/Velmor/credentials"
: >"$LOG"
start_new_game "on the second run"
wait_log "IrcBot Started successfully." 60 || fail "the bot did not join the reading server's channel"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school on the second run"
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the first story page did not open on the second run"
before=$(stat -c %s "$LOG")
touch "$WORK/go"
wait_until 120 test -s "$WORK/flood.result" || fail "the flood did not end: $(cat "$WORK/flood.result" 2>/dev/null)"
after=$(stat -c %s "$LOG")
read -r _ pings _ answered _ wrong <"$WORK/flood.result"
echo "flood: $pings pings, $answered answered in order, $wrong answered wrongly; the log grew by $((after - before)) bytes"
[ "$pings" -ge 20000 ] || fail "only $pings pings were sent"
[ "$answered" -eq "$pings" ] && [ "$wrong" -eq 0 ] || fail "not every ping got its own answer"
[ $((after - before)) -lt 65536 ] || fail "the log grew by $((after - before)) bytes under the flood"
# The player goes on: the story page's button answers, the bot stays in the channel.
read -r ox oy <<<"$(sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
    "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = 51 AND key = 401 LIMIT 1;")"
click_until "$win" "$ox" "$oy" " BTN_STORY_OK - currentState:" 20 || fail "the game did not answer after the flood"
# The count is told in the log while the game plays on, once its ten seconds are over.
wait_log " more PING lines in the last " 30 || fail "the pings were not counted while the bot stayed"
grep -qF " bot loop exiting" "$LOG" && fail "the bot left the server that read its answers"
close_window "$win"
wait_exit 10 || fail "the game did not end within 10 s of the quit after the flood"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the flood"
# What came is told in a line or two, not line by line.
grep -qE "^\.\.\. [0-9 ]+ more PING lines in the last [0-9]+ s$" "$LOG" || fail "the pings were not summed up"
[ "$(grep -c "^PING :" "$LOG" || true)" -le 3 ] || fail "the pings were logged one by one"
echo "PASS"
