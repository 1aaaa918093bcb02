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

cleanup_work() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup_work EXIT

fail() {
    echo "FAIL: $*"
    echo "---- game log ----"
    cat "$LOG" 2>/dev/null || true
    exit 1
}

# start_game [binary_dir]: starts the game from its folder, log to $LOG.
start_game() {
    local dir=${1:-$GAME_DIR}
    (cd "$dir" && exec ./velmor </dev/null >"$LOG" 2>&1) &
    GAME_PID=$!
}

# wait_log TEXT [seconds]: waits until the log holds TEXT.
wait_log() {
    local text=$1 secs=${2:-30} i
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

game_window() {
    xdotool search --sync --name "^Velmor: A Pageant of Blood and Coin$" | head -n 1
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

# dismiss_error_box: waits for a native "Error" box and presses its default button.
dismiss_error_box() {
    local secs=${1:-20} i win
    for ((i = 0; i < secs * 10; i++)); do
        win=$(xdotool search --name "^Error$" 2>/dev/null | head -n 1 || true)
        if [ -n "$win" ]; then
            sleep 0.3
            xdotool windowfocus --sync "$win" 2>/dev/null || true
            xdotool key --window "$win" Return 2>/dev/null || true
            xdotool key Return 2>/dev/null || true
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
