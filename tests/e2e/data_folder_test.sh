#!/usr/bin/env bash
# Started outside its data folder, the program uses the data folder beside
# its executable (as the build makes it) and shows no "Error loading" boxes;
# a copy of the program with no data beside it says where it looked and
# exits non-zero, before any dialog.
source "$(dirname "$0")/lib.sh"
start_xvfb

[ -d "$(dirname "$VARNO")/data/Tekstury" ] || fail "no data folder beside $VARNO"
START_FOLDER=$WORK start_varno VARNO_MESSAGE_BOX=yes
dialog=$(wait_start_dialog)
xdotool mousemove --sync "$ANCHOR_X" "$ANCHOR_Y"
dialog_key "$dialog" Return
window=$(wait_frame_loop)
focus "$window"
wait_frames 3
if grep -q 'message box' "$WORK/varno.err"; then
    fail "message boxes were shown: $(grep -c 'message box' "$WORK/varno.err")"
fi
quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

mkdir -p "$WORK/alone"
cp "$VARNO" "$WORK/alone/varno"
status=0
(cd "$WORK" && exec env SDL_AUDIODRIVER=dummy VARNO_MESSAGE_BOX=yes "$WORK/alone/varno") \
    >"$WORK/alone.out" 2>"$WORK/alone.err" </dev/null || status=$?
[ "$status" -ne 0 ] || fail "without data the program exited with 0"
grep -q "no data folder" "$WORK/alone.err" || fail "it did not say what was missing: $(cat "$WORK/alone.err")"
grep -q "$WORK/alone/data" "$WORK/alone.err" || fail "it did not say where it looked: $(cat "$WORK/alone.err")"
! grep -q 'message box' "$WORK/alone.err" || fail "it showed message boxes"
echo "PASS"
