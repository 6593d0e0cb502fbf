#!/usr/bin/env bash
# Start with the dialog untouched: a 640 x 480 window titled "VARNO" at the
# screen's corner, whose title turns into the frame counter; left and right
# clicks run the picking pass; Escape ends the program with exit code 0 and
# takes the window with it.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_varno
start_title_watch
dialog=$(wait_start_dialog)
dialog_key "$dialog" Return

window=$(wait_window '^(VARNO|Liczba klatek na sekundę: [0-9]+)$')
had_title "$window" VARNO || fail "the window was never titled VARNO"
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"
[ "$(window_position "$window")" = "0,0" ] || fail "window position $(window_position "$window")"

window=$(wait_frame_loop)
title=$(xdotool getwindowname "$window")
frames=${title##* }
[ "$frames" -gt 0 ] || fail "frame counter shows $frames"
echo "frame counter: $title"

# At the view's centre, then away from it (mouse look takes the pointer
# back, so that click may land anywhere on the way).
click_centre 1
wait_frames 3
click_centre 3
wait_frames 3
xdotool mousemove 100 400 click 1
wait_frames 3
window=$(wait_frame_loop)
focus "$window"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
expect_no_window_left
echo "PASS"
