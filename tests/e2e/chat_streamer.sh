#!/usr/bin/env bash
# A streamer sets the chat bot up against a chat server on this machine
# (ngircd): the credentials file holds the account, the options' Channel box
# takes "MyChannel", and the bot joins #mychannel. A new game runs until its
# first event, whose chat vote shows in the vote panel (its box and bar drawn
# with the game's own programs). Then the server goes away: both warning
# lines show, and the Reconnect Bot button answers that the start failed.
source "$(dirname "$0")/lib/common.bash"

command -v ngircd >/dev/null || fail "ngircd is needed for the chat server"
command -v sqlite3 >/dev/null || fail "sqlite3 is needed to read the layout"
SHOTS=${VELMOR_SCREENSHOT_DIR:-}
keep() { [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/chat_$1.png"; return 0; }
log_has() { grep -qF -- "$1" "$LOG"; }
centre_of() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}
free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 12000))
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
    done
}
# rgb_at FILE X Y: "R G B" of one pixel of a picture.
rgb_at() {
    ffmpeg -loglevel error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | xargs
}
rgb_near() {
    local r g b
    read -r r g b <<<"$1"
    [ -n "$b" ] && [ $((r > $2 ? r - $2 : $2 - r)) -le "$5" ] && [ $((g > $3 ? g - $3 : $3 - g)) -le "$5" ] &&
        [ $((b > $4 ? b - $4 : $4 - b)) -le "$5" ]
}
# within SECONDS COMMAND...: runs the command until it succeeds, for at most
# that many seconds of wall-clock time (a screenshot can take a second or more
# on a busy machine, so counting tries would wait far longer than meant).
within() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.2
    done
}
# warm_pixels FILE X Y W H: how many pixels of that part are the warnings'
# light red (255, 77, 77).
warm_pixels() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3 |
        awk '$1 > 220 && $2 > 50 && $2 < 110 && $3 > 50 && $3 < 110 { n++ } END { print n + 0 }'
}

# ---- the chat server ----
port=$(free_port)
mkdir -p "$WORK/ircd"
cat >"$WORK/ircd/ngircd.conf" <<CONF
[Global]
Name = irc.velmor.test
Info = Velmor test server
AdminInfo1 = test
AdminInfo2 = test
AdminEMail = test@velmor.test
Listen = 127.0.0.1
Ports = $port
Password = oauth:s3cret
ServerUID = $(id -u)
ServerGID = $(id -g)
MotdPhrase = welcome
PidFile = $WORK/ircd/ngircd.pid
HelpFile = $WORK/ircd/none
[Limits]
MaxNickLength = 30
PingTimeout = 120
PongTimeout = 20
[Options]
DNS = no
Ident = no
PAM = no
CONF
ngircd --nodaemon --config "$WORK/ircd/ngircd.conf" >/dev/null 2>&1 &
IRCD_PID=$!
trap 'kill "$IRCD_PID" 2>/dev/null || true; cleanup_work' EXIT
server_up() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
for ((i = 0; i < 100; i++)); do server_up && break; sleep 0.1; done
server_up || fail "ngircd did not start"

# ---- the streamer's set-up: the account in the credentials file ----
mkdir -p -m 700 "$APPDATA/Velmor"
printf 'chat_host=127.0.0.1\nchat_port=%s\nchat_nick=velmor_bot\nchat_token=s3cret\nchat_tls=0\n' "$port" \
    >"$APPDATA/Velmor/credentials"
chmod 600 "$APPDATA/Velmor/credentials"
# A player past the tutorial, on the hardest (shortest) days, with chat votes on
# events and the shortest vote; the chat itself is switched on in the options.
awk '{ print }
     /^<runTutorial>$/ { getline; print 0 }
     /^<difficulty>$/ { getline; print 1 }
     /^<twitchDelay>$/ { getline; print 0 }
     /^<use_twitch_chat_for_events>$/ { getline; print 1 }' \
    "$GAME_DIR/_userstate" >"$APPDATA/Velmor/userstate"

read -r opt_x opt_y <<<"$(centre_of 0 378)"
read -r chat_x chat_y <<<"$(centre_of 5 380)"
read -r chan_x chan_y <<<"$(centre_of 5 381)"
read -r accept_x accept_y <<<"$(centre_of 5 379)"
read -r decline_x decline_y <<<"$(centre_of 20 124)"
[ -n "$chat_x" ] && [ -n "$chan_x" ] && [ -n "$decline_x" ] || fail "missing widgets"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"

# ---- the options: chat on, "MyChannel" typed ----
click_until "$win" "$opt_x" "$opt_y" "GS_OPTIONS_CONFIG" 30 || fail "the options did not open"
wait_screen_still "$win" 10 || true
click_scene "$win" "$chat_x" "$chat_y"
wait_screen_still "$win" 10 || true
click_scene "$win" "$chan_x" "$chan_y"
timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --delay 60 "MyChannel"
wait_screen_still "$win" 10 || true
screenshot "$win" "$WORK/01_options.png"
keep 01_options
click_until "$win" "$accept_x" "$accept_y" "GS_OPTIONS_CONFIG hidden resuming" 30 || fail "Accept did not answer"
wait_log 'chat channel: "mychannel"' 5 || fail "the channel was not kept in lower case: $(grep 'chat channel' "$LOG")"
grep -A1 -xF "<twitch_channel>" "$APPDATA/Velmor/userstate" | tail -n 1 | grep -qx mychannel ||
    fail "the settings file does not hold mychannel"
wait_log "IrcBot is connecting to the chat server..." 5 || fail "the bot did not start connecting"
wait_log "[CHANNEL JOIN CONFIRMED]" 30 || fail "the bot did not join"
wait_log "IrcBot Started successfully." 10 || fail "the start was not reported once joined"
n_join=$(grep -nF "[CHANNEL JOIN CONFIRMED]" "$LOG" | head -n 1 | cut -d: -f1)
n_ok=$(grep -nF "IrcBot Started successfully." "$LOG" | head -n 1 | cut -d: -f1)
[ "$n_ok" -gt "$n_join" ] || fail "success was reported before the join"
# The server's own word: the bot sits in #mychannel.
exec 4<>"/dev/tcp/127.0.0.1/$port"
printf 'PASS oauth:s3cret\r\nNICK watcher\r\nUSER watcher 0 * :w\r\nNAMES #mychannel\r\nQUIT\r\n' >&4
timeout 10 cat <&4 >"$WORK/names.txt" || true
exec 4<&-
grep -E " 353 watcher .*#mychannel :.*velmor_bot" "$WORK/names.txt" >/dev/null ||
    fail "the server does not list the bot in #mychannel: $(grep -E ' 35[03] ' "$WORK/names.txt")"

# ---- a new game, played until its first event ----
click_until "$win" 320 182 "button click - key:205" 30 || fail "the new-game button was not clicked"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school"
offer_open() {
    [ "$(log_count " numOpponentGladiators=")" -gt "$(log_count "button click - key:124")" ]
}
waiting() { log_has "showing widget -- txt=VOTING OPEN" || story_page_open || offer_open; }
for ((i = 0; i < 40; i++)); do
    log_has "showing widget -- txt=VOTING OPEN" && break
    wait_until 180 waiting || fail "neither a page, an offer nor an event came"
    if story_page_open; then answer_story_pages "$win" || fail "a story page was not acknowledged"; fi
    if offer_open; then
        click_until "$win" "$decline_x" "$decline_y" "button click - key:124" 30 || fail "Decline did not answer"
    fi
done
log_has "showing widget -- txt=VOTING OPEN" || fail "the first event opened no chat vote"
# The vote panel along the bottom: its box in the panel's colour, and its bar
# (filled in the colour at three quarters) under the text.
panel_drawn() {
    screenshot "$win" "$WORK/02_vote.png"
    rgb_near "$(rgb_at "$WORK/02_vote.png" 1260 660)" 113 82 229 10 &&
        rgb_near "$(rgb_at "$WORK/02_vote.png" 92 703)" 84 61 171 10
}
within 40 panel_drawn || fail "the vote panel shows $(rgb_at "$WORK/02_vote.png" 1260 660) for its box and \
$(rgb_at "$WORK/02_vote.png" 92 703) for its bar"
keep 02_vote

# ---- the server goes away ----
kill "$IRCD_PID"
wait "$IRCD_PID" 2>/dev/null || true
wait_log " bot loop exiting :  connected:0" 30 || fail "the bot did not notice the server was gone"
both_lines() {
    screenshot "$win" "$WORK/03_lost.png"
    [ "$(warm_pixels "$WORK/03_lost.png" 20 20 400 16)" -gt 40 ] &&
        [ "$(warm_pixels "$WORK/03_lost.png" 20 40 400 16)" -gt 40 ]
}
within 40 both_lines || fail "the two warning lines are not both drawn"
keep 03_lost
# The Reconnect Bot button stands at (10, 35)-(65, 50) of the scene; with no
# server its start fails and says so.
failed_before=$(log_count "Error: IrcBot.Start() failed")
click_until "$win" 37 42 " reconnecting bot...." 30 || fail "the reconnect button did not answer"
wait_log_count "Error: IrcBot.Start() failed" $((failed_before + 1)) 30 ||
    fail "the failed reconnect was not reported"
screenshot "$win" "$WORK/04_reconnect.png"
keep 04_reconnect
grep -qF "s3cret" "$LOG" && fail "the token reached the log"

close_window "$win"
wait_exit 30 || fail "the game did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
