#!/usr/bin/env bash
# F1 on a 640 x 480 screen under a window manager: metacity, openbox and twm.
# The display offers the 640 x 480 mode, so each switch goes to full screen
# and back to a window without a question. metacity and openbox make the
# full-screen window cover the screen; twm knows no full screen and leaves it
# framed below its title bar, where the program must still find its view.
# Four switches in a row; after each, the program's new window is managed (in
# a frame of the window manager's other than before), on the screen (not
# minimised), in the mode it switched to, has the keyboard focus, draws new
# frames, and holds the pointer at the view's centre where the X server has
# the client area. Escape then ends it with 0. Besides, after the first switch:
# - metacity and openbox: the focus left to nobody (another X client sets it
#   to PointerRoot, then to None) is no switch away: the window stays full
#   screen, shown and drawing while the focus stays there; then it is given
#   back;
# - twm: a click aimed at the desk's top drawer slides it out.
# And after the third, in full screen under metacity and openbox, a message
# box of the program's own (a damaged clip on channel 2), answered with the
# mouse, is no switch away: the window stays full screen, gets the focus back
# and draws on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clip_box.sh"

# "X Y" of the state of WINDOW: its WM_STATE (Normal, Iconic, or none while
# the window manager does not manage it) and whether _NET_WM_STATE holds
# FULLSCREEN and HIDDEN (yes or no).
window_state() {
    local props wm_state fullscreen=no hidden=no
    props=$(xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null || true)
    wm_state=$(printf '%s\n' "$props" | sed -n 's/.*window state: *\([A-Za-z]*\).*/\1/p')
    printf '%s\n' "$props" | grep -q '_NET_WM_STATE_FULLSCREEN' && fullscreen=yes
    printf '%s\n' "$props" | grep -q '_NET_WM_STATE_HIDDEN' && hidden=yes
    echo "${wm_state:-none} $fullscreen $hidden"
}

# The program's frame-loop window, or nothing while it has none.
loop_window() {
    local w
    for w in $(xdotool search --pid "$VARNO_PID" 2>/dev/null); do
        if xdotool getwindowname "$w" 2>/dev/null |
            grep -Eqx '(ORVEL TUTORIALS|Liczba klatek na sekundę: [0-9]+)'; then
            echo "$w"
            return 0
        fi
    done
}

# Fails with WHAT and everything a reader needs to see why: the window's
# state, where the focus is, the frames shown.
fail_switch() {
    fail "$1: window ${window:-none} is in state '$(window_state "${window:-0}")'" \
        "(WM_STATE, full screen, hidden); window $(xdotool getwindowfocus 2>/dev/null) has the focus;" \
        "last frame $(last_frame)"
}

# Fails at once when the program's window has been minimised: nothing brings
# it back by itself, so waiting on would only end at the hang limit.
refuse_minimised() {
    local state
    [ -n "${window:-}" ] || return 0
    state=$(window_state "$window")
    case "$state" in
    Iconic*|*" yes") fail_switch "$1: the window was minimised" ;;
    esac
}

# The window that WINDOW stands in: the window manager's frame, or the root.
frame_of() {
    xwininfo -children -id "$1" 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}

# After switch N to MODE (full or window) from the window that stood in the
# frame FRAME: waits until the program's window is managed in that mode, in
# another frame, and has the keyboard focus, then for three new frames, and
# for the pointer to rest at the view's centre. (The new window may have the
# old one's id: the program's connection to the server is new too.)
expect_switched() {
    local n=$1 mode=$2 old_frame=$3 want deadline target state
    want="Normal no no"
    # twm knows no full screen: only the program's own view of its mode
    # changes, and the checks below are all there is to see.
    [ "$mode" = full ] && [ "$wm" != twm ] && want="Normal yes no"
    deadline=$(hang_deadline)
    window=""
    while :; do
        window=$(loop_window)
        refuse_minimised "switch $n to $mode"
        if [ -n "$window" ]; then
            state=$(window_state "$window")
            [ "$state" = "$want" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] &&
                [ "$(frame_of "$window")" != "$old_frame" ] && break
        fi
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended after switch $n"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail_switch "switch $n to $mode: no focused window in state '$want' within ${HANG}s"
        sleep 0.05
    done
    [ "$(window_size "$window")" = "640x480" ] || fail "switch $n: window size $(window_size "$window")"
    target=$(($(last_frame) + 3))
    while [ "$(last_frame)" -lt "$target" ]; do
        refuse_minimised "switch $n to $mode, waiting for frame $target"
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended after switch $n"
        [ "$SECONDS" -lt "$deadline" ] || fail_switch "switch $n to $mode: no frame $target within ${HANG}s"
        sleep 0.05
    done
    [ "$(window_state "$window")" = "$want" ] || fail_switch "switch $n to $mode: the state changed"
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || fail_switch "switch $n to $mode: the focus left"
    follow_window "$window"
    if [ "$mode" = full ] && [ "$wm" = twm ]; then
        [ "$ANCHOR_X,$ANCHOR_Y" != "320,240" ] ||
            fail_switch "switch $n: twm put the full-screen view at the screen's corner: nothing to test"
    elif [ "$mode" = full ]; then
        [ "$ANCHOR_X,$ANCHOR_Y" = "320,240" ] ||
            fail_switch "switch $n: the full-screen view is not at the screen's corner ($(client_origin "$window"))"
    fi
    expect_pointer_at_anchor "$wm: after switch $n to $mode"
    echo "$wm: switch $n to $mode: window $window, view's centre $ANCHOR_X,$ANCHOR_Y, frame $(last_frame)"
}

# Waits until the program's clock has run MS milliseconds over frames it has
# shown, failing with WHAT at once if the window is minimised meanwhile.
wait_shown_ms() {
    local ms=$1 what=$2 start line deadline
    deadline=$(hang_deadline)
    start=$(last_frame_line)
    while :; do
        refuse_minimised "$what"
        line=$(last_frame_line)
        [ "${line% *}" -ge $((${start% *} + 2)) ] && [ $((${line#* } - ${start#* })) -ge "$ms" ] && break
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended: $what"
        [ "$SECONDS" -lt "$deadline" ] || fail_switch "$what: the program's clock did not run ${ms} ms"
        sleep 0.05
    done
}

# In full screen: another X client leaves the focus to nobody, PointerRoot
# and then None, for two seconds of the program's clock each (SDL takes a
# loss of focus as its own 200 ms after the server reports it). Nobody else
# has the focus, so nobody was switched to: the window stays full screen,
# shown and drawing. Then the focus is given back to it.
leave_focus_to_nobody() {
    local to focus_tool from now
    focus_tool=$(tool varno-e2e-input-focus)
    for to in PointerRoot None; do
        from=$(last_frame)
        "$focus_tool" "$([ "$to" = PointerRoot ] && echo pointer-root || echo none)" ||
            fail "could not set the focus to $to"
        wait_shown_ms 2000 "$wm: the focus left to $to"
        now=$("$focus_tool" get)
        [ "$now" = "$to" ] || [ "$now" = "$window" ] ||
            fail_switch "$wm: the focus left to $to went to window $now"
        [ "$(window_state "$window")" = "Normal yes no" ] ||
            fail_switch "$wm: with the focus left to $to the window left full screen"
        echo "$wm: the focus left to $to: frames $from to $(last_frame), window $window full screen," \
            "the focus now on $now"
        xdotool windowfocus "$window"
        wait_focus "$window" "$wm: the focus given back from $to did not reach the program's window"
    done
}

# From the start pose, as desk_drawer_test.sh aims (see there): mouse look
# turns onto the lower half of the desk's top drawer, a left click at the
# view's centre slides the drawer out.
slide_desk_drawer() {
    local top
    turn 450 234
    shot aimed
    click_centre 1
    # A full slide is 47 steps, one a frame.
    wait_frames 60
    shot clicked
    top=$(changed_pixels aimed clicked 28x5+305+237)
    echo "$wm: a click at the view's centre changed $top pixels across the desk's top drawer"
    [ "$top" -gt 25 ] || fail "$wm: the click aimed at the desk's top drawer did not slide it ($top pixels changed)"
}

# Channel 2's clip cannot be read: choosing it shows a message box.
clip_box_data

for wm in metacity openbox twm; do
    start_xvfb 640x480
    start_window_manager "$wm"
    start_walkthrough
    follow_window "$window"
    expect_pointer_at_anchor "$wm: before the first switch"
    n=0
    for mode in full window full window; do
        n=$((n + 1))
        # Keys reach the program only once SDL has taken the window's focus
        # as its own (see `focus` in lib.sh).
        focus "$window"
        frame=$(frame_of "$window")
        switch_mode
        expect_switched "$n" "$mode" "$frame"
        case "$wm,$n" in
        twm,1) slide_desk_drawer ;;
        twm,*) ;;
        *,1) leave_focus_to_nobody ;;
        *,3)
            # The switch put the walker back at the start pose, from which
            # the walk to the remote begins.
            answer_clip_box_by_hand
            refuse_minimised "$wm: after the box in full screen"
            [ "$(window_state "$window")" = "Normal yes no" ] ||
                fail_switch "$wm: after the box in full screen: the window left full screen"
            echo "$wm: a box answered in full screen: window $window, frame $(last_frame)"
            ;;
        esac
    done
    quit_with_escape
    [ "$EXIT_CODE" = 0 ] || fail "$wm: exit code $EXIT_CODE"
    end_display
done
echo "PASS"
