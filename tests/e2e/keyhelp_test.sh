#!/usr/bin/env bash
# "Konfiguracja klawiszy" opens the key help "Opis klawiszy sterujących" with
# no owner: the start dialog behind it still takes clicks. A resolution
# chosen there while the help is open is the one Start commits once the help
# is closed with Escape.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_varno
dialog=$(wait_start_dialog)
click_start_dialog "$dialog" 152 103   # "Konfiguracja klawiszy"
help=$(wait_window '^Opis klawiszy sterujących$')
# Move the help aside so that the start dialog can be clicked.
xdotool windowmove --sync "$help" 0 0
click_start_dialog "$dialog" 40 65     # "800 x 600"
find_window '^Opis klawiszy sterujących$' >/dev/null || fail "the help closed"
dialog_key "$help" Escape
deadline=$(hang_deadline)
while find_window '^Opis klawiszy sterujących$' >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Escape did not close the help"
    sleep 0.1
done
dialog_key "$dialog" Return
window=$(wait_window '^(VARNO|Liczba klatek na sekundę: [0-9]+)$')
[ "$(window_size "$window")" = "800x600" ] || fail "window size $(window_size "$window")"
quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
