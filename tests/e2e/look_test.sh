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
# right of the centre (320, 240) and 150 down.
device_move 462 390
sleep 0.5
[ "$(pointer_position)" = "320,240" ] || fail "the pointer stayed at $(pointer_position)"
screenshot "$WORK/lit.png"
lit=$(area_brightness "$WORK/lit.png" 40x40+300+220)

xdotool click 1
sleep 0.5
screenshot "$WORK/again.png"
switched=$(area_brightness "$WORK/again.png" 40x40+300+220)
echo "brightness at the centre: lit $lit, after a left click $switched"
[ "$switched" -lt $((lit - 20)) ] || fail "the left click did not switch the lamp"

# Walking forward brings the front wall closer: the view changes well beyond
# what the flickering fire and the clock change on their own.
screenshot "$WORK/still.png"
hold "$window" w 0.4
sleep 0.3
screenshot "$WORK/walked.png"
still=$(compare -metric AE -fuzz 10% "$WORK/again.png" "$WORK/still.png" null: 2>&1 || true)
walked=$(compare -metric AE -fuzz 10% "$WORK/still.png" "$WORK/walked.png" null: 2>&1 || true)
echo "changed pixels: standing $still, walking $walked"
[ "${walked%%.*}" -gt $((${still%%.*} + 20000)) ] || fail "W did not walk"

press "$window" Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
