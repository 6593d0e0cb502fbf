#!/usr/bin/env bash
# The program on a desktop with a window manager (metacity), which puts the
# window below its title bar rather than at the screen's corner, and lets the
# user move it:
# - mouse look holds the pointer at the view's centre wherever the window
#   stands, also after it was moved away from the corner;
# - a click there switches the wall lamp found at the centre, and the window
#   keeps the focus: keys still walk;
# - a press on the view is the program's own: held while the mouse moves,
#   the view turns, and the pointer is back at the view's centre before the
#   button comes up;
# - a message box (a damaged clip on channel 2) answered with a mouse click
#   on its OK button turns nothing: the view after it is the view before.
# WM_TEST_SHOTS=folder keeps the screenshots.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clip_box.sh"
SHOTS=${WM_TEST_SHOTS:-}

start_xvfb
start_window_manager

# Channel 2's clip cannot be read: choosing it shows a message box.
clip_box_data
# No VARNO_MESSAGE_BOX: the box is GTK's own, on the screen.
start_walkthrough
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"

# --- the pointer at the view's centre, wherever the window stands ---
origin=$(client_origin "$window")
echo "the window manager put the view at $origin"
[ "$origin" != "0 0" ] || fail "the window manager left the view at the screen's corner: nothing to test"
follow_window "$window"
expect_pointer_at_anchor "as placed"

xdotool windowmove "$window" 500 400
deadline=$(hang_deadline)
while [ "$(client_origin "$window")" = "$origin" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window did not move"
    sleep 0.05
done
follow_window "$window"
echo "moved: the view is at $(client_origin "$window"), its centre at $ANCHOR_X,$ANCHOR_Y"
wait_frames 3
expect_pointer_at_anchor "after the move"

switch_wall_lamp
expect_pointer_at_anchor "after the click"
focused=$(xdotool getwindowfocus)
[ "$focused" = "$window" ] || fail "after the click the focus is on window $focused, not on the program's $window"

# --- mouse look under a press on the view ---
# The left button on the lamp just switched off changes nothing. Each piece
# of motion waits for the pointer back at the centre (as `turn` does).
expect_pointer_at_anchor "before the press"
shot before-drag
xdotool mousedown 1
"$(tool varno-e2e-device-move)" turn "$ANCHOR_X" "$ANCHOR_Y" 200 0 "$HANG" ||
    fail "under a press on the view mouse look did not take the pointer back:" \
        "it is at $(pointer_position), the view's centre at $ANCHOR_X,$ANCHOR_Y"
wait_frames 3
shot dragged
xdotool mouseup 1
dragged=$(changed_pixels before-drag dragged)
echo "a press on the view held while the mouse moved 200 pixels right: $dragged pixels changed"
[ "$dragged" -gt 20000 ] || fail "the view did not turn under a press on it ($dragged pixels changed)"
turn -200 0

# --- a message box answered with the mouse ---
# Back to the start pose; the walk to the remote needs the keys, so it also
# shows that the window kept the focus.
turn -142 -150
answer_clip_box_by_hand

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
