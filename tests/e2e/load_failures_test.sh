#!/usr/bin/env bash
# Every data file that fails to load says so on standard error, once, with
# the path the program opened and what is wrong; the message boxes stay as
# they were. The program runs once on a copy of the data folder with one file
# of each kind damaged or gone:
# - a BMP texture whose header claims 20000 pixels across (the picture above
#   the sofa): too large, and the reader's box;
# - a JPEG texture cut to nothing (the wall clock's face): empty, and the box
#   "Error loading jpg file.";
# - the particle texture, a TGA file, cut short: no box, the fire burns as
#   points;
# - the still picture of the television's channel 1, a BMP file, deleted: no
#   box, the set stays untextured;
# - the stereo's first track, a WAV file, holding text: played on a click,
#   no box, the default sound plays;
# - the television's first clip, an AVI file, holding text: opened by the
#   remote's second click (channel 2), and the box "Failed To Open The AVI
#   Stream";
# - the television's second clip, a pipe that nothing writes to: opened by
#   the remote's third click (channel 3) without waiting for a writer, so
#   that the frame loop goes on; named as no file, and the same box.
# The walker aims by mouse look and walks to the glass table as the media
# test does.
source "$(dirname "$0")/lib.sh"
start_xvfb

FOLDER="$WORK/data"
cp -r "$DATA" "$FOLDER"
# 20000 (0x4E20) as the width of the info header, at byte 18.
printf '\x20\x4e\x00\x00' | dd of="$FOLDER/Tekstury/1obraz.bmp" bs=1 seek=18 conv=notrunc status=none
: >"$FOLDER/Tekstury/1clock.jpg"
truncate -s 1000 "$FOLDER/particle2.tga"
rm "$FOLDER/Tekstury/Tv/1tv_07.bmp"
echo "not a sound" >"$FOLDER/Tekstury/Wieza/1.wav"
echo "not a clip" >"$FOLDER/Tekstury/Tv/1.avi"
rm "$FOLDER/Tekstury/Tv/2.avi"
mkfifo "$FOLDER/Tekstury/Tv/2.avi"

# The lines, in the words the readers use for these files. The TGA file
# keeps its 18-byte header and 982 of the 64 x 64 x 4 bytes of its pixels.
BMP_LINE="varno: Tekstury/1obraz.bmp: too large (20000 x 256 pixels)"
JPEG_LINE="varno: Tekstury/1clock.jpg: empty"
TGA_LINE="varno: particle2.tga: not a TGA picture varno can read (its pixels are cut short: 982 of 16384 bytes)"
STILL_LINE="varno: Tekstury/Tv/1tv_07.bmp: missing"
WAV_LINE="varno: Tekstury/Wieza/1.wav: not a WAV sound varno can read (Could not find RIFF or WAVE identifiers (not a Waveform file))"
AVI_LINE="varno: Tekstury/Tv/1.avi: not an AVI clip varno can read (Invalid data found when processing input)"
PIPE_LINE="varno: Tekstury/Tv/2.avi: cannot be read (not a file)"

# The program's lines that name a failed load.
failure_lines() {
    grep '^varno: ' "$WORK/varno.err" || true
}

# Waits until LINE has been written.
wait_line() {
    local line=$1 deadline
    deadline=$(hang_deadline)
    until grep -qxF -- "$line" "$WORK/varno.err"; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended before it wrote '$line'"
        [ "$SECONDS" -lt "$deadline" ] || fail "no line '$line'; the lines: $(failure_lines)"
        sleep 0.05
    done
}

START_FOLDER=$FOLDER start_walkthrough VARNO_MESSAGE_BOX=ok

# Loaded with the scene, before the first frame.
for line in "$BMP_LINE" "$JPEG_LINE" "$TGA_LINE" "$STILL_LINE"; do
    grep -qxF -- "$line" "$WORK/varno.err" || fail "no line '$line' at start; the lines: $(failure_lines)"
done

# The stereo, 1.456 radians to the right of the start view: its first track.
turn 1456 5
click_centre 1
wait_line "$WAV_LINE"

# To the glass table, then the remote on it: channel 1, then channel 2,
# then channel 3.
turn -1456 -5
hold_key w 20 3000
turn 2889 161
turn -2350 2945
click_centre 1
wait_frames 3
click_centre 1
wait_line "$AVI_LINE"
wait_frames 3
# The pipe is opened in the frame loop: had the open waited for a writer,
# neither the line nor another frame would come.
click_centre 1
wait_line "$PIPE_LINE"
wait_frames 5

quit_with_escape
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

echo "lines:"
failure_lines | sed 's/^/  /'
# Each file once, and nothing else: the particle texture, loaded by each of
# the three fires, is named once too.
expected=$(printf '%s\n' "$BMP_LINE" "$JPEG_LINE" "$TGA_LINE" "$STILL_LINE" "$WAV_LINE" "$AVI_LINE" "$PIPE_LINE" | sort)
[ "$(failure_lines | sort)" = "$expected" ] || fail "the lines are not one for each damaged file:
$(failure_lines)"
# The boxes as before, in the order of the loads (the wall clock is loaded
# before the picture): the JPEG loader's, the BMP reader's and the two
# clips', and none for the TGA file, the still picture or the sound.
boxes=$(grep '^message box ' "$WORK/varno.err" || true)
expected_boxes=$(printf '%s\n' \
    "message box [ERROR]: Error loading jpg file." \
    "message box [Error]: Image file conversion error." \
    "message box [Error]: Failed To Open The AVI Stream" \
    "message box [Error]: Failed To Open The AVI Stream")
[ "$boxes" = "$expected_boxes" ] || fail "the boxes changed:
$boxes"
echo "PASS"
