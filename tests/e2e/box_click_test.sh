#!/usr/bin/env bash
# A message box (a clip on channel 2 that cannot be read) answered with a
# mouse click on its OK button, with no window manager: the box takes the
# focus by itself, and the pointer is left on the OK button. The first mouse
# look after it only takes the pointer back: the view does not turn.
# window_manager_test.sh answers the same box under a window manager.
# BOX_TEST_SHOTS=folder keeps the screenshots.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clip_box.sh"
SHOTS=${BOX_TEST_SHOTS:-}

start_xvfb
clip_box_data
start_walkthrough
answer_clip_box_by_hand

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
