#!/usr/bin/env bash
# Clicks on the furniture. From the start pose the desk stands at the right of
# the picture; the mouse turns the view onto one of its drawers, whose front
# then lies at the view's centre, where mouse look holds the cursor. A left
# click slides the drawer out over the next frames and a right click slides it
# back. Then the desk's cupboard door is opened the same way, and after F1 (a
# new window in the other mode) it still stands open at the start pose.
# CLICK_SHOTS=folder keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

# Mouse look turns by one radian per 1000 pixels across, and lowers the view
# point (5 units ahead) by 2 units per 1000 pixels down.
# Turning onto the middle desk drawer (front centre 0.9, 0.59, -0.51) and the
# desk cupboard door (2.48, 0.54, -0.63) from the eye at 5, 1.6, -9:
DRAWER_TURN="450 268"
DOOR_TURN="293 303"
# The door in the start-pose picture (38 x 50 pixels from 456, 280).
DOOR_AT_START=40x52+455+279
# Around the view's centre, where a part we turned onto lies.
CENTRE=120x90+260+195
# Frames enough for a full swing of the door (88 one-degree steps) or a full
# slide of the drawer (47 steps), one step a frame.
MOTION_FRAMES=100
SHOTS=${CLICK_SHOTS:-}

start_xvfb
start_walkthrough VARNO_MESSAGE_BOX=yes
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"

shot start
deviation=$(convert "$WORK/start.png" -colorspace gray -format '%[fx:round(1000*standard_deviation)]' info:)
[ "$deviation" -gt 50 ] || fail "the start picture is flat (deviation $deviation/1000)"
wait_frames 10
shot start-again
[ "$(changed_pixels start start-again "$DOOR_AT_START")" -eq 0 ] || fail "the desk's door moves by itself"

# --- a drawer: out on the left button, back on the right ---
turn $DRAWER_TURN
shot drawer-aimed
click_centre 1
wait_frames "$MOTION_FRAMES"
shot drawer-out
wait_frames 5
shot drawer-out-still
out=$(changed_pixels drawer-aimed drawer-out "$CENTRE")
echo "drawer out: $out pixels changed at the centre"
[ "$out" -gt 80 ] || fail "the drawer did not come out ($out pixels changed)"
[ "$(changed_pixels drawer-out drawer-out-still "$CENTRE")" -eq 0 ] || fail "the drawer still moves"

click_centre 3
wait_frames "$MOTION_FRAMES"
shot drawer-in
back=$(changed_pixels drawer-aimed drawer-in "$CENTRE")
echo "drawer in: $back pixels differ from before the first click"
[ "$back" -lt $((out / 4)) ] || fail "the drawer did not go back ($back pixels differ)"

# --- the cupboard door, kept across F1 ---
turn -${DRAWER_TURN% *} -${DRAWER_TURN#* }
shot back-at-start
[ "$(changed_pixels start back-at-start "$DOOR_AT_START")" -lt 20 ] || fail "the view did not come back to the start pose"
turn $DOOR_TURN
shot door-aimed
click_centre 1
wait_frames "$MOTION_FRAMES"
turn -${DOOR_TURN% *} -${DOOR_TURN#* }
shot door-open-at-start
opened=$(changed_pixels start door-open-at-start "$DOOR_AT_START")
echo "door open: $opened pixels of its place changed"
[ "$opened" -gt 300 ] || fail "the door did not open ($opened pixels changed)"

# F1 makes a new window in the other mode. Its picture is held against the
# closed door at the start pose and against the open door before F1, both
# taken at poses reached by exact turns: the door's place must differ from
# the closed door about as much as the open door did, and barely from it.
switch_mode
wait_log_count 'message box \[OPENGL\]' 1
window=$(wait_frame_loop)
[ "$(window_size "$window")" = "640x480" ] || fail "window size after F1 $(window_size "$window")"
focus "$window"
wait_frames 3
shot after-switch
still_open=$(changed_pixels start after-switch "$DOOR_AT_START")
kept=$(changed_pixels door-open-at-start after-switch "$DOOR_AT_START")
echo "after F1: $still_open pixels of the door's place differ from the closed door, $kept from the open door before F1"
[ "$still_open" -gt $((opened * 9 / 10)) ] || fail "the door did not keep its state across F1 ($still_open of $opened pixels open)"
[ "$kept" -lt $((opened / 10)) ] || fail "the door did not keep its state across F1 ($kept pixels differ)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
