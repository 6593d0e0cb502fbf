#!/usr/bin/env bash
# Key B shows the collision boxes as a blue wire frame; a second press after
# releasing the key hides them again.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_varno
dialog=$(wait_start_dialog)
press "$dialog" Return
# Keys act once the frame loop runs, which the counter in the title shows.
window=$(wait_window '^Liczba klatek na sekundę: [0-9]+$' 15)
sleep 1

screenshot "$WORK/before.png"
before=$(blue_pixels "$WORK/before.png" 640x480+0+0)
press "$window" b
sleep 1
screenshot "$WORK/boxes.png"
with=$(blue_pixels "$WORK/boxes.png" 640x480+0+0)
press "$window" b
sleep 1
screenshot "$WORK/after.png"
after=$(blue_pixels "$WORK/after.png" 640x480+0+0)
echo "blue pixels: before $before, with boxes $with, after $after"
[ "$with" -gt $((before + 500)) ] || fail "no blue boxes after B"
[ "$after" -lt $((before + 100)) ] || fail "the boxes stayed after the second B"

press "$window" Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
