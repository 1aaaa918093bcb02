#!/usr/bin/env bash
# A player turns four volumes up to 2 in the options, accepts and quits; at the
# next start the options and the sound system hold 2. The settings file, edited
# to switch the chat on with the channel "MyChannel", is read at that start:
# the failed Reconnect Bot floats over the options, and switching the chat off
# and accepting keeps the channel, in lower case. The main menu's
# Soundtrack button opens the game's soundtrack folder, and in the credits a
# credit with a link lights up under the mouse and opens its page on a click
# (the desktop's opener is a stand-in on the PATH that writes down what it got).
source "$(dirname "$0")/lib/common.bash"

command -v sqlite3 >/dev/null || fail "sqlite3 is needed to read the layout"
SHOTS=${VELMOR_SCREENSHOT_DIR:-}
shot() {
    wait_screen_still "$win" 10 || true
    screenshot "$win" "$WORK/$1.png"
    [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/settings_$1.png"
    return 0
}
centre_of() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}
rect_of() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT x1, y1, x2, y2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}
# rgb_at FILE X Y: "R G B" of one pixel of a picture.
rgb_at() {
    ffmpeg -loglevel error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | xargs
}
# rgb_near "R G B" R G B TOLERANCE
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

# An installation of the game whose publisher has set the credits' links and
# the store page, but not the makers' page.
inst="$WORK/install"
mkdir -p "$inst"
cp "$GAME_DIR/velmor" "$inst/"
for f in "$GAME_DIR"/*; do case "$(basename "$f")" in velmor | links.txt) ;; *) ln -s "$f" "$inst/" ;; esac; done
{
    echo "store_page=https://shop.test/velmor"
    echo "soundtrack_shop=https://shop.test/velmor-music"
    for i in 1 2 3 4 5 6 7 8 9; do echo "credit_$i=https://people.test/credit$i"; done
} >"$inst/links.txt"
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod 755 "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

read -r opt_x opt_y <<<"$(centre_of 0 378)"
read -r accept_x accept_y <<<"$(centre_of 5 379)"
read -r cancel_x cancel_y <<<"$(centre_of 5 392)"
read -r track_x track_y <<<"$(centre_of 0 209)"
read -r feed_x feed_y <<<"$(centre_of 0 208)"
read -r credits_x credits_y <<<"$(centre_of 0 211)"
[ -n "$opt_x" ] && [ -n "$accept_x" ] && [ -n "$track_x" ] && [ -n "$credits_x" ] || fail "missing buttons"
# Music, effects, crowd and weapons: their sliders reach 2.
sliders=(212 213 214 397)

# ---- first run: the four volumes to 2, accepted ----
start_game "$inst"
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
geo=$(xdotool getwindowgeometry --shell "$win")
grep -q "^WIDTH=1280$" <<<"$geo" && grep -q "^HEIGHT=720$" <<<"$geo" || fail "the window is not 1280 x 720: $geo"
grep -qF " sound volumes - music:1 effects:1 crowd:1 weapons:1 master:1" "$LOG" ||
    fail "the sound system did not start from the default volumes"

click_until "$win" "$opt_x" "$opt_y" "GS_OPTIONS_CONFIG" 30 || fail "the options did not open"
# slider_to_top KEY: a click gives the slider the focus; a press on its track
# and a drag past its right end carries the value to the top. A form fading
# in ignores the mouse, so the gesture is repeated until the slider reports 2.
slider_to_top() {
    local key=$1 x1 y1 x2 y2 cy i
    read -r x1 y1 x2 y2 <<<"$(rect_of 5 "$key")"
    cy=$(((y1 + y2) / 2))
    for ((i = 0; i < 5; i++)); do
        xdotool mousemove --window "$win" $(((x2 - 5) * 2)) $((cy * 2)) mousedown 1 mouseup 1 mousedown 1
        xdotool mousemove --window "$win" $(((x2 + 20) * 2)) $((cy * 2)) mouseup 1
        wait_log " volume slider $key: 2" 3 && return 0
    done
    return 1
}
for key in "${sliders[@]}"; do
    slider_to_top "$key" || fail "slider $key did not reach 2"
done
shot 01_loud
click_until "$win" "$accept_x" "$accept_y" "GS_OPTIONS_CONFIG hidden resuming" 30 || fail "Accept did not answer"
wait_log " sound volumes - music:2 effects:2 crowd:2 weapons:2 master:1" 5 ||
    fail "the accepted volumes are not 2: $(grep -F ' sound volumes' "$LOG" | tail -n 1)"
for tag in "<music_vol>" "<effects_vol>" "<crowd_vol>" "<volWeapons>"; do
    grep -A1 -xF "$tag" "$APPDATA/Velmor/userstate" | tail -n 1 | grep -qx 2 || fail "$tag was not saved as 2"
done
close_window "$win"
wait_exit 30 || fail "the game did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

# ---- second run: the volumes are still 2 ----
# The player's settings file, edited by hand: the chat switched on with the
# channel written as the stream shows it. No chat account is set up.
awk '{ print }
     /^<use_twitch>$/ { getline; print 1 }
     /^<twitch_channel>$/ { getline; print "MyChannel" }' \
    "$APPDATA/Velmor/userstate" >"$WORK/userstate" && cp "$WORK/userstate" "$APPDATA/Velmor/userstate"
: >"$LOG"
start_game "$inst"
wait_log "first frame presented" 60 || fail "second run: no frame was drawn"
win=$(game_window)
grep -qF " sound volumes - music:2 effects:2 crowd:2 weapons:2 master:1" "$LOG" ||
    fail "the sound system did not start at 2: $(grep -F ' sound volumes' "$LOG")"
grep -qF "cannot be a chat channel" "$LOG" && fail "MyChannel was refused at start-up"
click_until "$win" "$opt_x" "$opt_y" "GS_OPTIONS_CONFIG" 30 || fail "second run: the options did not open"
xdotool mousemove --window "$win" 1260 700
# The form has faded in once the screen stands still.
shot 02_options_again
# Each slider's knob stands at its right end (where 2 is drawn), not in the middle.
for key in "${sliders[@]}"; do
    read -r x1 y1 x2 y2 <<<"$(rect_of 5 "$key")"
    cx=$(((x1 + x2) / 2))
    half=$(((x2 - cx) / 2))
    at_end=$(crop_range "$WORK/02_options_again.png" $(((x2 - 5) * 2)) $((y1 * 2)) 12 $(((y2 - y1) * 2)))
    at_half=$(crop_range "$WORK/02_options_again.png" $(((cx + half - 4) * 2)) $((y1 * 2)) 12 $(((y2 - y1) * 2)))
    echo "slider $key: knob end spread $at_end, middle spread $at_half"
    [ "$at_end" -gt $((at_half + 20)) ] || fail "slider $key shows no knob at 2"
done
# With the chat on and no server, the Reconnect Bot button stands over the
# options; its failure floats over them, in deep red beside the button.
deep_red() {
    ffmpeg -loglevel error -i "$1" -vf "crop=300:70:130:36" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3 |
        awk '$1 > 120 && $2 < 60 && $3 < 60 { n++ } END { print n + 0 }'
}
red_before=$(deep_red "$WORK/02_options_again.png")
failed_before=$(log_count "Error: IrcBot.Start() failed")
click_until "$win" 30 42 " reconnecting bot...." 30 || fail "the reconnect button did not answer over the options"
wait_log_count "Error: IrcBot.Start() failed" $((failed_before + 1)) 30 || fail "the failed reconnect was not reported"
xdotool mousemove --window "$win" 1260 700
screenshot "$win" "$WORK/02b_reconnect.png"
[ -n "$SHOTS" ] && cp "$WORK/02b_reconnect.png" "$SHOTS/settings_02b_reconnect.png"
red_after=$(deep_red "$WORK/02b_reconnect.png")
echo "deep red pixels beside the reconnect button: $red_before before, $red_after after the click"
[ "$red_after" -gt $((red_before + 40)) ] || fail "the reconnect failure does not show over the options"
click_until "$win" "$cancel_x" "$cancel_y" "settings cancelled" 30 || fail "Cancel did not answer"

# The chat switched off and accepted: the channel, read as "mychannel", is kept.
read -r chat_x chat_y <<<"$(centre_of 5 380)"
click_until "$win" "$opt_x" "$opt_y" "GS_OPTIONS_CONFIG" 30 || fail "the options did not open again"
wait_screen_still "$win" 10 || true
click_scene "$win" "$chat_x" "$chat_y"
wait_screen_still "$win" 10 || true
click_until "$win" "$accept_x" "$accept_y" "GS_OPTIONS_CONFIG hidden resuming" 30 || fail "Accept did not answer"
grep -A1 -xF "<use_twitch>" "$APPDATA/Velmor/userstate" | tail -n 1 | grep -qx 0 || fail "the chat was not switched off"
grep -A1 -xF "<twitch_channel>" "$APPDATA/Velmor/userstate" | tail -n 1 | grep -qx mychannel ||
    fail "the channel was not kept: $(grep -A1 -xF '<twitch_channel>' "$APPDATA/Velmor/userstate" | tail -n 1)"

# ---- the Soundtrack button opens the soundtrack folder ----
click_until "$win" "$track_x" "$track_y" "opening the soundtrack folder" 30 || fail "Soundtrack did not answer"
wait_until 10 test -s "$WORK/opened" || fail "the opener was not started"
opened=$(head -n 1 "$WORK/opened")
[ "$opened" = "$(realpath "$GAME_DIR/soundtrack")" ] || fail "the opener got '$opened'"
tracks=$(sed -n 's|^  sample music/||p' "$GAME_DIR/audio/Master Bank.bank")
[ -n "$tracks" ] || fail "the sound bank names no music"
n=0
while read -r track; do
    [ -f "$opened/$track" ] || fail "the soundtrack folder lacks $track"
    d=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$opened/$track") ||
        fail "ffmpeg cannot read $track"
    awk -v d="$d" 'BEGIN{exit !(d > 0.5)}' || fail "$track lasts $d s"
    n=$((n + 1))
done <<<"$tracks"
echo "the soundtrack folder holds all $n music tracks"

# Feedback has no page in this installation: it says so and opens nothing.
click_until "$win" "$feed_x" "$feed_y" "no web page is configured for this build." 30 ||
    fail "Feedback did not say its page is not set"

# ---- the credits: a credit with a link ----
click_until "$win" "$credits_x" "$credits_y" "GS_CREDITS" 30 || fail "the credits did not start"
: >"$WORK/opened"
# The page scrolls up under a still pointer; the credits pass beneath it.
xdotool mousemove --window "$win" 720 400
# Lit under the pointer (scene y 200) and 40 px below it: the band has a good
# second left under the pointer, time enough for the click to land on it. A
# busy machine starts programs slowly, so the band is watched through one
# grab of a single column and clicked at once.
read -r win_x win_y < <(xdotool getwindowgeometry --shell "$win" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
band_lit() {
    local px
    px=$(ffmpeg -loglevel error -f x11grab -video_size 1x81 -i "${DISPLAY}+$((win_x + 10)),$((win_y + 400))" \
        -frames:v 1 -f rawvideo -pix_fmt rgb24 - | od -An -tu1 -v | xargs) || return 1
    read -r -a px <<<"$px"
    [ "${#px[@]}" -eq 243 ] &&
        rgb_near "${px[0]} ${px[1]} ${px[2]}" 51 204 255 12 &&
        rgb_near "${px[240]} ${px[241]} ${px[242]}" 51 204 255 12
}
within 90 band_lit || fail "no credit lit up under the mouse"
xdotool mousedown 1 mouseup 1
# Its link's text, while the band is still under the pointer.
screenshot "$win" "$WORK/credit.png"
[ -n "$SHOTS" ] && cp "$WORK/credit.png" "$SHOTS/settings_03_credit.png"
if band_lit; then
    shows_text "$WORK/credit.png" 500 400 500 60 || fail "the lit credit shows no text"
fi
wait_until 10 test -s "$WORK/opened" || fail "a click on the lit credit opened nothing"
grep -qE "^https://people\.test/credit[1-9]$" "$WORK/opened" || fail "the opener got '$(cat "$WORK/opened")'"
grep -qF " stopped credits music." "$LOG" && fail "the click on a credit ended the credits"

close_window "$win"
wait_exit 30 || fail "the game did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
