#!/usr/bin/env bash
# A chat server on this machine floods the bot with pings and never reads the
# answers. The player starts a new game with the chat on: the game loads,
# keeps running (the school's first story page opens on time), drops the
# server once it stops reading, and closes at once when the player quits.
source "$(dirname "$0")/lib/common.bash"

"$TOOLS_DIR/chat_flood" 120 >"$WORK/flood.port" &
FLOOD_PID=$!
trap 'kill "$FLOOD_PID" 2>/dev/null || true; cleanup_work' EXIT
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
echo "PASS"
