#!/usr/bin/env bash
# A player opens the credits from the main menu, watches them scroll, clicks
# too early (ignored), clicks again to end them, and the menu music returns.
source "$(dirname "$0")/lib/common.bash"

command -v sqlite3 >/dev/null || fail "sqlite3 is needed to read the menu layout"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
wait_log "starting main menu music......" 10 || fail "the menu music did not start"
# The credits button's rectangle in scene pixels, from the built layout.
rect=$(sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
    "SELECT x1, y1, x2, y2 FROM formitems WHERE gamestate = 0 AND key = 211 LIMIT 1;")
[ -n "$rect" ] || fail "the main menu has no credits button"
read -r x1 y1 x2 y2 <<<"$rect"

click_until "$win" $(((x1 + x2) / 2)) $(((y1 + y2) / 2)) "GS_CREDITS" 30 ||
    fail "the credits button did not start the credits"
wait_log " started credits music." 10 || fail "the credits music did not start"

# A click in the first 100 px of scrolling is ignored: click at once, and
# look for its effect only once later frames show it was handled.
click_scene "$win" 50 40
wait_new_frames "$win" 2 30 || fail "the credits do not scroll"

# Let the page scroll into view, and look at it.
credits_in_view() {
    screenshot "$win" "$WORK/credits.png"
    read -r ymin yavg ymax < <(image_stats "$WORK/credits.png")
    awk -v mn="$ymin" -v mx="$ymax" 'BEGIN{exit !(mx - mn > 100)}'
}
wait_until 60 credits_in_view || fail "the credits page shows no text"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/credits.png" "$VELMOR_SCREENSHOT_DIR/credits.png"
read -r ymin yavg ymax < <(image_stats "$WORK/credits.png")
echo "credits screenshot brightness: min=$ymin avg=$yavg max=$ymax"
grep -qF " stopped credits music." "$LOG" && fail "an early click ended the credits"
grep -qF " creditsManager DONE" "$LOG" && fail "the credits ended on their own too soon"

# A later click ends them, and the menu music comes back.
click_until "$win" 50 40 " stopped credits music." 15 || fail "a later click did not end the credits"
wait_log_count "starting main menu music......" 2 10 || fail "the menu music did not come back"
n_stop=$(grep -nF " stopped credits music." "$LOG" | head -n 1 | cut -d: -f1)
n_menu=$(grep -nF "starting main menu music......" "$LOG" | tail -n 1 | cut -d: -f1)
[ "$n_menu" -gt "$n_stop" ] || fail "the menu music started before the credits music stopped"

close_window "$win"
wait_exit 30 || fail "the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
