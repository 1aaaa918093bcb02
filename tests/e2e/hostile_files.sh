#!/usr/bin/env bash
# A pipe where the settings or the credentials file belongs: the game says so,
# goes on with its defaults to the main menu and closes normally. A file where
# the user folder belongs stops start-up with a message saying why. A settings
# file of 10 MB costs the log a few lines and the start a moment. A megabyte
# of title in the interface database leaves the menu whole and quick.
source "$(dirname "$0")/lib/common.bash"

# case: file in the user folder | log line
cases=(
    "userstate|user state file userstate is not a regular file (a folder, a pipe or a device) - not read"
    "credentials|credentials: $APPDATA/Velmor/credentials is not a regular file (a pipe or a device) - not used"
)
for c in "${cases[@]}"; do
    name=${c%%|*} line=${c#*|}
    echo "== $name as a FIFO"
    rm -rf "$APPDATA/Velmor"
    mkdir -p -m 700 "$APPDATA/Velmor"
    mkfifo -m 600 "$APPDATA/Velmor/$name"
    : >"$LOG" # the last run's lines must not answer for this one
    start_game
    wait_log "first frame presented" 60 || fail "$name as a FIFO: no frame was drawn"
    grep -qF -- "$line" "$LOG" || fail "$name as a FIFO: no log line '$line'"
    close_window "$(game_window)"
    wait_exit 30 || fail "$name as a FIFO: the game did not end after the window was closed"
    [ "$EXIT_CODE" -eq 0 ] || fail "$name as a FIFO: exit code $EXIT_CODE"
done
echo "== a settings file of 700 000 records"
rm -rf "$APPDATA/Velmor"
mkdir -p -m 700 "$APPDATA/Velmor"
awk 'BEGIN { for (i = 0; i < 350000; i++) printf "<key_left>\n%d\n<fullscreen>\n<key_up>\n", 1 + i % 80 }' \
    >"$APPDATA/Velmor/userstate"
[ "$(stat -c %s "$APPDATA/Velmor/userstate")" -gt 9000000 ] || fail "the settings file is not that big"
: >"$LOG"
started_at=$(date +%s%3N)
start_game
wait_log "first frame presented" 60 || fail "big settings: no frame was drawn"
echo "big settings: first frame $(($(date +%s%3N) - started_at)) ms after the start, $(wc -l <"$LOG") log lines"
grep -qF " more lines about the file's records not logged" "$LOG" || fail "big settings: the reader's lines were not cut short"
[ "$(grep -c "keyInput_Left\|userstate: " "$LOG" || true)" -le 10 ] || fail "big settings: the reader logged every record"
[ "$(stat -c %s "$LOG")" -lt 65536 ] || fail "big settings: the log holds $(stat -c %s "$LOG") bytes"
close_window "$(game_window)"
wait_exit 30 || fail "big settings: the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "big settings: exit code $EXIT_CODE"
echo "== the user folder is a file"
rm -rf "$APPDATA/Velmor"
echo "not a folder" >"$APPDATA/Velmor"
: >"$LOG"
start_game
dismiss_error_box 30 || fail "no error box for a file in place of the user folder"
wait_exit 30 || fail "the game did not stop without its user folder"
[ "$EXIT_CODE" -ne 0 ] || fail "exit code 0 without the user folder"
grep -qF "[Error] The game's user folder could not be made: The game keeps its settings and replays in" "$LOG" ||
    fail "the message does not say what failed"
grep -qF "could not be made: something that is not a folder is in the way." "$LOG" ||
    fail "the message does not say why"
[ "$(cat "$APPDATA/Velmor")" = "not a folder" ] || fail "the file in the way was changed"
echo "== a 1 MB form title in ui.s3db"
rm -rf "$APPDATA/Velmor"
inst="$WORK/install"
mkdir -p "$inst/ui"
cp "$GAME_DIR/velmor" "$inst/"
for f in "$GAME_DIR"/*; do case "$(basename "$f")" in velmor | ui) ;; *) ln -s "$f" "$inst/" ;; esac; done
for f in "$GAME_DIR"/ui/*; do [ "$(basename "$f")" = ui.s3db ] || ln -s "$f" "$inst/ui/"; done
cp "$GAME_DIR/ui/ui.s3db" "$inst/ui/ui.s3db"
sqlite3 "$inst/ui/ui.s3db" "UPDATE forms SET txt = 'Big ' || replace(hex(zeroblob(524288)), '0', 'm') WHERE gamestate IN (0, 5);"
: >"$LOG"
start_game "$inst"
wait_log "first frame presented" 60 || fail "big title: no frame was drawn"
win=$(game_window)
sleep 1.5
screenshot "$win" "$WORK/big_title_menu.png"
for i in 0 1 2 3 4 5; do
    spread=$(ffmpeg -loglevel error -i "$WORK/big_title_menu.png" \
        -vf "crop=260:28:510:$(((172 + i * 26) * 2 + 6)),signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YMAX/{mx=$2} END{print mx - mn}')
    [ "${spread:-0}" -gt 80 ] || fail "big title: menu button $i shows no text"
done
# The options, whose title is as big, open at once on a click (a game that
# drew once in two seconds would answer seconds late).
xdotool mousemove --window "$win" 640 416
sleep 0.3
click_at=$(date +%s%3N)
xdotool mousedown 1 mouseup 1
wait_log "GS_OPTIONS_CONFIG" 10 || fail "big title: the options did not open"
took=$(($(date +%s%3N) - click_at))
echo "big title: options open ${took} ms after the click"
[ "$took" -lt 3000 ] || fail "big title: the options took ${took} ms to open"
close_window "$win"
wait_exit 30 || fail "big title: the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "big title: exit code $EXIT_CODE"
echo "PASS"
