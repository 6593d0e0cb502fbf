#!/usr/bin/env bash
# A long frame never carries the walker out of the flat. The program is
# stopped for a few seconds, as a stall of the machine would stop it, and
# goes on: its next frame lasts that long.
# - A jump under way: a rising step that long would lift the eye some 25
#   units, high above the roof, where the view is sky and grass, or above the
#   sky box itself. It stops at the top of a jump, under the ceiling, and
#   every frame after the stall is looked at.
# - W held against the glass table: a step of some 15 units toward the window
#   wall, through the table, the wall and out onto the grass. The step is
#   refused whole, so the view is the one from before the stall.
source "$(dirname "$0")/lib.sh"

STALL_SECONDS=4
# Frames looked at after the stall: the jump lands within them.
JUMP_FRAMES=20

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
# Space, and the stall right after the second frame from the press, which
# surely saw it: the jump has taken one to three steps of the 13 it rises at
# 60 frames a second (5 at 30) when the frame after the stall takes its step.
# The helper does both when asked, so that no slow start of a process comes
# between; it lets Space go during the stall, so the frames looked at end
# with one landing, and it holds the program (traced) right after each
# frame's log line to read the screen, which only lengthens those frames a
# little: no frame goes by while it is not looking. It starts the program as
# its own child: a process may trace only its descendants on many systems.
VARNO_LAUNCHER=("$(tool varno-e2e-stall-watch)" "$WORK/varno.pid" "$WORK/jump" "$WORK/varno.err"
    space $((STALL_SECONDS * 1000)) "$JUMP_FRAMES" "$SHOT_REGION" "$HANG" "${SHOTS:-}" --)
start_walkthrough
kill -USR1 "$LAUNCHER_PID"
# Each of the helper's waits ends a hang by itself; it says when it is done.
until grep -qx 'done\|failed' "$WORK/jump" 2>/dev/null; do
    kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the stall helper ended: $(cat "$WORK/jump")"
    sleep 0.05
done
grep -qx 'done' "$WORK/jump" || fail "the stall with a jump: $(cat "$WORK/jump")"

jump_pressed_at=$(sed -n 's/^pressed space after frame //p' "$WORK/jump")
jump_stalled_at=$(sed -n 's/^stalled after frame //p' "$WORK/jump")
jump_longest=$(longest_frame_after "$jump_stalled_at")
# A tenth of the view: seen from inside, the sky shows only through the
# windows (some 2500 pixels at most); high above the roof it fills half the
# view (some 170000), and above the sky box, with the grey beyond it, nearly
# all of it (some 305000).
sky_limit=$((640 * 480 / 10))
read -r looked missed highest_sky highest_frame < <(awk '
    $1 == "frame" { n++; missed += $8; if (n == 1 || $4 > sky) { sky = $4; at = $2 } }
    END { print n + 0, missed + 0, sky + 0, at + 0 }' "$WORK/jump")
echo "jump: Space after frame $jump_pressed_at, stall after frame $jump_stalled_at;" \
    "frame after it $jump_longest ms;" \
    "$looked frames looked at ($missed went by unseen); most sky $highest_sky pixels, in frame $highest_frame"
[ "$looked" = "$JUMP_FRAMES" ] || fail "the stall with a jump: $(cat "$WORK/jump")"
# Every frame from the stall on is looked at, the long one first: a frame
# that went by between two looks could show the high view that neither shows.
awk -v expected=$((jump_stalled_at + 1)) '$1 == "frame" {
        for (; expected < $2; expected++) printf " %d", expected; expected = $2 + 1 }' \
    "$WORK/jump" >"$WORK/jump.unseen"
[ ! -s "$WORK/jump.unseen" ] \
    || fail "frames after the stall went by unseen:$(cat "$WORK/jump.unseen"): $(cat "$WORK/jump")"
[ "$jump_longest" -ge $((STALL_SECONDS * 1000)) ] \
    || fail "no frame as long as the stall was drawn with the jump under way (longest $jump_longest ms)"
awk -v limit="$sky_limit" '$1 == "frame" && $4 >= limit {
        printf "frame %s shows the sky above the flat: %s sky pixels, %s grass\n", $2, $4, $6; bad = 1 }
    END { exit bad }' "$WORK/jump" >"$WORK/jump.bad" \
    || fail "the jump across the stall left the flat: $(cat "$WORK/jump.bad")"

wait_frames 3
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
