#!/usr/bin/env bash
# A pipe where the settings or the credentials file belongs: the game says so,
# goes on with its defaults to the main menu and closes normally. A file where
# the user folder belongs stops start-up with a message saying why.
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
echo "PASS"
