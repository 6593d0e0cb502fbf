#!/usr/bin/env bash
# Looking around and clicking as a person does: a mouse move turns and tilts
# the view and the pointer is put back at the view's centre; a left click at
# the centre switches off the light beam of the wall lamp found there; W walks.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_walkthrough

switch_wall_lamp

# Walking forward (at least 10 frames and 0.4 s of the program's clock, some
# 1.5 units) brings the front wall closer: the view changes well beyond what
# the flickering fire and the clock change on their own.
wait_frames 3
shot still
hold_key w 10 400
shot walked
still=$(changed_pixels lamp-switched still)
walked=$(changed_pixels still walked)
echo "changed pixels: standing $still, walking $walked"
[ "$walked" -gt $((still + 20000)) ] || fail "W did not walk"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
