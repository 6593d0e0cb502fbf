# Shared steps of the whole-program tests, sourced by the *_test.sh files,
# which get the program's path and the data folder as arguments:
#
#   start_xvfb [WxH]             a private display (its number chosen by Xvfb),
#                                1280x1024 unless WxH is given
#   start_window_manager [NAME]  metacity (or openbox, or twm) on it, as a
#                                user's desktop has one
#   end_display                  ends the program, the window manager and
#                                Xvfb, for a test that tries several desktops
#   start_varno [VAR=value...]   the program in its data folder (or in
#                                START_FOLDER), frames logged; started
#                                through VARNO_LAUNCHER when that is set
#   start_walkthrough [VAR=...]  the program past its start dialog, at the
#                                start pose; sets `window`
#   follow_window WINDOW         the anchor and the default shot at the view
#                                where the window's client area is now
#   wait_window PATTERN          a visible window of the program by name
#   find_window PATTERN          the same, at once; false when none is shown
#   shown_windows                every window shown on the screen, named or not
#   expect_no_window_left        fails if the screen shows any window
#   wait_frames [N]              N more frames drawn and shown (default 3)
#   wait_program_ms MS           frames spanning MS ms of the program's clock
#   tap_key KEY [N]              KEY held for N frames (default 3), then let go
#   hold_key KEY N [MS]          the same, held also until the program's clock
#                                has run MS milliseconds with the key down
#   key_down KEY / key_up KEY    press or release only
#   dialog_key WINDOW KEY...     keys to a dialog, which has no frame loop
#   quit_with_escape             Escape in the frame loop; sets EXIT_CODE
#   turn DX DY                   mouse look by exactly DX, DY pixels of device
#                                motion (one thousandth of a radian a pixel)
#   click_centre BUTTON          a click at the view's centre (1 left, 3 right)
#   expect_pointer_at_anchor WHAT
#                                fails unless the pointer comes to rest on
#                                the view's centre
#   wait_focus WINDOW FAILURE    waits until WINDOW has the keyboard focus
#   start_other_window GEOMETRY  another program's window at WxH+X+Y; sets
#                                `other` once it shows
#   switch_wall_lamp             from the start pose, turns onto a wall lamp's
#                                beam and clicks it out
#   shot NAME [REGION]           $WORK/NAME.png of the screen, or of the
#                                rectangle WxH+X+Y (default: the 640 x 480
#                                window at the screen's corner)
#   changed_pixels A B [REGION [FUZZ]]
#                                pixels of two shots that differ by more than
#                                FUZZ (default 10%) inside the region
#
# Nothing here waits for a fixed time: the program reports every frame it
# shows on stderr (VARNO_FRAME_LOG), and the helpers wait for frames, windows,
# the pointer or the program's output. Every wait gives up only after HANG
# seconds, to end a hang, never to time the program: a machine loaded many
# times over takes a minute and more to the first frame. VARNO_E2E_HANG_SECONDS
# raises it (default 120). The X helpers the tests need
# (varno-e2e-device-move, varno-e2e-title-watch, varno-e2e-stall-watch,
# varno-e2e-input-focus), and the library the stereo test loads into the
# program (varno-e2e-held-reads.so), are built with the program and looked up
# next to it, or in VARNO_E2E_TOOLS.
set -euo pipefail

# The scripts' own figures are written and read with a decimal point whatever
# the caller's locale: under a decimal-comma one, awk would print 0.5 as
# "0,5" and read "0.5" as 0. The program still runs under the caller's locale.
awk() {
    LC_ALL=C command awk "$@"
}

HANG=${VARNO_E2E_HANG_SECONDS:-120}

VARNO=$(readlink -f "$1")
DATA=$2
TOOLS=${VARNO_E2E_TOOLS:-$(dirname "$VARNO")}
WORK=$(mktemp -d)
XVFB_PID=""
WM_PID=""
VARNO_PID=""
WRAPPER_PID=""
# A command (an array of words) that starts the program as its own child and
# stands for it (tests/e2e/stall_watch.c): it writes the program's process id
# to $WORK/varno.pid and ends as the program ends. Its own id: LAUNCHER_PID.
VARNO_LAUNCHER=()
LAUNCHER_PID=""
WATCH_PID=""
OTHER_PID=""
# The view's centre on the screen, to which mouse look returns the pointer:
# the middle of the 640 x 480 window at the screen's top-left corner.
ANCHOR_X=320
ANCHOR_Y=240
# The rectangle `shot` keeps when given none: the 640 x 480 window.
SHOT_REGION=640x480+0+0

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${VARNO_PID}" ] && [ -f "$WORK/varno.err" ]; then
        if [ -s "$WORK/varno.exit" ]; then
            echo "  (the program ended with exit code $(cat "$WORK/varno.exit") after frame $(last_frame))" >&2
        else
            echo "  (last frame shown: $(last_frame))" >&2
        fi
        grep -v '^frame [0-9]* [0-9]*$' "$WORK/varno.err" | sed 's/^/  varno: /' >&2 || true
    fi
    if [ -n "${XVFB_PID}" ]; then
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "  (Xvfb on ${DISPLAY:-?} has ended)" >&2
        elif ! timeout 10 xdpyinfo >/dev/null 2>&1; then
            echo "  (Xvfb on ${DISPLAY:-?} does not answer)" >&2
        fi
        sed 's/^/  Xvfb: /' "$WORK/xvfb.log" >&2 || true
    fi
    if [ -n "${WM_PID}" ]; then
        grep -v '^$' "$WORK/wm.log" | sed 's/^/  window manager: /' >&2 || true
    fi
    exit 1
}

end_display() {
    if [ -n "${VARNO_PID}" ] && kill -0 "${VARNO_PID}" 2>/dev/null; then
        kill "${VARNO_PID}" 2>/dev/null || true
        # A program a test left stopped (the stall test) takes the signal
        # only once it runs again; without this the wait below would hang.
        kill -CONT "${VARNO_PID}" 2>/dev/null || true
    fi
    if [ -n "${WRAPPER_PID}" ]; then
        wait "${WRAPPER_PID}" 2>/dev/null || true
    fi
    if [ -n "${WATCH_PID}" ]; then
        kill "${WATCH_PID}" 2>/dev/null || true
    fi
    if [ -n "${OTHER_PID}" ]; then
        kill "${OTHER_PID}" 2>/dev/null || true
        wait "${OTHER_PID}" 2>/dev/null || true
    fi
    if [ -n "${WM_PID}" ]; then
        kill "${WM_PID}" 2>/dev/null || true
        wait "${WM_PID}" 2>/dev/null || true
    fi
    if [ -n "${XVFB_PID}" ]; then
        kill "${XVFB_PID}" 2>/dev/null || true
        wait "${XVFB_PID}" 2>/dev/null || true
    fi
    VARNO_PID=""
    WRAPPER_PID=""
    WATCH_PID=""
    OTHER_PID=""
    WM_PID=""
    XVFB_PID=""
    ANCHOR_X=320
    ANCHOR_Y=240
    SHOT_REGION=640x480+0+0
}

cleanup() {
    end_display
    rm -rf "$WORK"
}
trap cleanup EXIT

# The value of SECONDS at which a wait that begins now gives up.
hang_deadline() {
    echo $((SECONDS + HANG))
}

tool() {
    [ -x "$TOOLS/$1" ] || fail "no $TOOLS/$1: build the target $1 (or set VARNO_E2E_TOOLS)"
    echo "$TOOLS/$1"
}

# Starts Xvfb on a display number it picks itself (-displayfd: two scripts
# never race for one number) and checks that it answers.
# The number is read from a new file of this start's own. The shell empties
# the file named after 3> only in the new process, which a loaded machine may
# run after the loop below has read it: a file shared with an earlier start
# still named the number of the server just ended, and the next server to
# take that number was another test's, where this test's window manager,
# program and keys then went.
# The server takes only clients that show a cookie made for it (a file of the
# test's own, named in XAUTHORITY): any process that still addresses a number
# whose server has ended (this test's, or another test's) is refused by the
# next server there instead of acting on that test's display.
# -noreset: an X server resets when its last client leaves and refuses
# connections meanwhile, which the program, started just after the check
# here, would meet now and then.
# -r: no key auto-repeat, which would press a key held over slow frames again
# (a second F1 is a second switch).
start_xvfb() {
    local number="" deadline numbered cookie
    deadline=$(hang_deadline)
    numbered=$(mktemp "$WORK/display.XXXXXX")
    # One entry of the X authority file format: family Wild, with no address
    # and no display number, so that it holds for whatever number the server
    # picks; MIT-MAGIC-COOKIE-1 and 16 random bytes. Lengths are big-endian.
    cookie=$(mktemp "$WORK/xauthority.XXXXXX")
    { printf '\377\377\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020'; head -c 16 /dev/urandom; } >"$cookie"
    export XAUTHORITY=$cookie
    Xvfb -displayfd 3 -auth "$cookie" -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset -r \
        3>"$numbered" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    while [ "$SECONDS" -lt "$deadline" ]; do
        # Xvfb writes the number, then a line end, once it listens.
        number=$(sed -n '1s/^\([0-9][0-9]*\)$/\1/p' "$numbered" 2>/dev/null || true)
        [ -n "$number" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
        sleep 0.05
    done
    [ -n "$number" ] || fail "Xvfb gave no display number within ${HANG}s"
    export DISPLAY=":${number}"
    # Xvfb names its display once it listens, yet on a loaded machine, with
    # other servers starting and ending beside it, a first connection was
    # seen to fail where one a moment later was answered: the server is given
    # until the hang limit to answer. A server that takes the connection and
    # never answers would hold xdpyinfo itself, which is ended at the limit.
    deadline=$(hang_deadline)
    until timeout $((deadline - SECONDS > 0 ? deadline - SECONDS : 1)) xdpyinfo >/dev/null 2>&1; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb on $DISPLAY gave no answer to xdpyinfo within ${HANG}s"
        sleep 0.05
    done
}

# Whether the window manager NAME manages the display's windows. metacity
# and openbox announce themselves on the root window; twm announces nothing,
# and makes its icon manager only once it has taken the management.
wm_running() {
    case "$1" in
    twm) xwininfo -root -tree 2>/dev/null | grep -q '"TWM Icon Manager"' ;;
    *) xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ;;
    esac
}

# Starts a window manager on the display: metacity unless NAME says openbox
# or twm (with the settings it ships with, whatever the user's own are), and
# returns once it manages windows. Windows made after this get a frame with a
# title bar, and the window manager places them and gives the focus.
start_window_manager() {
    local name=${1:-metacity} deadline
    deadline=$(hang_deadline)
    case "$name" in
    metacity) metacity --replace --sm-disable >"$WORK/wm.log" 2>&1 & ;;
    openbox) openbox --replace --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$WORK/wm.log" 2>&1 & ;;
    twm)
        # twm's own settings place a new window where the user clicks, and
        # name fonts that Xvfb may not have: windows go anywhere at random,
        # titles in the server's built-in font. twm knows no full screen.
        printf '%s\n' RandomPlacement 'TitleFont "fixed"' 'ResizeFont "fixed"' 'MenuFont "fixed"' \
            'IconFont "fixed"' 'IconManagerFont "fixed"' >"$WORK/twmrc"
        LC_ALL=C twm -f "$WORK/twmrc" >"$WORK/wm.log" 2>&1 &
        ;;
    *) fail "no window manager named $name" ;;
    esac
    WM_PID=$!
    until wm_running "$name"; do
        kill -0 "$WM_PID" 2>/dev/null || fail "the window manager ended: $(cat "$WORK/wm.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "the window manager did not start within ${HANG}s"
        sleep 0.05
    done
    # metacity turns key auto-repeat on (from the desktop's settings) before
    # it announces itself; off again, as start_xvfb has it.
    xset r off
}

# "X Y" of the window's client area on the screen. (xdotool's position counts
# in a window manager's frame and its invisible borders.)
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             END { print x, y }'
}

# Mouse look's anchor and the default shot at the view's centre and the view
# of WINDOW (640 x 480) where its client area stands now.
follow_window() {
    local origin
    origin=$(client_origin "$1")
    ANCHOR_X=$((${origin% *} + 320))
    ANCHOR_Y=$((${origin#* } + 240))
    SHOT_REGION=640x480+${origin% *}+${origin#* }
}

# Starts the program in the data folder; extra arguments are environment
# settings (VARNO_MESSAGE_BOX=yes ...). Its frames are logged on stderr.
# Its exit code goes to $WORK/varno.exit when it ends, which wait_exit reads.
# It starts in START_FOLDER when that is set, and through VARNO_LAUNCHER
# when that is set.
start_varno() {
    local folder=${START_FOLDER:-$DATA}
    [ -d "$folder" ] || folder="$WORK"
    : >"$WORK/varno.err"
    rm -f "$WORK/varno.pid" "$WORK/launcher.pid" "$WORK/varno.exit"
    (
        cd "$folder"
        env SDL_AUDIODRIVER=dummy VARNO_FRAME_LOG=1 "$@" "${VARNO_LAUNCHER[@]}" "$VARNO" \
            >"$WORK/varno.out" 2>"$WORK/varno.err" &
        if [ ${#VARNO_LAUNCHER[@]} -gt 0 ]; then
            echo $! >"$WORK/launcher.pid"
        else
            echo $! >"$WORK/varno.pid"
        fi
        code=0
        wait $! || code=$?
        echo "$code" >"$WORK/varno.exit.new"
        mv "$WORK/varno.exit.new" "$WORK/varno.exit"
    ) 2>/dev/null &
    WRAPPER_PID=$!
    until [ -s "$WORK/varno.pid" ]; do
        [ -s "$WORK/varno.exit" ] && fail "the program did not start: $(cat "$WORK/varno.err")"
        sleep 0.01
    done
    VARNO_PID=$(cat "$WORK/varno.pid")
    if [ ${#VARNO_LAUNCHER[@]} -gt 0 ]; then
        until [ -s "$WORK/launcher.pid" ]; do
            sleep 0.01
        done
        LAUNCHER_PID=$(cat "$WORK/launcher.pid")
    fi
}

# The last "frame N T" line the program wrote, as "N T" ("0 0" before any).
last_frame_line() {
    local line
    line=$(tac "$WORK/varno.err" 2>/dev/null | grep -m 1 '^frame [0-9]* [0-9]*$' || true)
    line=${line#frame }
    echo "${line:-0 0}"
}

# The number of frames the program has shown so far.
last_frame() {
    local line
    line=$(last_frame_line)
    echo "${line% *}"
}

# Waits until the program has shown COUNT more frames (default 3). Two are
# the least that prove a frame began after the call (the first may have been
# drawn already when the call came); the third gives the server time to have
# the picture of the one before.
wait_frames() {
    local count=${1:-3} target deadline
    target=$(($(last_frame) + count))
    deadline=$(hang_deadline)
    while [ "$(last_frame)" -lt "$target" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while waiting for frame $target"
        [ "$SECONDS" -lt "$deadline" ] || fail "no frame $target within ${HANG}s"
        sleep 0.02
    done
}

# Prints the id of a visible window of the program whose name matches the
# pattern (grep -E); false when there is none. The name is read as the bytes
# the program set and matched here: X's own matching by name (xdotool search
# --name, xwininfo) converts a UTF-8 name into the locale's text first, and
# with no locale or a non-UTF-8 one finds no name with "ę" in it at all.
find_window() {
    local pattern=$1 w name
    for w in $(xdotool search --onlyvisible --pid "$VARNO_PID" 2>/dev/null); do
        name=$(xdotool getwindowname "$w" 2>/dev/null || true)
        if printf '%s' "$name" | grep -Eq "$pattern"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Prints the id of a visible window of the program whose name matches the
# pattern (grep -E) as soon as there is one.
wait_window() {
    local pattern=$1 deadline
    deadline=$(hang_deadline)
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
        find_window "$pattern" && return 0
        sleep 0.05
    done
    fail "no window named '$pattern' within ${HANG}s"
}

# The ids of the windows shown on the screen, any client's, named or not, a
# line each (under a window manager, its frames).
shown_windows() {
    local w
    for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then
            echo "$w"
        fi
    done
}

# Fails unless the screen shows no window at all: once the program has ended,
# none of its windows is left.
expect_no_window_left() {
    local left
    left=$(shown_windows)
    [ -z "$left" ] || fail "a window was left: $(echo $left)"
}

# The frame loop's window: once its title shows the frame counter, the loop runs.
wait_frame_loop() {
    wait_window '^Liczba klatek na sekundę: [0-9]+$'
}

# Starts recording every window name the display sees into $WORK/titles
# ("window-id name" lines), for titles that live only for a frame or two.
# Returns once the recorder listens.
start_title_watch() {
    local watcher deadline
    watcher=$(tool varno-e2e-title-watch)
    "$watcher" >"$WORK/titles" &
    WATCH_PID=$!
    deadline=$(hang_deadline)
    until grep -qx 'watching' "$WORK/titles" 2>/dev/null; do
        kill -0 "$WATCH_PID" 2>/dev/null || fail "the title watcher ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "the title watcher did not start"
        sleep 0.02
    done
}

# True when the window (decimal id) was ever named exactly NAME.
had_title() {
    grep -qxF "$1 $2" "$WORK/titles"
}

# Waits for the program to end and sets EXIT_CODE (call it directly, not in $(...)).
EXIT_CODE=""
wait_exit() {
    local deadline
    deadline=$(hang_deadline)
    until [ -s "$WORK/varno.exit" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end within ${HANG}s"
        sleep 0.05
    done
    EXIT_CODE=$(cat "$WORK/varno.exit")
}

# Waits until the program's error output has COUNT lines matching PATTERN.
wait_log_count() {
    local pattern=$1 count=$2 deadline
    deadline=$(hang_deadline)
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

# Waits until the program's clock has run MS milliseconds over the frames it
# shows (at least two frames).
wait_program_ms() {
    local ms=$1 start line deadline
    deadline=$(hang_deadline)
    wait_frames 2
    start=$(last_frame_line)
    start=${start#* }
    while :; do
        line=$(last_frame_line)
        [ $((${line#* } - start)) -ge "$ms" ] && break
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while waiting for its clock"
        [ "$SECONDS" -lt "$deadline" ] || fail "the program's clock did not run ${ms} ms"
        sleep 0.02
    done
}

# Gives WINDOW the keyboard focus; the key helpers below type into the
# focused window. SDL takes a focus change as its own 200 ms after the X
# server reports it (to let focus flicker settle) and drops key events until
# then, so the focus is given and then 300 ms of the program's clock go by.
focus() {
    xdotool windowfocus --sync "$1"
    wait_program_ms 300
}

key_down() {
    xdotool keydown "$1"
}

key_up() {
    xdotool keyup "$1"
}

# Holds KEY for FRAMES frames (default 3) and lets it go; returns once two
# more frames have seen it up. The frame loop reads the key state once a
# frame, and a key that goes down and up between two frames is never seen:
# with the wait of wait_frames, at least FRAMES - 1 frames see it down.
tap_key() {
    local key=$1 frames=${2:-3}
    key_down "$key"
    wait_frames "$frames"
    key_up "$key"
    wait_frames 2
}

# F1 in the frame loop: the window goes and comes back in the other mode. F1
# is held until the second frame after the press has been shown: by then a
# frame has seen it (the second is the new window's when the first one acted
# on it). With no key auto-repeat, holding it on into the new window presses
# nothing there. A new window that shows no frame ends the wait only at the
# hang limit; F1 is let go then, and the caller's checks say what went wrong.
switch_mode() {
    local target deadline
    deadline=$(hang_deadline)
    key_down F1
    target=$(($(last_frame) + 2))
    while [ "$(last_frame)" -lt "$target" ] && [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || break
        sleep 0.005
    done
    key_up F1
}

# Holds KEY for at least FRAMES frames and until the program's clock has run
# MS milliseconds (default 0) from the first frame drawn after the press:
# movement goes by the program's clock, so a walk of a given length needs a
# given time of it, however many frames that takes.
hold_key() {
    local key=$1 frames=$2 ms=${3:-0} start line deadline
    deadline=$(hang_deadline)
    key_down "$key"
    wait_frames 2
    start=$(last_frame_line)
    start=${start#* }
    wait_frames "$frames"
    while :; do
        line=$(last_frame_line)
        [ $((${line#* } - start)) -ge "$ms" ] && break
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while $key was held"
        [ "$SECONDS" -lt "$deadline" ] || fail "the program's clock did not run ${ms} ms"
        sleep 0.02
    done
    key_up "$key"
    wait_frames 2
}

# Keys to a window without a frame loop (the start dialog, the key help):
# each is pressed and released at once, in turn.
dialog_key() {
    local window=$1 key
    shift
    xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool key "$key"
    done
}

# Escape in the frame loop ends the program: waits for the end and sets
# EXIT_CODE.
quit_with_escape() {
    focus "$window"
    key_down Escape
    wait_exit
    key_up Escape
}

# Mouse look by exactly DX, DY pixels (right and down positive), by relative
# device motion only, then waits for three frames at the new view. The pieces
# of motion and their timing are up to varno-e2e-device-move, which never
# moves while the program may be about to put the pointer back on the anchor.
turn() {
    "$(tool varno-e2e-device-move)" turn "$ANCHOR_X" "$ANCHOR_Y" "$1" "$2" "$HANG" \
        || fail "could not turn by $1, $2"
    wait_frames 3
}

# A mouse button at the view's centre, once the pointer rests there: 1 left,
# 3 right. Clicks go through the message queue, not the frame loop, so they
# need no frames; what they change shows in the frames after.
click_centre() {
    expect_pointer_at_anchor "before the click"
    xdotool click "$1"
}

# Fails, saying WHAT, unless the pointer comes to rest on the view's centre.
expect_pointer_at_anchor() {
    "$(tool varno-e2e-device-move)" wait "$ANCHOR_X" "$ANCHOR_Y" "$HANG" \
        || fail "$1: the pointer is at $(pointer_position), not at the view's centre $ANCHOR_X,$ANCHOR_Y"
}

# Waits until WINDOW has the keyboard focus, or fails with FAILURE and the
# window that has it.
wait_focus() {
    local deadline
    deadline=$(hang_deadline)
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$2 (window $(xdotool getwindowfocus) has it)"
        sleep 0.05
    done
}

# From the start pose (looking along +z, so -x is to the right) the middle of
# the beam of the wall lamp at x 3.9 on the front wall lies 0.142 rad to the
# right and 0.3 units of view-point height below: the mouse goes 142 pixels
# right and 150 down, and mouse look puts the pointer back at the view's
# centre. A left click there switches the lamp: the beam goes out. Leaves the
# shots lamp-lit and lamp-switched.
switch_wall_lamp() {
    local lit switched
    turn 142 150
    [ "$(pointer_position)" = "$ANCHOR_X,$ANCHOR_Y" ] || fail "the pointer stayed at $(pointer_position)"
    shot lamp-lit
    lit=$(area_brightness "$WORK/lamp-lit.png" 40x40+300+220)
    click_centre 1
    wait_frames 3
    shot lamp-switched
    switched=$(area_brightness "$WORK/lamp-switched.png" 40x40+300+220)
    echo "brightness at the centre: lit $lit, after a left click $switched"
    [ "$switched" -lt $((lit - 20)) ] || fail "the left click at the view's centre did not switch the lamp"
}

# Another program's window (xmessage) at GEOMETRY, WxH+X+Y; sets `other` to
# its id once it shows. It ends with the display.
start_other_window() {
    local deadline
    xmessage -geometry "$1" "another program" &
    OTHER_PID=$!
    other=""
    deadline=$(hang_deadline)
    until [ -n "$other" ]; do
        other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1 || true)
        kill -0 "$OTHER_PID" 2>/dev/null || fail "the other window's program ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "the other window did not show"
        sleep 0.05
    done
}

pointer_position() {
    xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1,\2/p'
}

# Moves the pointer to the screen point X, Y by device motion, as a hand on
# the mouse does (a warp, as `xdotool mousemove` makes, is no motion of any
# device, and the program's pointer reading may not see it). Pointer
# acceleration may carry a piece of motion past the point: what is left is
# sent again until the pointer stands on it. Only for moments when the
# program does not hold the pointer (a box is up, say).
move_pointer_by_hand() {
    local x=$1 y=$2 at deadline
    deadline=$(hang_deadline)
    while :; do
        at=$(pointer_position)
        [ "$at" = "$x,$y" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "the pointer did not reach $x,$y (it is at $at)"
        xdotool mousemove_relative --sync -- $((x - ${at%,*})) $((y - ${at#*,})) 2>/dev/null ||
            xdotool mousemove_relative -- $((x - ${at%,*})) $((y - ${at#*,}))
    done
}

# $WORK/NAME.png: the rectangle WxH+X+Y of the screen (default SHOT_REGION).
# SHOTS=folder keeps a copy of every shot there.
shot() {
    import -window root -crop "${2:-$SHOT_REGION}" +repage "$WORK/$1.png"
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        cp "$WORK/$1.png" "$SHOTS/$1.png"
    fi
}

# The whole screen into a file (path given).
screenshot() {
    import -window root "$1"
}

# Number of pixels that differ by more than FUZZ (default 10%) between the
# shots A and B (names in $WORK) inside the rectangle REGION (default: all).
changed_pixels() {
    local a=$WORK/$1.png b=$WORK/$2.png region=${3:-} fuzz=${4:-10%}
    if [ -n "$region" ]; then
        compare -metric AE -fuzz "$fuzz" -extract "$region" "$a" "$b" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true
    else
        compare -metric AE -fuzz "$fuzz" "$a" "$b" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true
    fi
}

# Mean brightness (0..255) of the rectangle WxH+X+Y of an image.
area_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:round(255*mean)]' info:
}

# Number of clearly blue pixels inside the rectangle WxH+X+Y of an image.
blue_pixels() {
    convert "$1" -crop "$2" +repage -fx '(b>0.6 && r<0.3 && g<0.3) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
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
    local w deadline
    deadline=$(hang_deadline)
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended before its start dialog"
        w=$(xdotool search --onlyvisible --pid "$VARNO_PID" 2>/dev/null | head -1 || true)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        sleep 0.05
    done
    fail "no start dialog within ${HANG}s"
}

# Starts the program (arguments as for start_varno) on the display started
# before and takes the start dialog's defaults with the pointer on the view's
# centre-to-be, so that mouse look leaves the walker at the start pose. Sets
# `window` once the frame loop runs and has shown a few frames.
start_walkthrough() {
    start_varno "$@"
    local dialog
    dialog=$(wait_start_dialog)
    xdotool mousemove --sync "$ANCHOR_X" "$ANCHOR_Y"
    dialog_key "$dialog" Return
    window=$(wait_frame_loop)
    focus "$window"
    wait_frames 3
}
