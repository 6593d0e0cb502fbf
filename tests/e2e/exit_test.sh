#!/usr/bin/env bash
# Leaving the start dialog with Escape, or with its "Wyjście" button, ends the
# program with exit code 0 before any window of its own is made.
source "$(dirname "$0")/lib.sh"
start_xvfb

# Escape.
start_varno
dialog=$(wait_start_dialog)
dialog_key "$dialog" Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "Escape in the start dialog: exit code $EXIT_CODE"
grep -q "message box" "$WORK/varno.err" && fail "a message box was shown"

# The exit button (centre at 134, 179 in dialog units).
start_varno
dialog=$(wait_start_dialog)
click_start_dialog "$dialog" 134 179
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "the exit button: exit code $EXIT_CODE"

# Neither run made a window: the display is empty again.
expect_no_window_left
echo "PASS"
