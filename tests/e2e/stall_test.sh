#!/usr/bin/env bash
# A long frame never carries the walker through furniture. With W held
# against the glass table, the program is stopped for a few seconds, as a
# stall of the machine would stop it, and goes on: its next frame lasts that
# long, a step of some 15 units toward the window wall, through the table,
# the wall and out onto the grass. The step is refused whole, so the view is
# the one from before the stall.
source "$(dirname "$0")/lib.sh"

STALL_SECONDS=4

# Pixels of the grass seen through the window panes: clearly green.
green_pixels() {
    convert "$WORK/$1.png" -fx '(g>0.35 && g>1.4*r && g>1.4*b) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

# The longest time between two frames after frame FROM, in ms of the
# program's clock.
longest_frame_after() {
    grep '^frame [0-9]* [0-9]*$' "$WORK/varno.err" |
        awk -v from="$1" '$2 > from { if (seen && $3 - last > m) m = $3 - last; last = $3; seen = 1 }
                          $2 == from { last = $3; seen = 1 }
                          END { print m + 0 }'
}

start_xvfb
start_walkthrough
shot start

# Forward along x 5 until the table's box stops the walker (3.9 units, about
# a second of the program's clock at full speed), then on against it.
hold_key w 20 3000
key_down w
wait_frames 3
shot before

# The stall, with W still down: the program does not run, so only a fixed
# time can make it long.
stalled_at=$(last_frame)
kill -STOP "$VARNO_PID"
sleep "$STALL_SECONDS"
kill -CONT "$VARNO_PID"
wait_frames 3
key_up w
wait_frames 2
shot after

longest=$(longest_frame_after "$stalled_at")
walked=$(changed_pixels start before)
changed=$(changed_pixels before after)
echo "walk to the table: $walked pixels changed; frame after the stall: $longest ms;" \
    "$changed pixels changed across it; grass pixels $(green_pixels before) before, $(green_pixels after) after"
[ "$walked" -gt 30000 ] || fail "W did not move the walker ($walked pixels changed)"
[ "$longest" -ge $((STALL_SECONDS * 1000)) ] \
    || fail "no frame as long as the stall was drawn with W down (longest $longest ms)"
# Against the table a step is refused whole, so faster frames after a slow one
# may take the walker a little closer: a fraction of the 4 units walked.
[ "$changed" -lt $((walked / 4)) ] \
    || fail "the long frame moved the walker ($changed pixels changed, $walked by the walk to the table)"
[ "$(green_pixels after)" -lt $(($(green_pixels before) * 3 / 2 + 1000)) ] \
    || fail "after the stall the walker sees grass: he went through the table and the wall"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
