#!/usr/bin/env bash
# A key held when F1 switches the window and let go before the new window
# shows reads up in the new window: the walker does not walk on by himself.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_walkthrough VARNO_MESSAGE_BOX=yes

# Walking forward while F1 goes down; W goes up as soon as the old window is
# gone (the full-screen question comes after it), before the new one runs.
key_down w
wait_frames 3
key_down F1
wait_log_count 'message box \[OPENGL\]' 1
key_up w
key_up F1
# The old window is destroyed before the question; frames drawn after it are
# the new window's, and by then the server has seen the old one go.
wait_frames 3
window=$(wait_frame_loop)
focus "$window"
wait_frames 3
shot first
wait_frames 30
shot later
changed=$(changed_pixels first later)
echo "30 frames after the switch: $changed pixels changed"
[ "$changed" -lt 3000 ] || fail "the walker walked on with W up ($changed pixels changed)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
