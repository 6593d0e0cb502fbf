#!/usr/bin/env bash
# The flat as the walker sees it: from the start pose the room is textured
# (many colours, no grey clear colour showing through); key M makes it clearly
# darker and a second M brings the day back; key T shows the room untextured
# until a second T brings the textures back; and
# walking forward from the start stops at the glass table's collision box,
# while beside the table the walker goes on to the window wall.
source "$(dirname "$0")/lib.sh"

brightness() {
    convert "$WORK/$1.png" -colorspace Gray -format '%[fx:round(mean*1000)]' info:
}

colours() {
    convert "$WORK/$1.png" -format '%k' info:
}

# Pixels of the clear colour (0.5, 0.5, 0.5): what no face covers.
clear_pixels() {
    convert "$WORK/$1.png" -fuzz 1% -fill black +opaque 'rgb(128,128,128)' -fill white -opaque 'rgb(128,128,128)' \
        -format '%[fx:round(mean*w*h)]' info:
}

# Pixels of the grass seen through the window panes: clearly green (counted
# on every second row and column, which is plenty for a ratio).
green_pixels() {
    convert "$WORK/$1.png" -sample 50% -fx '(g>0.35 && g>1.4*r && g>1.4*b) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

start_xvfb
# The start pose: eye (5, 1.6, -9) looking toward the window wall.
start_walkthrough

shot day
day_colours=$(colours day)
day_clear=$(clear_pixels day)
day_light=$(brightness day)
echo "start pose by day: $day_colours colours, $day_clear clear-colour pixels, brightness $day_light/1000"
[ "$day_colours" -gt 2000 ] || fail "the start view has only $day_colours colours"
[ "$day_clear" -lt 3072 ] || fail "$day_clear pixels of the grey clear colour show (1 % is 3072)"

# Key T switches texturing off for the whole view, and it stays off: the
# faces show their plain colours. A second T brings the textures back.
tap_key t
wait_frames 3
shot after_t
t_changed=$(changed_pixels day after_t)
echo "after T: $t_changed pixels changed, $(colours after_t) colours"
[ "$t_changed" -gt 60000 ] || fail "key T changed only $t_changed pixels: the room is still textured"
[ "$(colours after_t)" -lt $((day_colours / 4)) ] || fail "after T the view still has $(colours after_t) colours"
wait_frames 10
shot after_t_later
[ "$(changed_pixels after_t after_t_later)" -lt 3072 ] || fail "texturing came back by itself"
tap_key t
wait_frames 3
shot after_second_t
back=$(changed_pixels day after_second_t)
echo "after a second T: $back pixels differ from the start"
[ "$back" -lt 3072 ] || fail "a second T did not bring the textures back ($back pixels differ)"

tap_key m
wait_frames 3
shot night
night_light=$(brightness night)
echo "after M: brightness $night_light/1000, $(colours night) colours"
[ "$night_light" -lt $((day_light * 6 / 10)) ] || fail "night ($night_light) is not clearly darker than day ($day_light)"
[ "$(clear_pixels night)" -lt 3072 ] || fail "the grey clear colour shows at night"

tap_key m
wait_frames 3
shot day_again
again_light=$(brightness day_again)
echo "after a second M: brightness $again_light/1000"
[ "$again_light" -gt $((day_light * 9 / 10)) ] || fail "the second M did not bring the day back ($again_light)"

# Walking forward along x 5 from z -9: the glass table's box (x 4..6.5,
# z -5.1..-3) stops the walker some 5 units before the window wall, from
# which it sees the window-wall opening about three times as large as from
# the start (grass through the panes). Holding W longer changes nothing.
start_green=$(green_pixels day_again)
# The walk to the table takes about a second of the program's clock (3.75
# units a second); 3 s is well past it. A step that would cross the table's
# box, however long its frame, is refused.
hold_key w 20 3000
wait_frames 3
shot stopped
hold_key w 20 1000
wait_frames 3
shot still_stopped
stopped_green=$(green_pixels stopped)
still_changed=$(changed_pixels stopped still_stopped)
echo "walking into the table: grass pixels $start_green at the start, $stopped_green where the walker stopped;" \
    "$still_changed pixels changed by walking on"
walk_changed=$(changed_pixels day_again stopped)
[ "$walk_changed" -gt 30000 ] || fail "W did not move the walker"
# A step that would end inside the box is refused whole, and a step is as
# long as the frame took: after a slow frame the walker stops short, and
# faster frames later take him a little closer. That is a fraction of a
# unit, against the 4 units walked before.
[ "$still_changed" -lt $((walk_changed / 4)) ] \
    || fail "the walker went on past the point where it stopped ($still_changed pixels changed, $walk_changed by the walk)"
still_green=$(green_pixels still_stopped)
for green in "$stopped_green" "$still_green"; do
    [ "$green" -gt $((start_green * 2)) ] && [ "$green" -lt $((start_green * 4)) ] \
        || fail "the walker stopped at the wrong distance from the window wall (grass $start_green -> $green)"
done

# Beside the table nothing stops the walker before the window wall.
# 0.7 s of the program's clock of A: 2.6 units to the left.
hold_key a 10 700
wait_frames 3
shot beside
hold_key w 20 2500
wait_frames 3
shot at_wall
beside_changed=$(changed_pixels beside at_wall)
echo "beside the table: $beside_changed pixels changed by walking on, grass pixels $(green_pixels at_wall) at the wall"
[ "$beside_changed" -gt 30000 ] || fail "beside the table the walker did not go on"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
