#!/usr/bin/env bash
# A plain change of focus under a window manager (metacity), by hand: the
# pointer goes to another program's window and clicks it, which takes the
# focus, moves about over it, then goes back and clicks the program's title
# bar, holding the button while the focus comes back. The window stays where
# it stood; once the button is up the view has not turned and mouse look holds
# the pointer at the view's centre.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_window_manager
start_walkthrough
follow_window "$window"
expect_pointer_at_anchor "before the focus change"
shot before

# Another program's window, well away from ours (the screen is 1280 x 1024).
start_other_window 300x100+800+700
read -r ox oy <<<"$(client_origin "$other")"
move_pointer_by_hand $((ox + 150)) $((oy + 30))
xdotool click 1
# A program that held the pointer without the focus would have taken it back
# before the click.
wait_focus "$other" "the click did not give the other window the focus"
# Frames go on while the pointer moves about over the other window.
move_pointer_by_hand $((ox + 60)) $((oy + 70))
wait_frames 5

# Back: a click on the middle of the program's title bar, held as a hand
# holds it: the window manager gives the focus on the press, and the program
# draws on while the button is still down. A pointer moved then would drag
# the window along.
read -r _ _ top _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')"
origin=$(client_origin "$window")
move_pointer_by_hand "$ANCHOR_X" $((ANCHOR_Y - 240 - top / 2))
held_at=$(pointer_position)
xdotool mousedown 1
wait_focus "$window" "the click on the title bar did not give the program the focus back"
wait_frames 5
[ "$(pointer_position)" = "$held_at" ] ||
    fail "the program moved the pointer from $held_at to $(pointer_position) while the title bar was held"
xdotool mouseup 1
[ "$(client_origin "$window")" = "$origin" ] ||
    fail "holding the title bar moved the window from $origin to $(client_origin "$window")"
expect_pointer_at_anchor "after the focus came back"
shot after
changed=$(changed_pixels before after)
echo "view after the focus came back: $changed pixels differ from the view before"
[ "$changed" -lt 3000 ] || fail "the change of focus turned the view ($changed pixels differ)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
