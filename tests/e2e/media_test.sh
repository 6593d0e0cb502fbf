#!/usr/bin/env bash
# The stereo and the television with real sound output (SDL's disk driver
# writes what the channel plays to a file) and real video decoding:
# - each left click on the stereo plays the next of its four tracks: the
#   output holds each track once, as long and as loud as its file;
# - a left click on the remote lowers the television with its lowering sound
#   (played whole, once, or twice when a slow frame keeps the lift moving past
#   its end), a second one starts channel 2: its sound plays and the screen
#   shows the clip, changing from frame to frame;
# - Escape while the clip plays ends the program with exit code 0.
# The walker aims by mouse look (one thousandth of a radian per pixel), which
# is exact, and walks only into the glass table's collision box, which stops
# him at a known place. Set MEDIA_TEST_SHOTS to a folder to keep the screenshots.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pcm_plays.sh"
start_xvfb

AUDIO="$WORK/audio.raw"
# The channel's output format: 16-bit stereo at 44100 Hz.
OUTPUT_RATE=44100

# A mouse button at the view's centre: 1 left, 3 right.
click_at_anchor() {
    click_centre "$1"
}

audio_offset() {
    stat -c %s "$AUDIO" 2>/dev/null || echo 0
}

# Waits until the output has grown by SECONDS of sound past byte offset FROM.
# The disk driver writes at about the pace of real time, a little slower
# under load, so the test waits for the output, not for the clock.
wait_output() {
    local from=$1 seconds=$2 target deadline=$(hang_deadline)
    target=$(awk -v f="$from" -v s="$seconds" -v r="$OUTPUT_RATE" 'BEGIN { printf "%d", f + s * r * 4 }')
    while [ "$(audio_offset)" -lt "$target" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the sound output stalled at $(audio_offset) bytes"
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while playing"
        sleep 0.1
    done
}

# The output between two byte offsets.
output_segment() {
    dd if="$AUDIO" iflag=skip_bytes,count_bytes skip="$1" count=$(($2 - $1)) status=none
}

# Waits until the output after byte offset FROM ends in SECONDS of silence
# after some sound.
wait_quiet() {
    local from=$1 seconds=$2 deadline=$(hang_deadline) quiet
    while :; do
        # (No output file yet before the channel's first sound.)
        quiet=$({ dd if="$AUDIO" iflag=skip_bytes skip="$from" status=none 2>/dev/null || true; } |
            pcm_trailing_quiet 2 "$OUTPUT_RATE")
        [ "$quiet" != none ] && awk -v q="$quiet" -v s="$seconds" 'BEGIN { exit !(q >= s) }' && return 0
        [ "$SECONDS" -lt "$deadline" ] || {
            [ "$quiet" = none ] && fail "no sound in the output in ${HANG}s"
            fail "the sound output did not fall quiet"
        }
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while playing"
        sleep 0.2
    done
}

# Compares the sound in the output between byte offsets FROM and TO with the
# WAV file it should hold (expect_plays): one play, or up to MOST when the
# sound may start again before it ends. A segment ends in quiet, so every
# play in it is whole.
expect_sound() {
    local what=$1 file=$2 from=$3 to=$4 most=${5:-1}
    expect_plays "$what" "$file" "$OUTPUT_RATE" "$most" < <(output_segment "$from" "$to")
}

SHOTS=${MEDIA_TEST_SHOTS:-}
# The whole screen: the comparisons crop their own regions.
SHOT_REGION=1280x1024+0+0

start_walkthrough SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" VARNO_MESSAGE_BOX=ok
[ "$(window_size "$window")" = "640x480" ] || fail "window size $(window_size "$window")"

# The walker stands at (5, 1.6, -9) looking along +z. The middle of the
# stereo's front, (0.4, 1.59, -8.47), lies 1.456 radians to the right.
turn 1456 5
shot stereo
offsets=()
for track in 1 2 3 4; do
    offsets+=("$(audio_offset)")
    click_at_anchor 1
    # Each track to its end and a little silence after it. The channel reads
    # and converts a file on a thread of its own before it plays, which takes
    # a while on a busy machine: the output is waited for, not counted.
    wait_quiet "${offsets[$((track - 1))]}" 0.5
done
offsets+=("$(audio_offset)")
[ "${offsets[4]}" -gt 0 ] || fail "the stereo wrote no sound output"
for track in 1 2 3 4; do
    expect_sound "track $track" "$DATA/Tekstury/Wieza/$track.wav" "${offsets[$((track - 1))]}" "${offsets[$track]}"
done

# Back to +z and on until the glass table stops the walker, just before
# z -5.1 at x 5.
turn -1456 -5
# 3.9 units take about a second of the program's clock; 3 s are plenty. A
# step that would cross the table's box, however long its frame, is refused.
hold_key w 20 3000
wait_frames 2

# The television's screen, (4.0, 1.343, -9.0) when the set is down, seen
# from there: 2.889 radians to the right, 0.16 below the horizon. The set is
# still hidden above the ceiling.
turn 2889 161
shot hidden

# The remote, at (4.65, 0.76, -4.55) on the table: 0.539 radians right of
# +z and steeply down.
turn -2350 2945
shot remote
from=$(audio_offset)
click_at_anchor 1 # channel 1: the set comes down with its lowering sound
# The lift is down after 1.6 s of the program's clock. The lift starts its
# sound on every frame while it moves (refused while the sound plays): the
# sound lasts as long, so when a slow frame keeps the lift moving past the
# sound's end, it starts once more, in the frame that ends the move. Each of
# the two plays is then judged on its own. Channel 2 is chosen once the lift
# is down and the channel is quiet.
wait_program_ms 1800
wait_quiet "$from" 0.3
lowered=$(audio_offset)
click_at_anchor 1 # channel 2: the first clip and its sound
wait_quiet "$lowered" 0.3
started=$(audio_offset)
expect_sound "lowering" "$DATA/Tekstury/Tv/down.wav" "$from" "$lowered" 2
expect_sound "channel 2" "$DATA/Tekstury/Tv/1.wav" "$lowered" "$started"

# Back to the television: its screen now fills the middle of the view and
# plays the clip.
turn 2350 -2945
# The screen spans about 154 x 115 pixels around (320, 240).
screen=120x90+260+195
shot playing1
lowered_change=$(changed_pixels hidden playing1 "$screen" 6%)
echo "screen region: $lowered_change of 10800 pixels differ from the hidden set"
[ "$lowered_change" -gt 8000 ] || fail "the television did not come down ($lowered_change pixels changed)"
# Three new pictures in a row; the clip changes its picture every few frames.
for n in 2 3 4; do
    deadline=$(hang_deadline)
    while :; do
        wait_frames 3
        shot "playing$n"
        change=$(changed_pixels "playing$((n - 1))" "playing$n" "$screen" 6%)
        [ "$change" -gt 100 ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "the screen did not change after shot $((n - 1))"
    done
    echo "screen region: $change pixels changed from shot $((n - 1)) to $n"
done

# Escape while the clip plays: the clip is closed and the program ends.
quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "Escape while a clip plays: exit code $EXIT_CODE"
grep -q "message box" "$WORK/varno.err" && fail "a message box was shown: $(grep 'message box' "$WORK/varno.err")"
echo "PASS"
