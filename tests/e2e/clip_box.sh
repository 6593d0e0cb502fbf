# A message box answered with the mouse, shared by box_click_test.sh (no
# window manager) and window_manager_test.sh. Sourced after lib.sh.
#
#   clip_box_data             a copy of the data set whose clip on channel 2
#                             cannot be read; sets START_FOLDER to it
#   answer_clip_box_by_hand   from the start pose: walks to the glass table,
#                             clicks the remote twice (the set comes down,
#                             then channel 2 shows the box, which must take
#                             the keyboard focus; the second press is held
#                             until the box is up), moves the pointer
#                             to the box's OK button by device motion and
#                             clicks it; the program's window gets the focus
#                             back, and the view after the box must be the
#                             view before it, with the pointer back at its
#                             centre
# The program must run without VARNO_MESSAGE_BOX, so that the box is GTK's own.

clip_box_data() {
    cp -r "$DATA" "$WORK/data"
    printf 'not a clip' >"$WORK/data/Tekstury/Tv/1.avi"
    START_FOLDER=$WORK/data
}

# The window under the pointer as xdotool finds it (decimal id): the client
# in a window manager's frame, or 0 where none has a window manager's state.
window_under_pointer() {
    xdotool getmouselocation | sed -n 's/.*window:\([0-9]*\).*/\1/p'
}

# The root's children that are shown, from the top down, each as "id name"
# of the first named window in it (a frame holds its client). The name is
# read as the bytes the program set: xwininfo converts it by the locale, and
# with none it shows no name that holds an "ę".
stacking_order() {
    local w named
    for w in $(shown_windows); do
        printf '%s' "$((w))"
        named=$(xwininfo -tree -id "$w" | sed -n 's/.*\(0x[0-9a-f]*\) ".*/\1/p' | head -n 1)
        [ -z "$named" ] || printf ' "%s"' "$(xdotool getwindowname "$named" 2>/dev/null || true)"
        printf '; '
    done
}

answer_clip_box_by_hand() {
    local walked box bx by bw bh ok_x ok_y deadline turned
    # On along +z until the glass table's collision box stops the walker just
    # before z -5.1 (3.9 units take about a second of the program's clock).
    shot start
    hold_key w 20 3000
    shot walked
    walked=$(changed_pixels start walked)
    echo "W changed $walked pixels"
    [ "$walked" -gt 20000 ] || fail "W did not walk ($walked pixels changed)"

    # The remote, at (4.65, 0.76, -4.55) on the table: 0.539 radians right of
    # +z and steeply down. The first click brings the set down on channel 1;
    # the lift is down after 1.6 s of the program's clock.
    turn 539 3106
    click_centre 1
    wait_program_ms 1800
    wait_frames 3
    shot before-box

    # Channel 2: the clip cannot be read, and the box holds the frame loop
    # until it is answered. A hand's click lasts about a tenth of a second,
    # and the box is up before the button is: the press is held until the
    # box shows. What the button's release leaves behind must not keep the
    # box from its own clicks.
    expect_pointer_at_anchor "before the click on the remote"
    xdotool mousedown 1
    box=$(wait_window '^Error$')
    # The box takes the keyboard focus, as a box does, so that Enter would
    # answer it too.
    wait_focus "$box" "the box did not take the focus"
    xdotool mouseup 1
    read -r bx by <<<"$(client_origin "$box")"
    read -r bw bh <<<"$(xwininfo -id "$box" | awk '/^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print w, h }')"
    shot box 1280x1024+0+0
    # GTK puts the box's one button at the right end of its bottom row.
    ok_x=$((bx + bw - 45))
    ok_y=$((by + bh - 25))
    echo "the box stands at $bx,$by ($bw x $bh); its OK button is clicked at $ok_x,$ok_y"
    move_pointer_by_hand "$ok_x" "$ok_y"
    xdotool click 1
    deadline=$(hang_deadline)
    while xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable'; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the click at $ok_x,$ok_y did not answer the box $box" \
            "(the pointer is at $(pointer_position) over window $(window_under_pointer)," \
            "window $(xdotool getwindowfocus) has the focus, the box stands at $(client_origin "$box");" \
            "top-level windows from the top down: $(stacking_order))"
        sleep 0.05
    done
    # The program's window has the focus back: keys reach it again.
    wait_focus "$window" "the program's window did not get the focus back"
    wait_frames 5
    expect_pointer_at_anchor "after the box"
    shot after-box
    turned=$(changed_pixels before-box after-box)
    echo "after the box answered with the mouse: $turned pixels differ from the view before it"
    [ "$turned" -lt 3000 ] || fail "answering the box with the mouse turned the view ($turned pixels differ)"
}
