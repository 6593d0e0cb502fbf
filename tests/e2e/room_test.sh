#!/usr/bin/env bash
# The flat as the walker sees it: from the start pose the room is textured
# (many colours, no grey clear colour showing through); key M makes it clearly
# darker and a second M brings the day back; key T leaves the room textured,
# because the wall clock switches texturing on again within every frame; and
# walking forward from the start stops at the glass table's collision box,
# while beside the table the walker goes on to the window wall.
source "$(dirname "$0")/lib.sh"

VIEW=640x480+0+0

# Holds a key long enough for the frame loop, which polls the key state once
# per frame, to see it (seconds, default 0.15).
hold_key() {
    local window=$1 key=$2 seconds=${3:-0.15}
    xdotool windowfocus --sync "$window" keydown "$key"
    sleep "$seconds"
    xdotool keyup "$key"
    sleep 0.4
}

shoot() {
    screenshot "$WORK/full.png"
    convert "$WORK/full.png" -crop "$VIEW" +repage "$WORK/$1.png"
}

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

# Pixels that differ by more than 10 % between two screenshots.
changed_pixels() {
    compare -metric AE -fuzz 10% "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true
}

start_xvfb
# The start pose: eye (5, 1.6, -9) looking toward the window wall.
start_walkthrough

shoot day
day_colours=$(colours day)
day_clear=$(clear_pixels day)
day_light=$(brightness day)
echo "start pose by day: $day_colours colours, $day_clear clear-colour pixels, brightness $day_light/1000"
[ "$day_colours" -gt 2000 ] || fail "the start view has only $day_colours colours"
[ "$day_clear" -lt 3072 ] || fail "$day_clear pixels of the grey clear colour show (1 % is 3072)"

# Key T switches texturing off, but the wall clock switches it on again in
# the same frame, so from the next frame on the room is textured as before.
hold_key "$window" t
shoot after_t
t_changed=$(changed_pixels day after_t)
echo "after T: $t_changed pixels changed, $(colours after_t) colours"
[ "$t_changed" -lt 3072 ] || fail "key T changed $t_changed pixels: texturing did not come back"
[ "$(colours after_t)" -gt 2000 ] || fail "after T the view has only $(colours after_t) colours"

hold_key "$window" m
shoot night
night_light=$(brightness night)
echo "after M: brightness $night_light/1000, $(colours night) colours"
[ "$night_light" -lt $((day_light * 6 / 10)) ] || fail "night ($night_light) is not clearly darker than day ($day_light)"
[ "$(clear_pixels night)" -lt 3072 ] || fail "the grey clear colour shows at night"

hold_key "$window" m
shoot day_again
again_light=$(brightness day_again)
echo "after a second M: brightness $again_light/1000"
[ "$again_light" -gt $((day_light * 9 / 10)) ] || fail "the second M did not bring the day back ($again_light)"

# Walking forward along x 5 from z -9: the glass table's box (x 4..6.5,
# z -5.1..-3) stops the walker some 5 units before the window wall, from
# which it sees the window-wall opening about three times as large as from
# the start (grass through the panes). Holding W longer changes nothing.
start_green=$(green_pixels day_again)
hold_key "$window" w 2.5
shoot stopped
hold_key "$window" w 1.5
shoot still_stopped
stopped_green=$(green_pixels stopped)
still_changed=$(changed_pixels stopped still_stopped)
echo "walking into the table: grass pixels $start_green at the start, $stopped_green where the walker stopped;" \
    "$still_changed pixels changed by walking on"
[ "$(changed_pixels day_again stopped)" -gt 30000 ] || fail "W did not move the walker"
[ "$still_changed" -lt 3072 ] || fail "the walker went on past the point where it stopped ($still_changed pixels changed)"
[ "$stopped_green" -gt $((start_green * 2)) ] && [ "$stopped_green" -lt $((start_green * 4)) ] \
    || fail "the walker stopped at the wrong distance from the window wall (grass $start_green -> $stopped_green)"

# Beside the table nothing stops the walker before the window wall.
hold_key "$window" a 0.7
shoot beside
hold_key "$window" w 2.5
shoot at_wall
beside_changed=$(changed_pixels beside at_wall)
echo "beside the table: $beside_changed pixels changed by walking on, grass pixels $(green_pixels at_wall) at the wall"
[ "$beside_changed" -gt 30000 ] || fail "beside the table the walker did not go on"

press "$window" Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
