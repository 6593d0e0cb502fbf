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
# From the last frame before the clicks until the track asked for last
# sounds, the test samples the frame count and the CPU time of the program's
# sound loader ("varno sound" threads, /proc). Between two samples with no new
# frame the loader never did a third of the work it did over the whole run:
# a channel that waits for the track it cancelled stops the frame loop while
# the loader reads all of that track, about half the run's work, however
# loaded the machine; a frame loop that goes on stops only for the clicks'
# selection passes, while the loader does a sliver of its work. Once the last
# track sounds, the output holds no sample of another. Last, Escape right
# after a click that starts a track ends the program before the loader has
# done half the work of the track: it is given up when the frame loop ends,
# and neither the window's teardown nor the program's end waits for it.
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

# The longest gap between two frames shown from frame FIRST to frame LAST,
# in ms of the program's clock.
longest_gap() {
    awk -v first="$1" -v last="$2" '$1 == "frame" && NF == 3 && $2 >= first && $2 <= last {
                                       if (n++) { d = $3 - previous; if (d > longest) longest = d }
                                       previous = $3 }
                                   END { print longest + 0 }' "$WORK/varno.err"
}

audio_size() {
    local size
    size=$(stat -c %s "$AUDIO" 2>/dev/null || echo 0)
    echo $((size / 4 * 4))
}

# The CPU time in clock ticks that the program's sound loader threads have
# used, over every such thread seen so far (one that has ended keeps the
# ticks it was last seen with), into LOADER_TICKS.
declare -A TICKS_OF=()
LOADER_TICKS=0
sample_loader() {
    local task name stat tid fields
    for task in /proc/"$VARNO_PID"/task/*; do
        { read -r name <"$task/comm" && read -r stat <"$task/stat"; } 2>/dev/null || continue
        [ "$name" = "varno sound" ] || continue
        # After the name in parentheses: state, then utime and stime as the
        # 12th and 13th fields.
        read -r -a fields <<<"${stat##*) }"
        TICKS_OF[${task##*/}]=$((fields[11] + fields[12]))
    done
    LOADER_TICKS=0
    for tid in "${!TICKS_OF[@]}"; do
        LOADER_TICKS=$((LOADER_TICKS + TICKS_OF[$tid]))
    done
}

# Until $WORK/samples.stop exists, appends "frame ticks" to $WORK/samples
# every few hundredths of a second: the frames the program has shown and
# the loader's ticks. Bash builtins only but for the pause: a sample does
# not wait for processes to start on a loaded machine. The frame count comes
# from the program's frame lines as they are written.
sampler() {
    local log line partial="" frame=0
    exec {log}<"$WORK/varno.err"
    # Also ends with the program, or with the test's folder when it failed.
    until [ -e "$WORK/samples.stop" ] || ! [ -d /proc/"$VARNO_PID" ] || ! [ -d "$WORK" ]; do
        while IFS= read -r -u "$log" line; do
            line=$partial$line
            partial=""
            [[ $line =~ ^frame\ ([0-9]+)\ [0-9]+$ ]] && frame=${BASH_REMATCH[1]}
        done
        # A line still being written is kept for the next round.
        partial=$partial$line
        sample_loader
        echo "$frame $LOADER_TICKS" >>"$WORK/samples"
        sleep 0.02
    done
}

start_sampler() {
    rm -f "$WORK/samples" "$WORK/samples.stop"
    sampler &
    SAMPLER_PID=$!
    until [ -s "$WORK/samples" ]; do
        kill -0 "$SAMPLER_PID" 2>/dev/null || fail "the sampler ended"
        sleep 0.02
    done
}

stop_sampler() {
    touch "$WORK/samples.stop"
    wait "$SAMPLER_PID"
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
        [ "$SECONDS" -lt "$deadline" ] || fail "no sample of $value in the output within ${HANG}s"
        sleep 0.05
    done
}

# "samples most all": the number of samples, the most loader ticks between
# two samples with the same frame count, and the ticks over all of them.
loader_work() {
    awk 'NR == 1 { first = $2 }
         $1 != frame { frame = $1; from = $2 }
         { if ($2 - from > most) most = $2 - from; last = $2 }
         END { print NR, most + 0, last - first }' "$WORK/samples"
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
# plays TRACK; the checks of the header. Sets RUN_TICKS to the loader's ticks
# over the run.
RUN_TICKS=0
click_run() {
    local what=$1 track=$2 from line first start last gap samples most all values want
    shift 2
    want=$(track_value "$track")
    expect_pointer_at_anchor "before the clicks ($what)"
    from=$(audio_size)
    start_sampler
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
    stop_sampler
    line=$(last_frame_line)
    last=${line% *}
    gap=$(longest_gap "$first" "$last")
    read -r samples most all <<<"$(loader_work)"
    RUN_TICKS=$all
    echo "$what: track $track sounded $((${line#* } - start)) ms after frame $first; to frame $last" \
        "the longest gap $gap ms; $samples samples; the loader's ticks: $all, at most $most" \
        "between two samples without a new frame"
    [ $((3 * most)) -lt "$all" ] ||
        fail "$what: the frame loop stood still while the loader did $most of its $all ticks"
    wait_output $((SOUND_AT + 44100 * 4))
    values=$(output_values "$SOUND_AT" $((SOUND_AT + 44100 * 4)))
    echo "$what: the values in the second of output after track $track began: $values"
    [ "$values" = "$want " ] || fail "$what: after track $track ($want) began, the output held $values"
}

START_FOLDER=$FOLDER start_walkthrough SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO"

# The walker stands at (5, 1.6, -9) looking along +z; the middle of the
# stereo's front, (0.4, 1.59, -8.47), lies 1.456 radians to the right.
turn 1456 5
# A plain click and a stop first: the sound device is opened by the first
# sound, and that is not what the runs time.
click_centre 1
wait_frames 3
click_centre 3
wait_frames 3
click_run "left, left" 3 click 1 click 1
click_run "left, right, left" 1 click 1 click 3 click 1

# Escape right after a left click that starts reading track 2: the program
# ends without the loader reading the rest of the track. A channel that
# waits at exit for the load to end lets it do all of its work, most of what
# the last run's loader did (a whole track, and a sliver of the one it
# replaced). The loader works on while the frame Escape ends is drawn, which
# under heavy load can take seconds: far less than the track, but not always
# less than a third of it.
expect_pointer_at_anchor "before the click and Escape"
start_sampler
kill -STOP "$VARNO_PID"
xdotool click 1 keydown Escape
kill -CONT "$VARNO_PID"
wait_exit
xdotool keyup Escape
stop_sampler
read -r samples most all <<<"$(loader_work)"
echo "a click and Escape: exit code $EXIT_CODE; $samples samples; the loader's ticks until the end: $all"
[ "$EXIT_CODE" = 0 ] || fail "Escape after a click on the stereo: exit code $EXIT_CODE"
[ $((2 * all)) -lt "$RUN_TICKS" ] ||
    fail "the loader did $all ticks of work after a click and Escape, against $RUN_TICKS for a whole run"
echo "PASS"
