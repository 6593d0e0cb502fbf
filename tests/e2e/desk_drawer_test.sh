#!/usr/bin/env bash
# A click acts on what is under the pointer: aimed at the lower half of the
# desk's top drawer, the left button slides out the top drawer, not the one
# below it (which lies behind the same point of the screen), and the right
# button slides it back.
# DESK_SHOTS=folder keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

# From the eye at 5, 1.6, -9 (view point 5 ahead), mouse look turns by one
# radian per 1000 pixels across and lowers the view point by 2 units per
# 1000 pixels down. The desk's drawers stand one above the other, their
# fronts' centres at (0.9, y, -0.51): 0.73 for the top one, 0.59 below it.
# 231 pixels down aim at the top front's centre; 234 a little below it.
TOP_TURN="450 234"
# Bands of the screen across the two fronts, as they lie once aimed.
TOP_BAND=28x5+305+237
BELOW_BAND=28x5+305+245
SHOTS=${DESK_SHOTS:-}

start_xvfb
start_walkthrough
turn $TOP_TURN
shot aimed
click_centre 1
# A full slide is 47 steps, one a frame.
wait_frames 60
shot clicked
top=$(changed_pixels aimed clicked "$TOP_BAND")
below=$(changed_pixels aimed clicked "$BELOW_BAND")
echo "left click: $top pixels changed across the top drawer, $below across the one below"
[ "$top" -gt 25 ] || fail "the top drawer did not come out ($top pixels changed)"
[ "$below" -lt $((top / 3)) ] || fail "the drawer below moved ($below pixels changed)"

click_centre 3
wait_frames 60
shot closed
back=$(changed_pixels aimed closed "$TOP_BAND")
echo "right click: $back pixels differ from before the first click"
[ "$back" -lt $((top / 4)) ] || fail "the top drawer did not go back ($back pixels differ)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
