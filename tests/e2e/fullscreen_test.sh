#!/usr/bin/env bash
# "1600 x 1200" and "Pełny ekran": the display (Xvfb, 1280 x 1024) refuses the
# mode and the program asks. No: "Program Will Now Close." and exit code 0
# without a window. Yes: a 1600 x 1200 window instead.
source "$(dirname "$0")/lib.sh"
start_xvfb

choose_full_screen_1600() {
    local dialog
    dialog=$(wait_start_dialog)
    click_start_dialog "$dialog" 40 125   # "1600 x 1200"
    click_start_dialog "$dialog" 140 65   # "Pełny ekran"
    press "$dialog" Return
}

start_varno VARNO_MESSAGE_BOX=no
choose_full_screen_1600
wait_exit 15
[ "$EXIT_CODE" = 0 ] || fail "declined: exit code $EXIT_CODE"
grep -q 'message box \[OPENGL\]: The Requested Fullscreen Mode Is Not Supported By' "$WORK/varno.err" \
    || fail "the question was not asked"
grep -q 'message box \[ERROR\]: Program Will Now Close.' "$WORK/varno.err" || fail "no closing message"
[ -z "$(xdotool search --onlyvisible --name . 2>/dev/null || true)" ] || fail "a window was left"

start_varno VARNO_MESSAGE_BOX=yes
choose_full_screen_1600
window=$(wait_window '^(VARNO|Liczba klatek na sekundę: [0-9]+)$' 15)
[ "$(window_size "$window")" = "1600x1200" ] || fail "window size $(window_size "$window")"
grep -q 'message box \[OPENGL\]' "$WORK/varno.err" || fail "the question was not asked"
press "$window" Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
