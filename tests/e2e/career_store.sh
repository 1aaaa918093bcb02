#!/usr/bin/env bash
# A player with a career behind him (the local store in his user folder)
# starts a new game: the game reads the store at start-up and again for the
# new game, the ledger takes the totals as its career start, and leaving the
# game keeps the store whole for the next run.
source "$(dirname "$0")/lib/common.bash"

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

close_window "$win"
wait_exit 30 || fail "the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
cmp -s "$store" "$WORK/store.before" || fail "the career store changed without a battle: $(cat "$store")"
[ -e "$store.tmp" ] && fail "a temporary store file was left behind"
echo "PASS"
