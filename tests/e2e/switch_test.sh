#!/usr/bin/env bash
# F1 from an 800 x 600 window asks for full screen at 640 x 480; the display
# (Xvfb) has no such mode, the question is answered Yes, and the window comes
# back at 640 x 480 titled "ORVEL TUTORIALS". A second F1 asks again.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_title_watch
start_varno VARNO_MESSAGE_BOX=yes
dialog=$(wait_start_dialog)
click_start_dialog "$dialog" 40 65   # "800 x 600"
dialog_key "$dialog" Return
# The counter in the title shows the frame loop is running: a key pressed
# while the scene still loads goes down and up before any frame sees it.
window=$(wait_frame_loop)
[ "$(window_size "$window")" = "800x600" ] || fail "window size $(window_size "$window")"

focus "$window"
switch_mode
# The old window is gone once the question has been asked.
wait_log_count 'message box \[OPENGL\]' 1
window=$(wait_window '^(ORVEL TUTORIALS|Liczba klatek na sekundę: [0-9]+)$')
had_title "$window" "ORVEL TUTORIALS" || fail "the new window was never titled ORVEL TUTORIALS"
window=$(wait_frame_loop)
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"
[ "$(grep -c 'message box \[OPENGL\]' "$WORK/varno.err")" = 1 ] || fail "the question was not asked once"

focus "$window"
switch_mode
# The old window is gone once the question has been asked.
wait_log_count 'message box \[OPENGL\]' 2
window=$(wait_window '^(ORVEL TUTORIALS|Liczba klatek na sekundę: [0-9]+)$')
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"
[ "$(grep -c 'message box \[OPENGL\]' "$WORK/varno.err")" = 2 ] || fail "the second F1 did not ask again"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
