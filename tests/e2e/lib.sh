# Shared steps of the whole-program tests: a private Xvfb, the program started
# in its data folder, and waits on its windows. Sourced by the *_test.sh files,
# which get the program's path and the data folder as arguments.
set -euo pipefail

VARNO=$(readlink -f "$1")
DATA=$2
WORK=$(mktemp -d)
XVFB_PID=""
VARNO_PID=""
WATCH_PID=""

fail() {
    echo "FAIL: $*" >&2
    [ -n "${VARNO_PID}" ] && [ -f "$WORK/varno.err" ] && sed 's/^/  varno: /' "$WORK/varno.err" >&2
    exit 1
}

cleanup() {
    if [ -n "${VARNO_PID}" ] && kill -0 "${VARNO_PID}" 2>/dev/null; then
        kill "${VARNO_PID}" 2>/dev/null || true
    fi
    if [ -n "${WATCH_PID}" ]; then
        kill "${WATCH_PID}" 2>/dev/null || true
    fi
    if [ -n "${XVFB_PID}" ]; then
        kill "${XVFB_PID}" 2>/dev/null || true
        wait "${XVFB_PID}" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on the first free display from :20 and waits until it answers.
start_xvfb() {
    local n
    for n in $(seq 20 99); do
        [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":${n}"
        local i
        for i in $(seq 1 50); do
            if xdpyinfo >/dev/null 2>&1; then
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    done
    fail "no free X display for Xvfb"
}

# Starts the program in the data folder; extra arguments are environment
# settings (VARNO_MESSAGE_BOX=yes ...).
start_varno() {
    local folder="$DATA"
    [ -d "$folder" ] || folder="$WORK"
    (cd "$folder" && exec env SDL_AUDIODRIVER=dummy "$@" "$VARNO") >"$WORK/varno.out" 2>"$WORK/varno.err" &
    VARNO_PID=$!
}

# Prints the id of a visible window of the program whose name matches the
# pattern (grep -E) as soon as there is one; fails after the timeout (seconds).
wait_window() {
    local pattern=$1 timeout=${2:-15} w name
    local deadline=$((SECONDS + timeout))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
        for w in $(xdotool search --onlyvisible --pid "$VARNO_PID" 2>/dev/null); do
            name=$(xdotool getwindowname "$w" 2>/dev/null || true)
            if printf '%s' "$name" | grep -Eq "$pattern"; then
                echo "$w"
                return 0
            fi
        done
    done
    fail "no window named '$pattern' within ${timeout}s"
}

# Starts recording every window name the display sees into $WORK/titles
# ("window-id name" lines), for titles that live only for a frame or two.
start_title_watch() {
    cc -O1 -o "$WORK/title_watch" "$(dirname "${BASH_SOURCE[0]}")/title_watch.c" -lX11 \
        || fail "cannot build the title watcher"
    "$WORK/title_watch" >"$WORK/titles" &
    WATCH_PID=$!
    sleep 0.2
}

# True when the window (decimal id) was ever named exactly NAME.
had_title() {
    grep -qxF "$1 $2" "$WORK/titles"
}

# Waits for the program to end and sets EXIT_CODE (call it directly, not in $(...)).
EXIT_CODE=""
wait_exit() {
    local timeout=${1:-15}
    local deadline=$((SECONDS + timeout))
    while kill -0 "$VARNO_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end within ${timeout}s"
        sleep 0.1
    done
    EXIT_CODE=0
    wait "$VARNO_PID" || EXIT_CODE=$?
}

# Waits until the program's error output has COUNT lines matching PATTERN.
wait_log_count() {
    local pattern=$1 count=$2 deadline=$((SECONDS + ${3:-15}))
    while [ "$(grep -c -- "$pattern" "$WORK/varno.err" || true)" -lt "$count" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no '$pattern' number $count in the program's output"
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
        sleep 0.05
    done
}

window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

window_position() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p'
}

# Presses each key in turn, holding it for 150 ms: the frame loop reads the
# key state once per frame, so a shorter tap can fall between two frames.
press() {
    local window=$1 key
    shift
    xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool keydown "$key" sleep 0.15 keyup "$key" sleep 0.05
    done
}

# Holds a key down for the given seconds.
hold() {
    xdotool windowfocus --sync "$1" keydown "$2" sleep "$3" keyup "$2"
}

# Moves the pointer as a mouse would (through the XTEST device). xdotool's own
# mousemove warps the pointer, which input devices never report, so a
# program that follows the mouse through its device events does not see it.
device_move() {
    if [ ! -x "$WORK/device_move" ]; then
        cc -O1 -o "$WORK/device_move" "$(dirname "${BASH_SOURCE[0]}")/device_move.c" -lX11 -lXtst \
            || fail "cannot build the pointer mover"
    fi
    "$WORK/device_move" "$1" "$2" || fail "cannot move the pointer"
}

pointer_position() {
    xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1,\2/p'
}

# Mean brightness (0..255) of the rectangle WxH+X+Y of an image.
area_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:round(255*mean)]' info:
}

# Starts the program (arguments as for start_varno) on the display started
# before, takes the start dialog's defaults with the pointer held at the
# view's centre, so that mouse look leaves the walker at the start pose, and
# sets `window` once the frame loop runs.
start_walkthrough() {
    start_varno "$@"
    local dialog
    dialog=$(wait_start_dialog)
    xdotool mousemove --sync 320 240
    press "$dialog" Return
    window=$(wait_window '^Liczba klatek na sekundę: [0-9]+$' 15)
    sleep 1
}

# Clicks a point given in dialog units of the START template (219 x 193).
click_start_dialog() {
    local window=$1 dx=$2 dy=$3 geometry pos x y w h
    geometry=$(window_size "$window")
    pos=$(window_position "$window")
    w=${geometry%x*}
    h=${geometry#*x}
    x=$((${pos%,*} + dx * w / 219))
    y=$((${pos#*,} + dy * h / 193))
    xdotool mousemove --sync "$x" "$y" click 1
}

# The START dialog: the program's only window, a pop-up without a name.
wait_start_dialog() {
    local w deadline=$((SECONDS + 15))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended before its start dialog"
        w=$(xdotool search --onlyvisible --pid "$VARNO_PID" 2>/dev/null | head -1 || true)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        sleep 0.1
    done
    fail "no start dialog"
}

screenshot() {
    import -window root "$1"
}

# Number of clearly blue pixels inside the rectangle WxH+X+Y of an image.
blue_pixels() {
    convert "$1" -crop "$2" +repage -fx '(b>0.6 && r<0.3 && g<0.3) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}
