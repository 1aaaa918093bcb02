#!/usr/bin/env bash
# Start-up stops with a clear log and a non-zero exit code when a file it
# cannot do without is missing, empty or cut short; the player sees a message
# box where one is due.
source "$(dirname "$0")/lib/common.bash"

# make_install [empty:|truncated:]FILE: a copy of the game folder without one
# file, or with an empty or half-length copy of it. The binary is copied (the
# resources folder is found from the binary's real path); the rest is linked.
make_install() {
    local missing=${1#*:} mode=missing dir="$WORK/install" f
    case "$1" in empty:* | truncated:*) mode=${1%%:*} ;; esac
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$GAME_DIR/velmor" "$dir/"
    for f in "$GAME_DIR"/*; do
        case "$(basename "$f")" in velmor) ;; ui | db) ;; *) ln -s "$f" "$dir/" ;; esac
    done
    for sub in ui db; do
        mkdir -p "$dir/$sub"
        for f in "$GAME_DIR/$sub"/*; do
            [ "$sub/$(basename "$f")" = "$missing" ] || ln -s "$f" "$dir/$sub/"
        done
    done
    case $mode in
    empty) : >"$dir/$missing" ;;
    truncated) head -c $(($(stat -c %s "$GAME_DIR/$missing") / 2)) "$GAME_DIR/$missing" >"$dir/$missing" ;;
    esac
    echo "$dir"
}

# lines_in_order MISSING LINE...: each line in the log, after the one before.
lines_in_order() {
    local missing=$1 last=0 line n
    shift
    for line in "$@"; do
        n=$(grep -nF -- "$line" "$LOG" | awk -F: -v l="$last" '$1 > l {print $1; exit}' || true)
        [ -n "$n" ] || fail "without $missing: log line missing or out of order: '$line'"
        last=$n
    done
}

# notice_shown FILE: the notice stands at the foot of the screen: the red top
# edge of its box across the middle of the window, and text inside the box.
notice_shown() {
    local red
    red=$(ffmpeg -loglevel error -i "$1" -vf "crop=600:2:340:632,signalstats,metadata=print:file=-" -f null - \
        2>/dev/null | awk -F= '/VAVG/{v=$2} END{printf "%d", v}')
    [ "${red:-0}" -gt 170 ] && shows_text "$1" 340 638 600 26
}

# case: missing file | box expected (yes/no) | log lines in order (separated by |)
cases=(
    "ui/GRUDBLIT.TTF|no|failed to load font.|Current working directory is|Can't setup displayMaanger!|ERROR: Init() failed."
    "ui/ui.s3db|yes|Can't open database: |ui.s3db|ERROR: Init() failed."
    "db/events.s3db|yes|Can't open database: |events.s3db|ERROR: Init() failed."
    "empty:ui/ui.s3db|yes|Can't open database: no such table: forms|ui.s3db|ERROR: Init() failed."
    "truncated:ui/ui.s3db|yes|Can't open database: |ui.s3db|ERROR: Init() failed."
    "empty:db/events.s3db|yes|Can't open database: no such table: mainevent|events.s3db|ERROR: Init() failed."
    "truncated:db/events.s3db|yes|Can't open database: |events.s3db|ERROR: Init() failed."
    "ui/window_bg.png|yes|Failed to load b_window_bg. image!|ui.setup() failed.|ERROR: Init() failed."
    "ui/logo.png|yes|Failed to load b_logo. image!|ui.setup() failed.|ERROR: Init() failed."
)

for c in "${cases[@]}"; do
    IFS='|' read -r -a parts <<<"$c"
    missing=${parts[0]} box=${parts[1]}
    echo "== without $missing"
    start_game "$(make_install "$missing")"
    if [ "$box" = yes ]; then
        dismiss_error_box 30 || fail "no error box without $missing"
    fi
    wait_exit 30 || fail "the game did not stop without $missing"
    # main's own failure code, not a signal's (128 and up) from a crash on the way out.
    [ "$EXIT_CODE" -eq 255 ] || fail "exit code $EXIT_CODE without $missing"
    lines_in_order "$missing" "${parts[@]:2}"
    grep -qF "SETUP/INIT DONE" "$LOG" && fail "without $missing the game went on to the main loop"
done

# No display at all: the window cannot be made while the interface's sheet is
# still being read on a worker; the game stops with the failure, not a crash.
echo "== without a display"
DISPLAY=:9999 start_game
wait_exit 30 || fail "the game did not stop without a display"
[ "$EXIT_CODE" -eq 255 ] || fail "exit code $EXIT_CODE without a display"
lines_in_order "a display" "Can't setup displayMaanger!" "ERROR: Init() failed."

# What only later screens draw is loaded once the menu shows: without it the
# game stops there, with a box, and fails.
echo "== without ui/vignette.png"
start_game "$(make_install ui/vignette.png)"
dismiss_error_box 30 || fail "no error box without ui/vignette.png"
wait_exit 30 || fail "the game did not stop without ui/vignette.png"
[ "$EXIT_CODE" -ne 0 ] || fail "exit code 0 without ui/vignette.png"
lines_in_order ui/vignette.png "first frame presented" "displayManager::setup() image file open error: vignette" \
    "ERROR: the layers of later screens could not be made."

# A new game whose yard picture is missing: what the load built is let go
# as a finished game's is, and the menu comes back with a notice saying so,
# still shown 2 s later; a second try does the same, and the game still ends
# cleanly. The second try fails well over 8 s (the notice's time) after the
# launch: a notice timed on the game's time, which the let-go game sets back
# to 0, would have ended before it was drawn.
echo "== a new game without maps/ludus1_background.png"
inst="$WORK/install"
rm -rf "$inst"
mkdir -p "$inst/maps"
cp "$GAME_DIR/velmor" "$inst/"
for f in "$GAME_DIR"/*; do case "$(basename "$f")" in velmor | maps) ;; *) ln -s "$f" "$inst/" ;; esac; done
for f in "$GAME_DIR"/maps/*; do
    [ "$(basename "$f")" = ludus1_background.png ] || ln -s "$f" "$inst/maps/"
done
now_ms() { date +%s%3N; }
# sleep_until MS: returns once the clock of now_ms has reached MS.
sleep_until() {
    local left=$(($1 - $(now_ms)))
    [ "$left" -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
launched=$(now_ms)
start_game "$inst"
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
for try in 1 2; do
    [ "$try" -eq 1 ] || sleep_until $((launched + 10000))
    click_until "$win" 320 182 "button click - key:205" 30 || fail "try $try: the new-game button did not answer"
    wait_log_count "ERROR: gameState.initNewGame() failed.  Going to GS_MAIN_MENU..." "$try" 120 ||
        fail "try $try: the failed load was not reported"
    failed=$(now_ms)
    wait_log_count "particleManager.finalCleanup()" "$try" 10 || fail "try $try: the half-built game was not let go"
    wait_log_count " setupMainMenu()..." $((try + 1)) 10 || fail "try $try: the menu did not come back"
    sleep_until $((failed + 2000))
    screenshot "$win" "$WORK/new_game_failed.png"
    [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/new_game_failed.png" "$VELMOR_SCREENSHOT_DIR/new_game_failed_$try.png"
    notice_shown "$WORK/new_game_failed.png" || fail "try $try: no notice 2 s after the failed load"
done
close_window "$win"
wait_exit 30 || fail "the game did not end after the failed new games"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the failed new games"
echo "PASS"
