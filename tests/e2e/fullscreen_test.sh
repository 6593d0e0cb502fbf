#!/usr/bin/env bash
# "1600 x 1200" and "Pełny ekran": the display (Xvfb, 1280 x 1024) refuses the
# mode and the program asks. No: "Program Will Now Close." and exit code 0
# without a window. Yes: a 1600 x 1200 window instead. The display's own mode,
# 1280 x 1024, is granted without a question, and F1 leaves it for a window.
source "$(dirname "$0")/lib.sh"
start_xvfb

choose_full_screen() {
    local dialog
    dialog=$(wait_start_dialog)
    click_start_dialog "$dialog" 40 "$1"  # a resolution button
    click_start_dialog "$dialog" 140 65   # "Pełny ekran"
    dialog_key "$dialog" Return
}

start_varno VARNO_MESSAGE_BOX=no
choose_full_screen 125   # "1600 x 1200"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "declined: exit code $EXIT_CODE"
grep -q 'message box \[OPENGL\]: The Requested Fullscreen Mode Is Not Supported By' "$WORK/varno.err" \
    || fail "the question was not asked"
grep -q 'message box \[ERROR\]: Program Will Now Close.' "$WORK/varno.err" || fail "no closing message"
expect_no_window_left

start_varno VARNO_MESSAGE_BOX=yes
choose_full_screen 125   # "1600 x 1200"
window=$(wait_window '^(VARNO|Liczba klatek na sekundę: [0-9]+)$')
[ "$(window_size "$window")" = "1600x1200" ] || fail "window size $(window_size "$window")"
grep -q 'message box \[OPENGL\]' "$WORK/varno.err" || fail "the question was not asked"
focus "$window"
quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"

start_varno VARNO_MESSAGE_BOX=no
choose_full_screen 105   # "1280 x 1024"
window=$(wait_window '^(VARNO|Liczba klatek na sekundę: [0-9]+)$')
[ "$(window_size "$window")" = "1280x1024" ] || fail "full-screen size $(window_size "$window")"
grep -q 'message box' "$WORK/varno.err" && fail "a granted mode asked a question"
# Keys act once the frame loop runs, which the counter in the title shows.
window=$(wait_frame_loop)
focus "$window"
wait_frames 3
switch_mode
window=$(wait_frame_loop)
deadline=$(hang_deadline)
while [ "$(window_size "$window")" != "640x480" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "after F1: window size $(window_size "$window")"
    sleep 0.1
    window=$(wait_window '^(ORVEL TUTORIALS|Liczba klatek na sekundę: [0-9]+)$')
done
focus "$window"
quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape after leaving full screen: exit code $EXIT_CODE"
echo "PASS"
