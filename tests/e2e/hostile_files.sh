#!/usr/bin/env bash
# A pipe where the settings or the credentials file belongs: the game says so,
# goes on with its defaults to the main menu and closes normally.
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
    start_game
    wait_log "first frame presented" 60 || fail "$name as a FIFO: no frame was drawn"
    grep -qF -- "$line" "$LOG" || fail "$name as a FIFO: no log line '$line'"
    close_window "$(game_window)"
    wait_exit 30 || fail "$name as a FIFO: the game did not end after the window was closed"
    [ "$EXIT_CODE" -eq 0 ] || fail "$name as a FIFO: exit code $EXIT_CODE"
done
echo "PASS"
