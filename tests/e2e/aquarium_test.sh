#!/usr/bin/env bash
# The aquarium on the oak bookcase, as the walker sees it by day: the reef
# shows through water and glass that do not wash it out, with the plants and
# the fish in front of it; the fish move between two shots a second apart; in
# 20 s of swimming at this renderer's frame rate no fish shows outside the
# tank; a click on the tank changes nothing but the fish.
source "$(dirname "$0")/lib.sh"

# From the pose below the tank's glass fills about x 212 to 458, y 185 to
# 312 of the 640 x 480 view. TANK lies well inside it; the other rectangles
# are the bookcase around it (the compartment's back above the rim, the
# cupboard doors below, the compartment's sides), where a fish that had left
# the tank would show.
TANK=220x110+225+195
TANK_AREA=$((220 * 110))
AROUND=("230x24+220+153" "230x20+220+322" "10x110+197+192" "8x110+462+192")

# Pixels of the rectangle REGION of shot NAME for which the fx test holds.
count_pixels() {
    convert "$WORK/$1.png" -crop "$2" +repage -fx "$3 ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:
}

# The program's clock (ms) at its last frame.
clock_now() {
    local line
    line=$(last_frame_line)
    echo "${line#* }"
}

# Waits until the program's clock has run MS milliseconds past START.
wait_clock() {
    local start=$1 ms=$2 deadline=$(hang_deadline)
    while [ $(($(clock_now) - start)) -lt "$ms" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while its clock ran"
        [ "$SECONDS" -lt "$deadline" ] || fail "the program's clock did not run ${ms} ms"
        sleep 0.05
    done
}

# Pixels that differ between shots A and B outside the whole tank (its inside
# and its glass edges, x 205 to 465, y 178 to 318, blacked out in both).
changed_outside() {
    local shot
    for shot in "$1" "$2"; do
        convert "$WORK/$shot.png" -fill black -draw 'rectangle 205,178 465,318' "$WORK/$shot-masked.png"
    done
    changed_pixels "$1-masked" "$2-masked"
}

# Fails when any rectangle around the tank differs between shots A and B.
expect_nothing_around() {
    local region changed
    for region in "${AROUND[@]}"; do
        changed=$(changed_pixels "$1" "$2" "$region")
        [ "$changed" -le 4 ] || fail "$3: $changed pixels changed in $region beside the tank"
    done
}

start_xvfb
start_walkthrough
# From the start pose, eye (5, 1.6, -9) looking along +z, 1.353 rad to the
# left looks along +x a little toward +z, at the tank's front (x 6.25, z -9.55
# to -7.55, y 1.03 to 2.03); half a second's walk back on the program's clock
# brings the whole tank into view.
turn -1353 0
hold_key s 3 500
shot day

# The reef's blue water band shows through the water and the glass, which add
# their dark pictures without whitening it; the light-green plants and the
# fish stand in front of it.
blue=$(count_pixels day "$TANK" '(b>0.7 && b>r+0.3)')
white=$(count_pixels day "$TANK" '(r>0.92 && g>0.92 && b>0.92)')
green=$(count_pixels day "$TANK" '(g>0.75 && g>r+0.15 && g>b+0.15)')
echo "tank by day: $blue blue, $white white, $green green pixels of $TANK_AREA"
[ "$blue" -gt $((TANK_AREA / 20)) ] || fail "the reef's water does not show ($blue blue pixels)"
[ "$white" -lt $((TANK_AREA / 20)) ] || fail "the water and glass wash the tank out ($white white pixels)"
[ "$green" -gt 150 ] || fail "no plants in the tank ($green green pixels)"

# A second later of the program's clock the fish have swum on.
start=$(clock_now)
wait_clock "$start" 1000
wait_frames 3
shot second
moved=$(changed_pixels day second "$TANK")
echo "fish: $moved pixels of the tank changed in a second"
[ "$moved" -gt 200 ] || fail "nothing moved in the tank in a second ($moved pixels)"
expect_nothing_around day second "a second later"

# Twenty seconds at this renderer's frame rate, looked at every two: the
# fish are still swimming, and never outside the tank.
start=$(clock_now)
for step in $(seq 1 10); do
    wait_clock "$start" $((step * 2000))
    shot "swim$step"
    expect_nothing_around day "swim$step" "after $((step * 2)) s"
done
moved=$(changed_pixels second swim10 "$TANK")
echo "after 20 s: $moved pixels of the tank changed, nothing beside it"
[ "$moved" -gt 200 ] || fail "the fish stopped ($moved pixels)"

# A click on the tank: the aquarium has no pick name, so nothing opens or
# switches; the fish take their extra step.
click_centre 1
wait_frames 3
shot clicked
outside=$(changed_outside swim10 clicked)
inside=$(changed_pixels swim10 clicked "$TANK")
echo "click on the tank: $inside pixels changed inside the tank, $outside outside it"
[ "$outside" -le 20 ] || fail "the click changed $outside pixels outside the tank"

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape: exit code $EXIT_CODE"
echo "PASS"
