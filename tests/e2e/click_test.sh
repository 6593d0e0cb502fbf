#!/usr/bin/env bash
# Clicks on the furniture. From the start pose the desk stands at the right of
# the picture; the mouse turns the view onto one of its drawers, whose front
# then lies at the view's centre, where mouse look holds the cursor. A left
# click slides the drawer out over the next frames and a right click slides it
# back. Then the desk's cupboard door is opened the same way, and after F1 (a
# new window in the other mode) it still stands open at the start pose.
# CLICK_SHOTS=folder keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

# The 640 x 480 window stands at the screen's top-left corner: its centre is
# the anchor to which mouse look returns the cursor.
ANCHOR_X=320
ANCHOR_Y=240
# Mouse look turns by one radian per 1000 pixels across, and lowers the view
# point (5 units ahead) by 2 units per 1000 pixels down.
# Turning onto the middle desk drawer (front centre 0.9, 0.59, -0.51) and the
# desk cupboard door (2.48, 0.54, -0.63) from the eye at 5, 1.6, -9:
DRAWER_TURN="450 268"
DOOR_TURN="293 303"
# The door in the start-pose picture (38 x 50 pixels from 456, 280).
DOOR_AT_START=40x52+455+279
# Around the view's centre, where a part we turned onto lies.
CENTRE=120x90+260+195

shots=${CLICK_SHOTS:-}
# The window's part of the screen only: smaller files to crop and compare.
shot() {
    import -window root -crop 640x480+0+0 +repage "$WORK/$1.png"
    [ -n "$shots" ] && mkdir -p "$shots" && cp "$WORK/$1.png" "$shots/$1.png"
    return 0
}

# Number of pixels that differ (by more than 10%) between two screenshots
# inside the rectangle WxH+X+Y.
changed_pixels() {
    compare -metric AE -fuzz 10% -extract "$3" "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 \
        | awk '{ printf "%d\n", $1 }' || true
}

# Moves the pointer away from the anchor by (dx, dy); the frame loop's mouse
# look turns the view by that much and puts the cursor back on the anchor. The
# pointer jumps there (a jump gives no pointer acceleration, which would turn
# the view further), and a one-pixel nudge forth and back makes the program
# read where the pointer stands: it watches the pointer through its motion.
nudge() {
    xdotool mousemove --sync $((ANCHOR_X + $1)) $((ANCHOR_Y + $2))
    xdotool mousemove_relative -- 1 0
    xdotool mousemove_relative -- -1 0
    local deadline=$((SECONDS + 10))
    until [ "$(xdotool getmouselocation | sed 's/ screen.*//')" = "x:$ANCHOR_X y:$ANCHOR_Y" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "mouse look did not take the cursor back"
        sleep 0.05
    done
}

# Turns by (dx, dy) in pieces that keep the pointer on the screen.
turn() {
    local dx=$1 dy=$2 x=0 y=0 pieces i
    pieces=$(((${dx#-} + 299) / 300))
    [ "$pieces" -ge $(((${dy#-} + 199) / 200)) ] || pieces=$(((${dy#-} + 199) / 200))
    [ "$pieces" -ge 1 ] || pieces=1
    for i in $(seq 1 "$pieces"); do
        nudge $((dx * i / pieces - x)) $((dy * i / pieces - y))
        x=$((dx * i / pieces))
        y=$((dy * i / pieces))
    done
    sleep 0.5 # a few frames at the new view
}

# After a click: takes a screenshot every 0.3 s, named NAME-1, NAME-2 ...,
# until the region has left the picture FROM and two screenshots in a row show
# it alike. Sets SETTLED to the last name and MOVES to the number of
# screenshots whose region differed from the one before.
settle() {
    local name=$1 region=$2 from=$3 i=1 left=0 deadline=$((SECONDS + 30))
    MOVES=0
    shot "$name-1"
    while :; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$name: the picture did not change and come to rest"
        [ "$(changed_pixels "$from" "$name-$i" "$region")" -eq 0 ] || left=1
        sleep 0.3
        shot "$name-$((i + 1))"
        if [ "$(changed_pixels "$name-$i" "$name-$((i + 1))" "$region")" -eq 0 ]; then
            if [ "$left" = 1 ]; then
                SETTLED="$name-$((i + 1))"
                return 0
            fi
        else
            MOVES=$((MOVES + 1))
        fi
        i=$((i + 1))
    done
}

start_xvfb
start_walkthrough VARNO_MESSAGE_BOX=yes
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"

shot start
deviation=$(convert "$WORK/start.png" -colorspace gray -format '%[fx:round(1000*standard_deviation)]' info:)
[ "$deviation" -gt 50 ] || fail "the start picture is flat (deviation $deviation/1000)"
sleep 0.5
shot start-again
[ "$(changed_pixels start start-again "$DOOR_AT_START")" -eq 0 ] || fail "the desk's door moves by itself"

# --- a drawer: out on the left button, back on the right ---
turn $DRAWER_TURN
shot drawer-aimed
xdotool click 1
settle drawer-out "$CENTRE" drawer-aimed
out=$(changed_pixels drawer-aimed "$SETTLED" "$CENTRE")
echo "drawer out: $out pixels changed at the centre, still moving in $MOVES screenshots"
[ "$out" -gt 80 ] || fail "the drawer did not come out ($out pixels changed)"

xdotool click 3
settle drawer-in "$CENTRE" "$SETTLED"
back=$(changed_pixels drawer-aimed "$SETTLED" "$CENTRE")
echo "drawer in: $back pixels differ from before the first click"
[ "$back" -lt $((out / 4)) ] || fail "the drawer did not go back ($back pixels differ)"

# --- the cupboard door, kept across F1 ---
turn -${DRAWER_TURN% *} -${DRAWER_TURN#* }
shot back-at-start
[ "$(changed_pixels start back-at-start "$DOOR_AT_START")" -lt 20 ] || fail "the view did not come back to the start pose"
turn $DOOR_TURN
shot door-aimed
xdotool click 1
settle door-open "$CENTRE" door-aimed
turn -${DOOR_TURN% *} -${DOOR_TURN#* }
shot door-open-at-start
opened=$(changed_pixels start door-open-at-start "$DOOR_AT_START")
echo "door open: $opened pixels of its place changed"
[ "$opened" -gt 300 ] || fail "the door did not open ($opened pixels changed)"

press "$window" F1
wait_log_count 'message box \[OPENGL\]' 1
window=$(wait_window '^Liczba klatek na sekundę: [0-9]+$' 15)
[ "$(window_size "$window")" = "640x480" ] || fail "window size after F1 $(window_size "$window")"
sleep 1
shot after-switch
kept=$(changed_pixels door-open-at-start after-switch "$DOOR_AT_START")
echo "after F1: $kept pixels of the door's place differ from the open door before it"
[ "$kept" -lt $((opened / 10)) ] || fail "the door did not keep its state across F1 ($kept pixels differ)"

press "$window" Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
