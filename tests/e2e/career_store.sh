#!/usr/bin/env bash
# A player with a career behind him (the local store in his user folder)
# starts a new game: the game reads the store at start-up and again for the
# new game, the ledger takes the totals as its career start, and leaving the
# game keeps the store whole for the next run.
# While it runs, a second copy of the game is started on the same folder: it
# says why it can't run and ends without writing there, and the first plays on
# and keeps what it saves. A game killed outright does not hold up the next.
source "$(dirname "$0")/lib/common.bash"

SECOND_PID=""
trap 'if [ -n "$SECOND_PID" ]; then kill -9 "$SECOND_PID" 2>/dev/null || true; fi; cleanup_work' EXIT
# The user folder as a listing of names, sizes and times, the replays aside.
folder_state() {
    (cd "$APPDATA/Velmor" && find . -path ./replay -prune -o -printf '%p %s %T@\n' | sort)
}

store="$APPDATA/Velmor/storestats"
mkdir -p "$APPDATA/Velmor"
printf 'stat_losses 2\nstat_men_freed 1\nstat_victories 7\n' >"$store"
cp "$store" "$WORK/store.before"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
grep -qF " SteamAPI_Init()...SUCCESS!" "$LOG" || fail "the store did not open"
wait_log " Stats::getSteamStatsArray()...." 10 || fail "the stored values never reached the ledger"

# A new game asks for the career totals again; they reach the ledger once.
click_until "$win" 320 182 "button click - key:205" || fail "the new-game button did not answer"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 40 || fail "the new game did not reach the school"
grep -qF "  SteamManager::requestStats() success." "$LOG" || fail "the new game did not ask the store"
received=$(grep -c "^CSteamStats::OnUserStatsReceived() CALLBACK CALLED$" "$LOG" || true)
[ "$received" -ge 2 ] || fail "the values arrived $received times, not at start-up and for the new game"
grep -qF "FAILEd - already loaded globals" "$LOG" && fail "the career was loaded twice in one playthrough"

# ---- a second copy on the same user folder ----
folder_before=$(folder_state)
second_log="$WORK/second.log"
(cd "$GAME_DIR" && exec ./velmor </dev/null >"$second_log" 2>&1) &
SECOND_PID=$!
dismiss_error_box 60 || fail "the second copy showed no message box: $(cat "$second_log")"
closed_at=$(date +%s%3N)
for ((i = 0; i < 50 * WAIT_SCALE; i++)); do kill -0 "$SECOND_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$SECOND_PID" 2>/dev/null && fail "the second copy did not end after its message box"
set +e
wait "$SECOND_PID"
second_exit=$?
set -e
SECOND_PID=""
echo "the second copy ended $(($(date +%s%3N) - closed_at)) ms after its box was closed, exit code $second_exit"
[ "$second_exit" -ne 0 ] || fail "the refused copy ended with exit code 0"
grep -qF "ERROR: another copy of the game is running with the user folder $APPDATA/Velmor/ - this copy ends without writing to it." \
    "$second_log" || fail "the second copy did not say why: $(cat "$second_log")"
grep -qF "SETUP/INIT DONE" "$second_log" && fail "the second copy went on to the main loop"
[ "$(folder_state)" = "$folder_before" ] || fail "the second copy wrote to the user folder"

# The first plays on: the player reads the year's first page and presses its
# OK button, and a first run saves its tutorial flag there.
read -r ox oy <<<"$(sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
    "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = 51 AND key = 401 LIMIT 1;")"
wait_log "laucnhStoryEvent( 0 )" 30 || fail "the first story page did not open in the first copy"
click_until "$win" "$ox" "$oy" " BTN_STORY_OK - currentState:" 30 || fail "the first copy stopped answering"
wait_log "YES RUN TUTORIAL - THIS IS OUR FIRST RUN" 10 || fail "the first run did not start its tutorial"
wait_log "saving userstate" 10 || fail "the first copy did not save its settings"

close_window "$win"
wait_exit 30 || fail "the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
cmp -s "$store" "$WORK/store.before" || fail "the career store changed without a battle: $(cat "$store")"
grep -A1 -x "<runTutorial>" "$APPDATA/Velmor/userstate" | tail -n 1 | grep -qx 0 ||
    fail "the settings lost what the first copy saved: $(cat "$APPDATA/Velmor/userstate")"
[ "$(wc -l <"$APPDATA/Velmor/userstate")" -eq 54 ] || fail "the settings file is not whole"
ls "$APPDATA/Velmor" | grep -q '\.tmp$' && fail "a temporary file was left behind: $(ls "$APPDATA/Velmor")"

# ---- a game killed outright leaves no lock behind ----
: >"$LOG"
start_game
wait_log "first frame presented" 60 || fail "no frame on the run that is killed"
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
: >"$LOG"
start_game
wait_log "first frame presented" 60 || fail "the start after a killed game did not come up"
grep -qF "another copy of the game is running" "$LOG" && fail "the killed game's lock held up the next start"
win=$(game_window)
[ -n "$win" ] || fail "no game window after the killed game"
close_window "$win"
wait_exit 30 || fail "the game after the killed one did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the killed game"
cmp -s "$store" "$WORK/store.before" || fail "the career store changed over the killed run: $(cat "$store")"
echo "PASS"
