#!/usr/bin/env bash
# F1 on a 640 x 480 screen under a window manager, metacity and then openbox:
# the display offers the 640 x 480 mode, so each switch goes to real full
# screen and back to a window without a question. Four switches in a row;
# after each, the program's new window is on the screen (not minimised), in
# the mode it switched to, has the keyboard focus, draws new frames, and
# holds the pointer at the view's centre. In full screen, a message box of
# the program's own (a damaged clip on channel 2), answered with the mouse,
# is no switch away: the window stays full screen, gets the focus back and
# draws on. Escape then ends it with 0.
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

# After switch N to MODE (full or window): waits until the program's window
# is managed in that mode and has the keyboard focus, then for three new
# frames, and for the pointer to rest at the view's centre.
expect_switched() {
    local n=$1 mode=$2 want deadline target state
    [ "$mode" = full ] && want="Normal yes no" || want="Normal no no"
    deadline=$(hang_deadline)
    window=""
    while :; do
        window=$(loop_window)
        refuse_minimised "switch $n to $mode"
        if [ -n "$window" ]; then
            state=$(window_state "$window")
            [ "$state" = "$want" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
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
    [ "$mode" = window ] || [ "$ANCHOR_X,$ANCHOR_Y" = "320,240" ] ||
        fail_switch "switch $n: the full-screen view is not at the screen's corner ($(client_origin "$window"))"
    expect_pointer_at_anchor "after switch $n to $mode"
    echo "$wm: switch $n to $mode: window $window, view's centre $ANCHOR_X,$ANCHOR_Y, frame $(last_frame)"
}

# Channel 2's clip cannot be read: choosing it shows a message box.
clip_box_data

for wm in metacity openbox; do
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
        switch_mode
        expect_switched "$n" "$mode"
        if [ "$n" = 3 ]; then
            # The switch put the walker back at the start pose, from which
            # the walk to the remote begins.
            answer_clip_box_by_hand
            refuse_minimised "$wm: after the box in full screen"
            [ "$(window_state "$window")" = "Normal yes no" ] ||
                fail_switch "$wm: after the box in full screen: the window left full screen"
            echo "$wm: a box answered in full screen: window $window, frame $(last_frame)"
        fi
    done
    quit_with_escape
    [ "$EXIT_CODE" = 0 ] || fail "$wm: exit code $EXIT_CODE"
    end_display
done
echo "PASS"
