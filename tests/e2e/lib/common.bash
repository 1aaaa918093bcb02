# Shared by the whole-game tests: start the real game under the test display,
# wait on its log, take screenshots, and drive it with real X events.
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
TOOLS_DIR=$(cd "$2" && pwd)
WORK=$(mktemp -d)
export APPDATA="$WORK/appdata"
mkdir -p "$APPDATA"
LOG="$WORK/game.log"
GAME_PID=""
HOLD_PID=""
# Every wait below ends as soon as what it waits for happens; its time-out is
# the worst case, and on a loaded machine (a sanitizer build beside, a load of
# 40) the game's answers take several times longer than on an idle one.
WAIT_SCALE=${VELMOR_WAIT_SCALE:-4}

cleanup_work() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null || true
        # Gone before the next test looks for its window.
        wait "$GAME_PID" 2>/dev/null || true
    fi
    # The display is let go only once the game has left it.
    if [ -n "$HOLD_PID" ]; then
        kill "$HOLD_PID" 2>/dev/null || true
        wait "$HOLD_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup_work EXIT

fail() {
    echo "FAIL: $*"
    echo "---- game log ----"
    cat "$LOG" 2>/dev/null || true
    exit 1
}

# An X server starts over when its last client leaves, and drops unanswered
# the clients that connected in between: on a busy machine the server reads a
# game's leaving late, and the next game, started at once, can find no display
# at all. From here to its end the test keeps a client of its own connected,
# so the display never starts over beneath it, whoever started the display
# and however.
hold_display() {
    local i
    "$TOOLS_DIR/x_hold_display" $((300 * WAIT_SCALE)) >"$WORK/hold.out" 2>&1 &
    HOLD_PID=$!
    for ((i = 0; i < 400 * WAIT_SCALE; i++)); do
        grep -q "^holding " "$WORK/hold.out" 2>/dev/null && return 0
        kill -0 "$HOLD_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "the test display ${DISPLAY:-(none)} could not be reached: $(cat "$WORK/hold.out" 2>/dev/null)"
}
hold_display

# start_game [binary_dir]: starts the game from its folder, log to $LOG.
start_game() {
    local dir=${1:-$GAME_DIR}
    (cd "$dir" && exec ./velmor </dev/null >"$LOG" 2>&1) &
    GAME_PID=$!
}

# wait_log TEXT [seconds]: waits until the log holds TEXT.
wait_log() {
    local text=$1 secs=${2:-30} i
    secs=$((secs * WAIT_SCALE))
    for ((i = 0; i < secs * 10; i++)); do
        grep -qF -- "$text" "$LOG" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || { grep -qF -- "$text" "$LOG" && return 0; return 1; }
        sleep 0.1
    done
    return 1
}

# wait_exit [seconds]: waits for the game to end; sets EXIT_CODE.
wait_exit() {
    local secs=${1:-30} i
    secs=$((secs * WAIT_SCALE))
    for ((i = 0; i < secs * 10; i++)); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            set +e
            wait "$GAME_PID"
            EXIT_CODE=$?
            set -e
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The game's own window: the one of this test's game, not a window of the
# previous test's game that the display has not yet taken down.
game_window() {
    # Bounded: a game that died before its window showed must fail the test, not hang it.
    timeout $((30 * WAIT_SCALE)) xdotool search --sync --pid "$GAME_PID" --name "^Velmor: A Pageant of Blood and Coin$" | head -n 1
}

# screenshot WINDOW FILE: grabs the window's content as a PNG.
screenshot() {
    local win=$1 out=$2 geo x y w h
    geo=$(xdotool getwindowgeometry --shell "$win")
    x=$(echo "$geo" | sed -n 's/^X=//p'); y=$(echo "$geo" | sed -n 's/^Y=//p')
    w=$(echo "$geo" | sed -n 's/^WIDTH=//p'); h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
    ffmpeg -loglevel error -y -f x11grab -video_size "${w}x${h}" -i "${DISPLAY}+${x},${y}" -frames:v 1 "$out"
}

# image_stats FILE: prints "YMIN YAVG YMAX" of the picture's brightness.
image_stats() {
    ffmpeg -loglevel error -i "$1" -vf "signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YAVG/{av=$2} /YMAX/{mx=$2} END{print mn, av, mx}'
}

close_window() {
    "$TOOLS_DIR/x_close_window" "$1"
}

# dismiss_error_box: waits for a native "Error" box and presses its default
# button until the box is gone.
dismiss_error_box() {
    local secs=${1:-20} i win
    secs=$((secs * WAIT_SCALE))
    for ((i = 0; i < secs * 10; i++)); do
        win=$(xdotool search --name "^Error$" 2>/dev/null | head -n 1 || true)
        if [ -n "$win" ]; then
            for ((i = 0; i < secs * 5; i++)); do
                xdotool search --name "^Error$" >/dev/null 2>&1 || return 0
                timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true
                xdotool key --window "$win" Return 2>/dev/null || true
                xdotool key Return 2>/dev/null || true
                sleep 0.2
            done
            return 1
        fi
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# ---------------------------------------------------------------------------
# Waiting for states, not for time. Every wait below polls what it waits for
# and gives up after its time-out, so a busy machine only makes a test slower.

# log_count TEXT: how many lines of the log hold TEXT.
log_count() {
    grep -cF -- "$1" "$LOG" 2>/dev/null || true
}

# wait_log_count TEXT N [seconds]: waits until the log holds TEXT at least N times.
wait_log_count() {
    local text=$1 n=$2 secs=${3:-30} i
    secs=$((secs * WAIT_SCALE))
    for ((i = 0; i < secs * 10; i++)); do
        [ "$(log_count "$text")" -ge "$n" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || { [ "$(log_count "$text")" -ge "$n" ]; return; }
        sleep 0.1
    done
    return 1
}

# wait_until SECONDS COMMAND...: runs the command every tenth of a second
# until it succeeds; fails after the time-out or when the game has ended.
wait_until() {
    local secs=$1 i
    secs=$((secs * WAIT_SCALE))
    shift
    for ((i = 0; i < secs * 10; i++)); do
        "$@" && return 0
        [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null && return 1
        sleep 0.1
    done
    return 1
}

# click_scene WINDOW X Y: one left click at a point of the 640 x 360 scene
# (the window shows the scene at twice its size).
click_scene() {
    # The X server hands the game the motion before the press. (No --sync:
    # it waits for a motion that never comes when the pointer is already there.)
    xdotool mousemove --window "$1" $(($2 * 2)) $(($3 * 2)) 2>/dev/null || return 0
    xdotool mousedown 1 mouseup 1 2>/dev/null || true
}

# click_until WINDOW X Y TEXT [seconds]: clicks the scene point until the log
# gains one more line holding TEXT. A form ignores clicks while it fades in,
# so a click may need repeating; each click is given three seconds (times the
# scale) to answer before the next, so a slow answer is never clicked twice.
click_until() {
    local win=$1 x=$2 y=$3 text=$4 secs=${5:-30} want i
    want=$(($(log_count "$text") + 1))
    for ((i = 0; i < secs * WAIT_SCALE; i += 3 * WAIT_SCALE)); do
        click_scene "$win" "$x" "$y"
        wait_log_count "$text" "$want" 3 && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
    done
    return 1
}

# crop_range FILE X Y W H: the brightness spread (max - min) of a part of a
# picture, in the picture's pixels.
crop_range() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3,signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YMAX/{mx=$2} END{print mx - mn}'
}

# shows_text FILE X Y W H: true when that part of the picture holds text
# (bright letters on a darker ground).
shows_text() {
    local spread
    spread=$(crop_range "$@")
    [ "${spread:-0}" -gt 80 ]
}

# wait_screen_still WINDOW [seconds]: waits until two screenshots in a row are
# the same, so fades and tweens have ended (not for screens with a video).
wait_screen_still() {
    local win=$1 secs=${2:-20} i a b
    secs=$((secs * WAIT_SCALE))
    a=$WORK/still_a.png
    b=$WORK/still_b.png
    screenshot "$win" "$a"
    for ((i = 0; i < secs * 5; i++)); do
        screenshot "$win" "$b"
        cmp -s "$a" "$b" && return 0
        mv "$b" "$a"
    done
    return 1
}

# wait_new_frames WINDOW [count] [seconds]: waits until the window has shown
# that many new pictures, each unlike the one before; the second new picture
# is drawn after the game has read every input sent before the call.
wait_new_frames() {
    local win=$1 count=${2:-2} secs=${3:-20} i seen=0 a b
    secs=$((secs * WAIT_SCALE))
    a=$WORK/frame_a.png
    b=$WORK/frame_b.png
    screenshot "$win" "$a"
    for ((i = 0; i < secs * 5 && seen < count; i++)); do
        screenshot "$win" "$b"
        cmp -s "$a" "$b" || seen=$((seen + 1))
        mv "$b" "$a"
    done
    [ "$seen" -ge "$count" ]
}

# story_page_open: true while the log shows more story pages launched than
# answered.
story_page_open() {
    [ "$(log_count "laucnhStoryEvent(")" -gt "$(log_count " BTN_STORY_OK - currentState:")" ]
}

# answer_story_pages WINDOW: presses the OK button of every story page that is
# open, until none is (the tutorial opens its pages on the school's clock).
answer_story_pages() {
    local win=$1 rect ox1 oy1 ox2 oy2 i
    rect=$(sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT x1, y1, x2, y2 FROM formitems WHERE gamestate = 51 AND key = 401 LIMIT 1;")
    [ -n "$rect" ] || return 1
    read -r ox1 oy1 ox2 oy2 <<<"$rect"
    for ((i = 0; i < 10; i++)); do
        story_page_open || return 0
        click_until "$win" $(((ox1 + ox2) / 2)) $(((oy1 + oy2) / 2)) " BTN_STORY_OK - currentState:" 15 || return 1
    done
    ! story_page_open
}

# item_centre STATE KEY: the scene centre of a form item from the interface database.
item_centre() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT (x1 + x2) / 2, (y1 + y2) / 2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}

# click_item WINDOW STATE KEY: clicks a form item where it is drawn until its
# key reaches the handlers (a form ignores clicks while it fades in).
click_item() {
    local c
    c=$(item_centre "$2" "$3")
    [ -n "$c" ] || fail "no item $3 on form $2"
    click_until "$1" $c "button click - key:$3" 18
}

# shot NAME: a screenshot of $win once it has drawn fresh pictures, kept as
# $VELMOR_SCREENSHOT_DIR/$SHOT_PREFIX NAME.png when the run asks for them.
shot() {
    wait_new_frames "$win" 2 5 || true
    screenshot "$win" "$WORK/$1.png"
    [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/$1.png" "$VELMOR_SCREENSHOT_DIR/${SHOT_PREFIX:-}$1.png"
    return 0
}

# start_new_game [RUN]: starts the game, waits for its first frame and its
# window (left in win) and presses New Game; a failure names RUN, e.g. "on
# the second run".
start_new_game() {
    local run=${1:+ $1}
    start_game
    wait_log "first frame presented" 60 || fail "no frame was drawn$run"
    win=$(game_window)
    [ -n "$win" ] || fail "no game window$run"
    click_until "$win" 320 182 "button click - key:205" || fail "the new-game button did not answer$run"
}

# fight_first_offer: from the school of a new game, answers every story page
# until the first battle offer, picks the first gladiator of the list, and
# presses Fight! once the battle music plays.
fight_first_offer() {
    local pick_x pick_y fight_x fight_y done_x done_y i
    read -r pick_x pick_y <<<"$(item_centre 20 179)"
    read -r fight_x fight_y <<<"$(item_centre 20 123)"
    read -r done_x done_y <<<"$(item_centre 42 180)"
    [ -n "$pick_x" ] && [ -n "$fight_x" ] && [ -n "$done_x" ] || fail "missing buttons"
    wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school"
    for ((i = 0; i < 1200; i++)); do
        grep -qF " numOpponentGladiators=" "$LOG" && break
        answer_story_pages "$win" || fail "a story page was not answered"
        sleep 0.1
    done
    grep -qF " numOpponentGladiators=" "$LOG" || fail "no battle was offered"
    click_until "$win" "$pick_x" "$pick_y" "button click - key:179" || fail "Pick Gladiators did not answer"
    click_until "$win" 185 107 "adding gladiator:" || fail "the first gladiator could not be chosen"
    click_until "$win" "$done_x" "$done_y" "local_selected->items.size() = 1" || fail "the pick was not accepted"
    wait_log "starting battle music:" 30 || fail "the battle music never started"
    click_until "$win" "$fight_x" "$fight_y" "button click - key:123" 60 || fail "Fight! never answered"
}
