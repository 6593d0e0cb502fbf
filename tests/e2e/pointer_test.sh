#!/usr/bin/env bash
# The pointer and the view. The first view looks where the scene set-up
# points it, wherever the pointer was when Start was pressed. While another
# window has the focus the program leaves the pointer alone, and taking the
# focus back turns nothing, wherever the pointer went meanwhile.
source "$(dirname "$0")/lib.sh"
start_xvfb

# The reference: Start pressed with the pointer at the view's centre.
start_walkthrough
shot reference
quit_with_escape

# Start pressed with the pointer far off the centre.
start_varno
dialog=$(wait_start_dialog)
xdotool mousemove --sync 1100 900
dialog_key "$dialog" Return
window=$(wait_frame_loop)
focus "$window"
wait_frames 3
shot skewed
changed=$(changed_pixels reference skewed)
echo "first view with the pointer off the centre: $changed pixels differ from the reference"
[ "$changed" -lt 3000 ] || fail "the first view turned with the pointer ($changed pixels differ)"

# Another program's window takes the focus; the pointer moves over it.
xmessage -geometry 300x100+800+700 "another program" &
OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null || true; cleanup' EXIT
other=""
for _ in $(seq 1 200); do
    other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.05
done
[ -n "$other" ] || fail "the other window did not show"
focus "$other"
xdotool mousemove --sync 900 750
wait_frames 5
position=$(pointer_position)
echo "pointer while the other window has the focus: $position"
[ "$position" = "900,750" ] || fail "the program moved the pointer to $position while it had no focus"

focus "$window"
wait_frames 5
shot refocused
changed=$(changed_pixels skewed refocused)
echo "view after taking the focus back: $changed pixels differ"
[ "$changed" -lt 3000 ] || fail "taking the focus back turned the view ($changed pixels differ)"
position=$(pointer_position)
[ "$position" = "$ANCHOR_X,$ANCHOR_Y" ] || fail "mouse look did not take the pointer back ($position)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
