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

# The window shows the 640x360 scene at twice its size.
click_scene() {
    xdotool mousemove --window "$win" $(($1 * 2)) $(($2 * 2))
    sleep 0.2
    xdotool click 1
}

sleep 0.5
click_scene $(((x1 + x2) / 2)) $(((y1 + y2) / 2))
wait_log "GS_CREDITS" 10 || fail "the credits button did not start the credits"
wait_log " started credits music." 5 || fail "the credits music did not start"

# A click in the first 100 px of scrolling is ignored.
sleep 0.5
click_scene 50 40
sleep 1
grep -qF " stopped credits music." "$LOG" && fail "an early click ended the credits"

# Let the page scroll into view, and look at it.
sleep 6
screenshot "$win" "$WORK/credits.png"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/credits.png" "$VELMOR_SCREENSHOT_DIR/credits.png"
read -r ymin yavg ymax < <(image_stats "$WORK/credits.png")
echo "credits screenshot brightness: min=$ymin avg=$yavg max=$ymax"
awk -v a="$ymin" -v b="$ymax" 'BEGIN{exit !(b - a > 100)}' || fail "the credits page shows no text"
grep -qF " creditsManager DONE" "$LOG" && fail "the credits ended on their own too soon"

# A later click ends them, and the menu music comes back.
click_scene 50 40
wait_log " stopped credits music." 5 || fail "a later click did not end the credits"
for ((i = 0; i < 50; i++)); do
    [ "$(grep -cF "starting main menu music......" "$LOG")" -ge 2 ] && break
    sleep 0.1
done
[ "$(grep -cF "starting main menu music......" "$LOG")" -ge 2 ] || fail "the menu music did not come back"
n_stop=$(grep -nF " stopped credits music." "$LOG" | head -n 1 | cut -d: -f1)
n_menu=$(grep -nF "starting main menu music......" "$LOG" | tail -n 1 | cut -d: -f1)
[ "$n_menu" -gt "$n_stop" ] || fail "the menu music started before the credits music stopped"

close_window "$win"
wait_exit 30 || fail "the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
