#!/usr/bin/env bash
# Facing the fireplace in the living room's diagonal corner, the fire burns by
# day and by night: warm bright pixels inside the firebox's black-lined
# opening that change from frame to frame. At night the hearth top in front of
# the opening flickers through its glowing pictures; by day it stays still.
# Set FIRE_SHOTS to a folder to keep the screenshots.
source "$(dirname "$0")/lib.sh"

# The window's pixels as "r g b" lines, row by row.
pixels() {
    convert "$1" -crop "$GEOMETRY" +repage -depth 8 rgb:- | od -An -v -tu1 -w3
}

# Prints "count x y": the warm bright pixels of a flame (bright orange to
# yellow; neither the red bricks, the brown wood nor the sandstone) in the
# rectangle x0 y0 x1 y1, and their centroid.
warm_pixels() {
    pixels "$1" | awk -v W="$WIDTH" -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" '
        { i = NR - 1; x = i % W; y = int(i / W)
          if (x < x0 || x > x1 || y < y0 || y > y1) next
          r = $1; g = $2; b = $3
          if (r >= 200 && g >= 70 && g <= 215 && b <= 120 && r - b >= 120) { n++; sx += x; sy += y } }
        END { if (n) printf "%d %d %d\n", n, sx / n, sy / n; else print "0 -1 -1" }'
}

# Prints "x0 y0 x1 y1": the bounding box of the near-black pixels within reach
# of the point x y, which by day are the strips lining the firebox opening.
black_frame() {
    pixels "$1" | awk -v W="$WIDTH" -v cx="$2" -v cy="$3" '
        { i = NR - 1; x = i % W; y = int(i / W)
          if (x < cx - 160 || x > cx + 160 || y < cy - 110 || y > cy + 110) next
          if ($1 <= 40 && $2 <= 40 && $3 <= 40) {
              if (!n || x < a) a = x; if (!n || x > c) c = x
              if (!n || y < b) b = y; if (!n || y > d) d = y; n++ } }
        END { if (n) printf "%d %d %d %d\n", a, b, c, d; else print "-1 -1 -1 -1" }'
}

# Prints how many pixels of the rectangle x0 y0 x1 y1 differ between two
# screenshots by more than the threshold in some channel.
differing_pixels() {
    paste -d' ' <(pixels "$1") <(pixels "$2") | awk -v W="$WIDTH" -v x0="$3" -v y0="$4" -v x1="$5" -v y1="$6" -v t="$7" '
        function abs(v) { return v < 0 ? -v : v }
        { i = NR - 1; x = i % W; y = int(i / W)
          if (x < x0 || x > x1 || y < y0 || y > y1) next
          if (abs($1 - $4) > t || abs($2 - $5) > t || abs($3 - $6) > t) n++ }
        END { print n + 0 }'
}

keep() {
    if [ -n "${FIRE_SHOTS:-}" ]; then
        mkdir -p "$FIRE_SHOTS"
        cp "$WORK"/*.png "$FIRE_SHOTS"/
    fi
}

start_xvfb
start_walkthrough
GEOMETRY="$(window_size "$window")+0+0"
WIDTH=${GEOMETRY%%x*}
[ "$GEOMETRY" = "640x480+0+0" ] || fail "the window is $GEOMETRY, not 640 x 480"

# From the start (5, 1.6, -9), looking along +z, the firebox opening stands at
# about (1.47, 0.74, -11.03): 2.094 radians to the right, 4 units away. Mouse
# look turns exactly (a thousandth of a radian a pixel); then the view is
# brought round until the fire stands in the middle, as a person would.
turn 2094 0
for attempt in 1 2 3 4; do
    screenshot "$WORK/aim$attempt.png"
    read -r warm cx cy < <(warm_pixels "$WORK/aim$attempt.png" 0 0 639 479)
    echo "aim $attempt: $warm warm pixels around ($cx, $cy)"
    [ "$warm" -ge 50 ] || { keep; fail "no fire in view after turning towards the fireplace"; }
    offset=$((cx - 320))
    [ "${offset#-}" -le 30 ] && break
    # The view is 50 degrees high: tan(25 degrees) x 4 / 3 = 0.6218 across half the width.
    pixels=$(awk -v d="$offset" 'BEGIN { printf "%d", atan2(d / 320 * 0.6218, 1) * 1000 }')
    turn "$pixels" 0
done
[ "${offset#-}" -le 60 ] || { keep; fail "could not face the fireplace (fire at x $cx)"; }

screenshot "$WORK/day1.png"
wait_frames 2
screenshot "$WORK/day2.png"
keep
read -r warm cx cy < <(warm_pixels "$WORK/day1.png" 0 0 639 479)
echo "day: $warm warm pixels around ($cx, $cy)"
[ "$warm" -ge 200 ] || fail "no fire in view by day ($warm warm pixels)"
read -r x0 y0 x1 y1 < <(black_frame "$WORK/day1.png" "$cx" "$cy")
echo "firebox opening: ($x0, $y0) to ($x1, $y1)"
w=$((x1 - x0))
h=$((y1 - y0))
[ "$w" -ge 80 ] && [ "$w" -le 400 ] && [ "$h" -ge 40 ] && [ "$w" -gt "$h" ] \
    || fail "no black-lined opening around the fire: ($x0, $y0) to ($x1, $y1)"
read -r inside _ _ < <(warm_pixels "$WORK/day1.png" "$x0" "$y0" "$x1" "$y1")
[ "$inside" -ge $((warm * 9 / 10)) ] || fail "by day only $inside of $warm warm pixels lie inside the firebox"
flicker=$(differing_pixels "$WORK/day1.png" "$WORK/day2.png" "$x0" "$y0" "$x1" "$y1" 40)
echo "day: $flicker pixels of the firebox changed between two frames"
[ "$flicker" -ge 30 ] || fail "the fire does not move by day ($flicker pixels changed)"

# Just below the opening lies the hearth top, in front of the firebox.
hy0=$((y1 + 3))
hy1=$((y1 + 3 + h / 5))
hx0=$((x0 + w / 10))
hx1=$((x1 - w / 10))
still=$(differing_pixels "$WORK/day1.png" "$WORK/day2.png" "$hx0" "$hy0" "$hx1" "$hy1" 12)
echo "day: $still pixels of the hearth top changed"
[ "$still" -le 5 ] || fail "the hearth top changes by day ($still pixels)"
outside=$(($(differing_pixels "$WORK/day1.png" "$WORK/day2.png" 0 0 639 479 40) - flicker))
echo "day: $outside pixels changed outside the firebox"
# A turn of the view by a single pixel changes thousands; sparks that rise
# past the opening's edge change a few.
[ "$outside" -le 300 ] || fail "the view moved between two frames ($outside pixels changed outside the firebox)"

tap_key m
wait_frames 3
screenshot "$WORK/night1.png"
wait_frames 2
screenshot "$WORK/night2.png"
keep
read -r nightWarm _ _ < <(warm_pixels "$WORK/night1.png" "$x0" "$y0" "$x1" "$y1")
echo "night: $nightWarm warm pixels inside the firebox"
[ "$nightWarm" -ge 100 ] || fail "no fire in the firebox at night ($nightWarm warm pixels)"
nightFlicker=$(differing_pixels "$WORK/night1.png" "$WORK/night2.png" "$x0" "$y0" "$x1" "$y1" 40)
echo "night: $nightFlicker pixels of the firebox changed between two frames"
[ "$nightFlicker" -ge 30 ] || fail "the fire does not move at night ($nightFlicker pixels changed)"
# The hearth top shows the three glow pictures in turn, one a frame. Which
# frame a screenshot catches is up to the machine (the program goes on drawing
# while the screen is read), so screenshots are taken a varying number of
# frames apart until one shows another glow picture than the first.
glow=$(differing_pixels "$WORK/night1.png" "$WORK/night2.png" "$hx0" "$hy0" "$hx1" "$hy1" 12)
i=2
while [ "$glow" -lt 20 ] && [ "$i" -lt 30 ]; do
    i=$((i + 1))
    wait_frames $((1 + i % 3))
    screenshot "$WORK/night$i.png"
    n=$(differing_pixels "$WORK/night1.png" "$WORK/night$i.png" "$hx0" "$hy0" "$hx1" "$hy1" 12)
    [ "$n" -gt "$glow" ] && glow=$n
done
keep
echo "night: $glow pixels of the hearth top changed between frames (in $i screenshots)"
[ "$glow" -ge 20 ] || fail "the hearth top does not flicker at night ($glow pixels changed)"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
