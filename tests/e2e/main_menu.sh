#!/usr/bin/env bash
# A player starts the game, sees the main menu and closes the window.
source "$(dirname "$0")/lib/common.bash"

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
# The menu video fades in behind the menu: wait until a frame shows it.
menu_frame_drawn() {
    screenshot "$win" "$WORK/menu.png"
    read -r ymin yavg ymax < <(image_stats "$WORK/menu.png")
    awk -v a="$yavg" -v mn="$ymin" -v mx="$ymax" 'BEGIN{exit !(a > 12 && mx - mn > 60)}'
}
wait_until 30 menu_frame_drawn || true
read -r ymin yavg ymax < <(image_stats "$WORK/menu.png")
echo "menu screenshot brightness: min=$ymin avg=$yavg max=$ymax"
awk -v a="$yavg" 'BEGIN{exit !(a > 12)}' || fail "the menu frame is black"
awk -v a="$ymin" -v b="$ymax" 'BEGIN{exit !(b - a > 60)}' || fail "the menu frame is blank"
[ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/menu.png" "$VELMOR_SCREENSHOT_DIR/main_menu.png"

# The sound bank's samples are read in the background while the menu shows.
wait_log "loadSampleData...done" 60 || fail "the background load of the sound samples never finished"
[ "$(log_count "loadSampleData")" -eq 1 ] || fail "the sample load is told more than once"

geo=$(xdotool getwindowgeometry --shell "$win")
grep -qx "WIDTH=1280" <<<"$geo" || fail "window is not 1280 wide: $geo"
grep -qx "HEIGHT=720" <<<"$geo" || fail "window is not 720 high: $geo"

close_window "$win"
wait_exit 30 || fail "the game did not end after the window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

# The shutdown runs in its order.
expected=(
    " bot.isConnected() was false - didnt cleanup bot"
    " stats.cleanup();"
    "  gameState.cleanup();"
    " inputManager.cleanup();"
    "  ui.cleanup();"
    "  soundManager.cleanup();"
    "  sqlite3_close(db);"
    "    displayManager.cleanup();"
    "displayManager::cleanup - done."
    "DONE"
)
last=0
for line in "${expected[@]}"; do
    n=$(grep -nF -- "$line" "$LOG" | awk -F: -v l="$last" '$1 > l {print $1; exit}' || true)
    [ -n "$n" ] || fail "shutdown line missing or out of order: '$line'"
    last=$n
done

[ -d "$APPDATA/Velmor" ] || fail "no user folder"
[ -d "$APPDATA/Velmor/replay" ] || fail "no replay folder"
echo "PASS"
