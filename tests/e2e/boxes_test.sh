#!/usr/bin/env bash
# Key B shows the collision boxes as a blue wire frame; a second press after
# releasing the key hides them again.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_walkthrough

shot before
before=$(blue_pixels "$WORK/before.png" 640x480+0+0)
tap_key b
wait_frames 3
shot boxes
with=$(blue_pixels "$WORK/boxes.png" 640x480+0+0)
tap_key b
wait_frames 3
shot after
after=$(blue_pixels "$WORK/after.png" 640x480+0+0)
echo "blue pixels: before $before, with boxes $with, after $after"
[ "$with" -gt $((before + 500)) ] || fail "no blue boxes after B"
[ "$after" -lt $((before + 100)) ] || fail "the boxes stayed after the second B"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
