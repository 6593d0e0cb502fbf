#!/usr/bin/env bash
# Looking around and clicking as a person does: a mouse move turns and tilts
# the view and the pointer is put back at the view's centre; a left click at
# the centre switches off the light beam of the wall lamp found there; W walks.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_walkthrough

# From the start pose (looking along +z, so -x is to the right) the middle of
# the beam of the wall lamp at x 3.9 on the front wall lies 0.142 rad to the
# right and 0.3 units of view-point height below: the mouse goes 142 pixels
# right and 150 down.
turn 142 150
[ "$(pointer_position)" = "$ANCHOR_X,$ANCHOR_Y" ] || fail "the pointer stayed at $(pointer_position)"
shot lit
lit=$(area_brightness "$WORK/lit.png" 40x40+300+220)

click_centre 1
wait_frames 3
shot again
switched=$(area_brightness "$WORK/again.png" 40x40+300+220)
echo "brightness at the centre: lit $lit, after a left click $switched"
[ "$switched" -lt $((lit - 20)) ] || fail "the left click did not switch the lamp"

# Walking forward (at least 10 frames and 0.4 s of the program's clock, some
# 1.5 units) brings the front wall closer: the view changes well beyond what
# the flickering fire and the clock change on their own.
wait_frames 3
shot still
hold_key w 10 400
shot walked
still=$(changed_pixels again still)
walked=$(changed_pixels still walked)
echo "changed pixels: standing $still, walking $walked"
[ "$walked" -gt $((still + 20000)) ] || fail "W did not walk"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
