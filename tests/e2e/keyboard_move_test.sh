#!/usr/bin/env bash
# The program's window moved by the window manager's keys, three steps right
# and two down, then Return: under metacity (Alt+F7, which puts the pointer
# on the frame's centre; 10 pixels a key) and openbox (its window menu,
# Alt+Space, and Move, its fourth item, whatever the language; Move leaves
# the pointer where it is; 8 pixels a key). Each key moves the window and the pointer by its step.
# Through it all the window manager holds the keyboard and the program
# draws: after each key, and again after three more frames, the view stands
# where the keys took it and the pointer where the window manager put it.
# Once Return ends the move, mouse look holds the pointer at the view's
# centre where it is now, the view still stands where the keys took it, and
# it has not turned.
source "$(dirname "$0")/lib.sh"

# The keys of the move after the one that starts it; Return ends it.
KEYS=(Right Right Right Down Down)

# "X Y" plus "DX DY".
offset() {
    local a=($1) b=($2)
    echo "$((a[0] + b[0])) $((a[1] + b[1]))"
}

# How far KEY (Right or Down) moves the window under the window manager
# `wm`.
key_step() {
    local step
    step=$([ "$wm" = metacity ] && echo 10 || echo 8)
    case "$1" in
    Right) echo "$step 0" ;;
    Down) echo "0 $step" ;;
    esac
}

# Fails, saying WHAT, unless the view stands at ORIGIN and the pointer at
# POINTER ("X Y" each).
expect_still() {
    local what=$1 origin=$2 pointer=$3 at
    at=$(client_origin "$window")
    [ "$at" = "$origin" ] || fail "$wm, $what: the view went from $origin to $at"
    at=$(pointer_position)
    [ "$at" = "${pointer/ /,}" ] || fail "$wm, $what: the pointer went from ${pointer/ /,} to $at"
}

# Presses KEY, which the window manager reads, and waits until the view
# stands at ORIGIN and the pointer at POINTER ("X Y" each); fails at once
# when either goes anywhere else than where it was or where the key takes
# it. Then the program shows three frames, each of which looks at the
# pointer, and both must still be there.
move_key() {
    local key=$1 origin=$2 pointer=$3 was_origin was_pointer at_origin at_pointer deadline
    was_origin=$(client_origin "$window")
    was_pointer=$(pointer_position)
    xdotool key "$key"
    deadline=$(hang_deadline)
    while :; do
        at_origin=$(client_origin "$window")
        at_pointer=$(pointer_position)
        [ "$at_origin" = "$origin" ] && [ "$at_pointer" = "${pointer/ /,}" ] && break
        [ "$at_origin" = "$was_origin" ] || [ "$at_origin" = "$origin" ] ||
            fail "$wm, $key: the view went from $was_origin to $at_origin, not to $origin"
        [ "$at_pointer" = "$was_pointer" ] || [ "$at_pointer" = "${pointer/ /,}" ] ||
            fail "$wm, $key: the pointer went from $was_pointer to $at_pointer, not to ${pointer/ /,}"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "$wm, $key: within ${HANG}s the view went to $at_origin (not $origin)," \
                "the pointer to $at_pointer (not ${pointer/ /,})"
        sleep 0.02
    done
    wait_frames 3
    expect_still "three frames after $key" "$origin" "$pointer"
}

# The windows shown on the screen, on one line.
shown() {
    echo $(shown_windows)
}

# Waits until the screen shows other windows than BEFORE (shown's line):
# openbox's menu is up, and openbox holds the keyboard.
wait_menu_shown() {
    local before=$1 deadline
    deadline=$(hang_deadline)
    while [ "$(shown)" = "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$wm: no window menu within ${HANG}s"
        sleep 0.02
    done
}

# Waits until the screen shows the windows BEFORE again: openbox's menu has
# gone.
wait_menu_gone() {
    local before=$1 deadline
    deadline=$(hang_deadline)
    until [ "$(shown)" = "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$wm: the window menu is still up after ${HANG}s"
        sleep 0.02
    done
}

# The centre of the window's frame on the screen, "X Y": where metacity puts
# the pointer as a move by its keys begins.
frame_centre() {
    local left right top bottom x y
    read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')"
    read -r x y <<<"$(client_origin "$window")"
    echo "$((x - left + (left + 640 + right) / 2)) $((y - top + (top + 480 + bottom) / 2))"
}

for wm in metacity openbox; do
    start_xvfb
    start_window_manager "$wm"
    start_walkthrough
    follow_window "$window"
    expect_pointer_at_anchor "$wm: as placed"
    shot "$wm-before"
    origin=$(client_origin "$window")
    pointer="$ANCHOR_X $ANCHOR_Y"
    start=$origin

    case "$wm" in
    metacity)
        pointer=$(frame_centre)
        move_key alt+F7 "$origin" "$pointer"
        ;;
    openbox)
        windows=$(shown)
        xdotool key alt+space
        wait_menu_shown "$windows"
        xdotool key Down Down Down Down Return
        wait_menu_gone "$windows"
        wait_frames 3
        expect_still "the move chosen from the window menu" "$origin" "$pointer"
        ;;
    esac
    echo "$wm: the move begins: the view at $origin, the pointer at ${pointer/ /,}"

    for key in "${KEYS[@]}"; do
        step=$(key_step "$key")
        origin=$(offset "$origin" "$step")
        pointer=$(offset "$pointer" "$step")
        move_key "$key" "$origin" "$pointer"
        echo "$wm, $key: the view at $origin, the pointer at ${pointer/ /,}"
    done

    xdotool key Return
    ANCHOR_X=$((${origin% *} + 320))
    ANCHOR_Y=$((${origin#* } + 240))
    expect_pointer_at_anchor "$wm: after the move"
    wait_frames 3
    expect_still "three frames after the move" "$origin" "$ANCHOR_X $ANCHOR_Y"
    follow_window "$window"
    shot "$wm-after"
    changed=$(changed_pixels "$wm-before" "$wm-after")
    echo "$wm: moved from $start to $origin; $changed pixels of the view differ after the move"
    [ "$changed" -lt 3000 ] || fail "$wm: the move turned the view ($changed pixels differ)"

    quit_with_escape
    [ "$EXIT_CODE" = 0 ] || fail "$wm: exit code $EXIT_CODE"
    end_display
done
echo "PASS"
