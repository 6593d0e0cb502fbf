#!/usr/bin/env bash
# Quick clicks on the stereo while its long tracks are still being read: the
# frame loop goes on while the sound loader works, and the track asked for
# last is the one that plays. The program runs on a copy of the data folder
# whose four tracks are four minutes of 16-bit stereo at 44100 Hz each (42 MB,
# as a piece of music on a CD), every sample of track k holding the value
# 0x0101 * (2k + 1), so that the sound output (SDL's disk driver) tells the
# tracks apart. Two runs of clicks, each sent at once while the program is
# held, so that it takes them with no frame between and every click comes
# while the track the click before it started is still being read:
# - left, left, after a plain left click and a right one: track 2, then
#   track 3 in its place;
# - left, right, left, while track 3 plays: track 4, silence, track 1.
# The program runs with tests/e2e/held_reads.c loaded, which holds each of
# the sound loader's reads of a track until this test lets it go, and tells
# on the program's standard error when a read is held. During the runs of
# clicks a read is let go only once the program has shown a frame after it
# was held: a frame loop that goes on while the loader works gets every read
# of a track through, one frame at a time, and the track sounds; a channel
# that waits for the loader (for the track it cancelled, or for a single
# piece of it) holds the frame loop while a read is held, no frame comes, and
# the track never sounds. Frames, not times: it holds however slow the
# frames of a loaded machine are. Once the last track sounds, the output
# holds no sample of another. Last, Escape right after a click that starts a
# track: the program's window goes while the loader's read of that track is
# held (no frame is shown after Escape), so neither the frame loop's end nor
# the window's teardown waits for the load; the reads are then let go
# freely, and the program ends having read only a piece or two of the track:
# its end gives the load up rather than wait for it.
source "$(dirname "$0")/lib.sh"
start_xvfb

FOLDER="$WORK/data"
cp -r "$DATA" "$FOLDER"
AUDIO="$WORK/audio.raw"
TRACK_SECONDS=240

# Four bytes of VALUE, little-endian, as printf escapes.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# A track of TRACK_SECONDS seconds, 16-bit stereo at 44100 Hz, every byte of
# its samples the number BYTE.
write_track() {
    local path=$1 byte bytes=$((TRACK_SECONDS * 44100 * 4))
    byte=$(printf '\\%03o' "$2")
    {
        printf "RIFF$(le32 $((36 + bytes)))WAVEfmt $(le32 16)\\x01\\x00\\x02\\x00$(le32 44100)$(le32 176400)"
        printf "\\x04\\x00\\x10\\x00data$(le32 "$bytes")"
        head -c "$bytes" /dev/zero | tr '\0' "$byte"
    } >"$path"
}

for track in 1 2 3 4; do
    write_track "$FOLDER/Tekstury/Wieza/$track.wav" $((2 * track + 1))
done
# The value of each track's samples.
track_value() {
    echo $((0x0101 * (2 * $1 + 1)))
}

audio_size() {
    local size
    size=$(stat -c %s "$AUDIO" 2>/dev/null || echo 0)
    echo $((size / 4 * 4))
}

# The gate of the held reads: a pipe that the program's reads wait on, one
# byte a read. This script keeps it open for writing, so a read waits for its
# byte rather than finding the pipe ended.
mkfifo "$WORK/gate" "$WORK/pause"
exec {GATE}<>"$WORK/gate" {PAUSE}<>"$WORK/pause"
TRACKS=$(readlink -f "$FOLDER/Tekstury/Wieza")

# Until $WORK/gate.stop exists, lets the held reads go: at once while
# $WORK/gate.free exists, else once a frame line follows the read's line in
# the program's output. Each read let go is a line of $WORK/gate.log, "PATH
# OFFSET HELD-AFTER-FRAME LET-GO-AFTER-FRAME"; the read it holds meanwhile is
# in $WORK/gate.held, "PATH OFFSET FRAME" (empty when none is). Bash
# builtins only, the pause
# too (a read that times out on a pipe nobody writes to): a shell that starts
# a process for each round lags far behind a loaded machine's frames, and
# every read of a track waits for a round.
gatekeeper() {
    local log line partial="" frame=0 held="" held_after=0
    exec {log}<"$WORK/varno.err"
    # Also ends with the program, or with the test's folder when it failed.
    until [ -e "$WORK/gate.stop" ] || ! [ -d /proc/"$VARNO_PID" ] || ! [ -d "$WORK" ]; do
        while IFS= read -r -u "$log" line; do
            line=$partial$line
            partial=""
            if [[ $line =~ ^frame\ ([0-9]+)\ [0-9]+$ ]]; then
                frame=${BASH_REMATCH[1]}
                [ -n "$held" ] && let_go
            elif [[ $line == "held read "* ]]; then
                held=${line#held read }
                held_after=$frame
                echo "$held $frame" >"$WORK/gate.held"
            fi
            [ -n "$held" ] && [ -e "$WORK/gate.free" ] && let_go
        done
        # A line still being written is kept for the next round.
        partial=$partial$line
        [ -n "$held" ] && [ -e "$WORK/gate.free" ] && let_go
        read -r -t 0.01 -u "$PAUSE" || :
    done
}

# The gatekeeper's step: lets the held read go.
let_go() {
    : >"$WORK/gate.held"
    echo "$held $held_after $frame" >>"$WORK/gate.log"
    printf x >&"$GATE"
    held=""
}

start_gatekeeper() {
    rm -f "$WORK/gate.stop"
    touch "$WORK/gate.free"
    : >"$WORK/gate.log"
    : >"$WORK/gate.held"
    gatekeeper &
    GATEKEEPER_PID=$!
}

stop_gatekeeper() {
    touch "$WORK/gate.stop"
    wait "$GATEKEEPER_PID"
}

# From now on a read is let go only after a frame.
hold_reads() {
    rm -f "$WORK/gate.free"
}

# From now on every read is let go at once.
free_reads() {
    touch "$WORK/gate.free"
}

# The lines of $WORK/gate.log so far: reads let go after this number are
# those of what follows.
reads_let_go() {
    wc -l <"$WORK/gate.log"
}

# "READS FIRST LAST": the reads of track TRACK let go after line MARK of the
# log, the frame after which the first was held and the frame after which the
# last was let go.
track_reads() {
    awk -v path="$TRACKS/$1.wav" -v mark="$2" \
        'NR > mark && $1 == path { if (!n++) first = $3; last = $4 } END { print n + 0, first + 0, last + 0 }' \
        "$WORK/gate.log"
}

# The read the loader is held in, "FILE at byte OFFSET since frame N", or ""
# when none is.
held_read() {
    local held
    held=$(cat "$WORK/gate.held" 2>/dev/null) || return 0
    [ -n "$held" ] || return 0
    set -- $held
    echo "${1##*/} at byte $2 since frame $3"
}

# For a failure's line: the read the loader is held in, if any.
held_read_text() {
    local held
    held=$(held_read)
    [ -z "$held" ] || echo "; the loader's read of $held is held, and the last frame shown is $(last_frame)"
}

# Waits until the output after byte offset FROM holds a sample of VALUE and
# sets SOUND_AT to the offset of the first such stereo frame (call it
# directly, not in $(...)).
SOUND_AT=""
wait_sound() {
    local value=$1 at=$2 size found deadline
    deadline=$(hang_deadline)
    while :; do
        size=$(audio_size)
        if [ "$size" -gt "$at" ]; then
            found=$(dd if="$AUDIO" iflag=skip_bytes,count_bytes skip="$at" count=$((size - at)) status=none |
                od -An -v -td2 -w4 | awk -v v="$value" '!at && ($1 == v || $2 == v) { at = NR } END { if (at) print at - 1 }')
            if [ -n "$found" ]; then
                SOUND_AT=$((at + found * 4))
                return 0
            fi
            at=$size
        fi
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended before a sample of $value was played"
        [ "$SECONDS" -lt "$deadline" ] || fail "no sample of $value in the output within ${HANG}s$(held_read_text)"
        sleep 0.05
    done
}

# Waits until the output reaches byte offset TO (the disk driver writes at
# about the pace of real time).
wait_output() {
    local deadline
    deadline=$(hang_deadline)
    while [ "$(audio_size)" -lt "$1" ]; do
        kill -0 "$VARNO_PID" 2>/dev/null || fail "the program ended while playing"
        [ "$SECONDS" -lt "$deadline" ] || fail "the sound output stalled at $(audio_size) bytes"
        sleep 0.1
    done
}

# The distinct sample values in the output from byte offset FROM to TO,
# silence left out.
output_values() {
    dd if="$AUDIO" iflag=skip_bytes,count_bytes skip="$1" count=$(($2 - $1)) status=none |
        od -An -v -td2 -w2 | awk '$1 != 0 { print $1 }' | sort -un | tr '\n' ' '
}

# A run of clicks at the view's centre (xdotool arguments), of which the last
# plays TRACK; the checks of the header. Sets RUN_READS to the reads of
# TRACK's whole file.
RUN_READS=0
click_run() {
    local what=$1 track=$2 from line first start mark reads held_after let_go_after values want
    shift 2
    want=$(track_value "$track")
    expect_pointer_at_anchor "before the clicks ($what)"
    from=$(audio_size)
    mark=$(reads_let_go)
    line=$(last_frame_line)
    first=${line% *}
    start=${line#* }
    # The program is held while xdotool sends the clicks, so that they are all
    # waiting when it goes on and it takes them one after the other, with no
    # frame between them, however the machine schedules xdotool.
    kill -STOP "$VARNO_PID"
    xdotool "$@"
    kill -CONT "$VARNO_PID"
    wait_sound "$want" "$from"
    line=$(last_frame_line)
    read -r reads held_after let_go_after <<<"$(track_reads "$track" "$mark")"
    RUN_READS=$reads
    echo "$what: track $track sounded $((${line#* } - start)) ms after frame $first; its file was read in" \
        "$reads pieces, each held until the program showed a frame: frames $held_after to $let_go_after" \
        "went by while it was read"
    # The track sounds only once its reads went through; a load of no held
    # read would tell nothing.
    [ "$reads" -gt 0 ] || fail "$what: track $track sounded with none of its reads held"
    wait_output $((SOUND_AT + 44100 * 4))
    values=$(output_values "$SOUND_AT" $((SOUND_AT + 44100 * 4)))
    echo "$what: the values in the second of output after track $track began: $values"
    [ "$values" = "$want " ] || fail "$what: after track $track ($want) began, the output held $values"
}

START_FOLDER=$FOLDER start_walkthrough SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" \
    LD_PRELOAD="$(tool varno-e2e-held-reads.so)" VARNO_E2E_HELD_FILES="$TRACKS/1.wav:$TRACKS/2.wav:$TRACKS/3.wav:$TRACKS/4.wav" VARNO_E2E_HELD_GATE="$WORK/gate"
start_gatekeeper

# The walker stands at (5, 1.6, -9) looking along +z; the middle of the
# stereo's front, (0.4, 1.59, -8.47), lies 1.456 radians to the right.
turn 1456 5
# A plain click and a stop first, their reads let go at once: the sound
# device is opened by the first sound, and that is not what the runs check.
click_centre 1
wait_frames 3
click_centre 3
wait_frames 3
hold_reads
click_run "left, left" 3 click 1 click 1
click_run "left, right, left" 1 click 1 click 3 click 1

# Escape while track 2 is being read. A left click starts it; once the
# loader is held in a read of it, Escape. No frame is shown after Escape, so
# the loader cannot get through the track before the window has gone: the
# window going tells that neither the frame loop's end nor the window's
# teardown waits for the load. Then every read is let go: a program that
# gives the load up at its end stops at its next piece, one that waits for it
# reads the rest of track 2.
expect_pointer_at_anchor "before the click and Escape"
mark=$(reads_let_go)
xdotool click 1
deadline=$(hang_deadline)
until [[ $(held_read) == "2.wav "* ]] || [ "$(track_reads 2 "$mark")" != "0 0 0" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no read of track 2 within ${HANG}s of a click"
    sleep 0.05
done
xdotool keydown Escape
deadline=$(hang_deadline)
while find_window . >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program's window stayed up ${HANG}s after Escape$(held_read_text)"
    sleep 0.05
done
gone=$(held_read)
gone=${gone:+held in its read of $gone}
mark=$(reads_let_go)
free_reads
wait_exit
xdotool keyup Escape
stop_gatekeeper
read -r reads held_after let_go_after <<<"$(track_reads 2 "$mark")"
echo "Escape while track 2 was read: exit code $EXIT_CODE; the window went with the loader" \
    "${gone:-about to read again}; after that it read $reads pieces of" \
    "track 2, against $RUN_READS for a whole track"
[ "$EXIT_CODE" = 0 ] || fail "Escape while track 2 was read: exit code $EXIT_CODE"
[ $((2 * reads)) -lt "$RUN_READS" ] ||
    fail "the loader read $reads pieces of track 2 after the window went at Escape, against $RUN_READS for a whole track"
echo "PASS"
