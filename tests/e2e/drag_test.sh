#!/usr/bin/env bash
# The program's window dragged by its title bar under a window manager
# (metacity, then openbox), first with the program focused, then with
# another program's window focused, where the press on the title bar brings
# the focus back. The press lands just above the view, and the hand moves in
# pieces, small and large, each of which carries the pointer over the view
# before the window manager has moved the window after it; the program draws
# frames between them. The window follows the hand: nobody else moves the
# pointer while the button is down, and the view ends offset by the sum of
# the motion. Once the button is up, mouse look holds the pointer at the
# view's centre where it is now, and the view has not turned.
source "$(dirname "$0")/lib.sh"

# The pieces of motion, "DX DY". Each goes down by more than the 3 pixels
# between the press and the view. Two drags by their sum keep the window
# inside the screen, away from its edges and from the other window, where a
# window manager would hold it.
PIECES=("15 10" "15 10" "40 25" "-10 30" "120 90" "20 5")

# "X Y" plus "DX DY".
offset() {
    local a=($1) b=($2)
    echo "$((a[0] + b[0])) $((a[1] + b[1]))"
}

# Presses the title bar of `window` 3 pixels above the middle of the view's
# top edge and drags it by the pieces; lets the button go once the window
# has followed the last piece. FOCUS is
# "focus" when the press is to bring the focus back. Says WHEN in every
# failure.
drag_title_bar() {
    local focus=$1 when=$2 start hand press piece moved want deadline at
    start=$(client_origin "$window")
    press="$((${start% *} + 320)) $((${start#* } - 3))"
    "$(tool varno-e2e-device-move)" press $press 1 || fail "$when: could not press the title bar"
    if [ "$focus" = focus ]; then
        wait_focus "$window" "$when: the press on the title bar did not give the program the focus"
        # SDL takes a focus change as its own 200 ms after the server.
        wait_program_ms 300
    fi
    hand=$press
    moved="0 0"
    for piece in "${PIECES[@]}"; do
        piece=$("$(tool varno-e2e-device-move)" by $piece) || fail "$when: could not move the pointer"
        hand=$(offset "$hand" "$piece")
        moved=$(offset "$moved" "$piece")
        # The program looks at the pointer, over the view until the window
        # manager moves the window (openbox begins to move it only at the
        # piece after the first).
        wait_frames 3
        at=$(pointer_position)
        [ "$at" = "${hand/ /,}" ] ||
            fail "$when: the program moved the pointer from ${hand/ /,} to $at while the title bar was held"
    done
    want=$(offset "$start" "$moved")
    deadline=$(hang_deadline)
    until [ "$(client_origin "$window")" = "$want" ]; do
        at=$(pointer_position)
        [ "$at" = "${hand/ /,}" ] ||
            fail "$when: the program moved the pointer from ${hand/ /,} to $at while the title bar was held"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "$when: the view did not follow the hand to $want: it is at $(client_origin "$window")"
        sleep 0.02
    done
    xdotool mouseup 1
    echo "$when: dragged by $moved, the view went from $start to $(client_origin "$window")"
    follow_window "$window"
    expect_pointer_at_anchor "$when: after the drag"
    [ "$(client_origin "$window")" = "$want" ] ||
        fail "$when: the drag by $moved took the view from $start to $(client_origin "$window"), not to $want"
}

for wm in metacity openbox; do
    start_xvfb
    start_window_manager "$wm"
    start_walkthrough
    follow_window "$window"
    expect_pointer_at_anchor "$wm: as placed"
    shot "$wm-before"

    drag_title_bar keep "$wm, the program focused"

    # Another program's window, away from everywhere the drags take ours.
    start_other_window 300x100+950+20
    # A click on its text, where the program cannot take the pointer away
    # before the press.
    read -r ox oy <<<"$(client_origin "$other")"
    "$(tool varno-e2e-device-move)" press $((ox + 150)) $((oy + 30)) 1 || fail "$wm: could not click the other window"
    xdotool mouseup 1
    wait_focus "$other" "$wm: the click did not give the other window the focus"
    wait_program_ms 300

    drag_title_bar focus "$wm, another window focused"

    shot "$wm-after"
    changed=$(changed_pixels "$wm-before" "$wm-after")
    echo "$wm: $changed pixels of the view differ after the drags"
    [ "$changed" -lt 3000 ] || fail "$wm: the drags turned the view ($changed pixels differ)"

    quit_with_escape
    [ "$EXIT_CODE" = 0 ] || fail "$wm: exit code $EXIT_CODE"
    end_display
done
echo "PASS"
