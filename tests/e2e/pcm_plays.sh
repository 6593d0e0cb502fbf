# How the media test reads sound: plays of a sound in a stream of 16-bit
# little-endian samples, the sound in a PCM WAV of the data set, and the
# judgement of each play in the output against its file. Sourced by
# media_test.sh, and by pcm_plays_test.sh, which feeds the same functions
# streams of its own every run: on an unhurried machine every sound of the
# media test plays once, so only a fixed stream reaches the parting of plays.
# A judgement that fails calls `fail` (lib.sh's, or the caller's own).
# Every figure here is worked out, written and read by awk in the "C" locale
# (LC_ALL=C), with a decimal point whatever the caller's locale: under a
# decimal-comma one, awk would write 0.200 as "0,200" and read "0.002" as 0.

# A frame is sound when one of its samples is louder than this: the first
# and last steps of a fade and the converter's rounding stay at or below it,
# while the data set's sounds peak near 22400.
PCM_SILENCE=100

# The 16-bit stream on standard input, one frame a line, its CHANNELS samples
# as fields.
pcm_frames() {
    od -An -v -td2 -w$((2 * $1))
}

# The plays of a sound in 16-bit samples on standard input (CHANNELS per
# frame at RATE), a line each: "seconds rms peak quiet". A play runs from a
# frame of sound to its last such frame before a silence longer than GAP
# seconds, or before the input's end; its RMS is taken over that span, its
# peak is its loudest sample, and quiet is the longest silence in it, in
# seconds.
pcm_plays() {
    local channels=$1 rate=$2 gap=$3
    pcm_frames "$channels" | LC_ALL=C awk -v rate="$rate" -v channels="$channels" -v gap="$gap" -v silence="$PCM_SILENCE" '
        function finish() {
            if (playing)
                printf "%.3f %.0f %d %.4f\n", (last - first + 1) / rate, sqrt(spanSum / spanN), peak, quiet / rate
        }
        {
            m = 0
            for (i = 1; i <= channels; ++i) { a = $i < 0 ? -$i : $i; if (a > m) m = a }
            if (m > silence) {
                if (playing && NR - last - 1 > gap * rate) { finish(); playing = 0 }
                if (!playing) { playing = 1; first = NR; last = NR; sum = 0; n = 0; peak = 0; quiet = 0 }
                if (NR - last - 1 > quiet) quiet = NR - last - 1
            }
            if (playing) {
                for (i = 1; i <= channels; ++i) sum += $i * $i
                n += channels
                if (m > peak) peak = m
                if (m > silence) { last = NR; spanSum = sum; spanN = n }
            }
        }
        END { finish() }'
}

# The silence at the end of 16-bit samples on standard input (CHANNELS per
# frame at RATE), in seconds after the last frame of sound; "none" when the
# input holds no sound.
pcm_trailing_quiet() {
    local channels=$1 rate=$2
    pcm_frames "$channels" | LC_ALL=C awk -v rate="$rate" -v channels="$channels" -v silence="$PCM_SILENCE" '
        {
            ++n
            for (i = 1; i <= channels; ++i) if ($i > silence || -$i > silence) last = n
        }
        END { print (last ? (n - last) / rate : "none") }'
}

# A PCM WAV of the data set with a plain 44-byte header, as one play:
# "seconds rms peak quiet".
wav_stats() {
    local file=$1 channels rate
    channels=$(od -An -tu2 -j22 -N2 "$file" | tr -d ' ')
    rate=$(od -An -tu4 -j24 -N4 "$file" | tr -d ' ')
    tail -c +45 "$file" | pcm_plays "$channels" "$rate" 1e9
}

# True when A and B differ by at most TOLERANCE (fraction of B).
near() {
    LC_ALL=C awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t * b) }'
}

# Judges the sound of FILE (a WAV as wav_stats reads) in 16-bit stereo output
# at RATE on standard input: every play of it as long as the file's sound, as
# loud (RMS) and with its peak, and no more than MOST plays. Two plays are
# told apart by a silence longer than any inside the file's sound (with 2 ms
# to spare for the conversion to the output's rate); a sound begins and ends
# with a fade, so even two plays back to back are parted by the silence of
# both fades. The output must hold whole plays only: it ends in silence.
# Prints what it found; calls `fail` WHAT: ... on the first play that differs.
expect_plays() {
    local what=$1 file=$2 rate=$3 most=$4 plays count k=0
    local srcSeconds srcRms srcPeak srcQuiet seconds rms peak quiet
    read -r srcSeconds srcRms srcPeak srcQuiet <<<"$(wav_stats "$file")"
    plays=$(pcm_plays 2 "$rate" "$(LC_ALL=C awk -v q="$srcQuiet" 'BEGIN { print q + 0.002 }')")
    count=$(printf '%s' "$plays" | grep -c . || true)
    echo "$what: file $srcSeconds s, RMS $srcRms, peak $srcPeak; output, plays: $count" \
        "$(printf '%s' "$plays" | LC_ALL=C awk '{ printf "%s%s s, RMS %s, peak %s", (NR > 1 ? "; " : "("), $1, $2, $3 }
                                        END { if (NR) printf ")" }')"
    [ "$count" -ge 1 ] || fail "$what: no sound in the output"
    [ "$count" -le "$most" ] || fail "$what: played $count times, at most $most expected"
    while read -r seconds rms peak quiet; do
        k=$((k + 1))
        near "$seconds" "$srcSeconds" 0.02 || fail "$what: play $k of $count: $seconds s of sound, the file holds $srcSeconds s"
        near "$rms" "$srcRms" 0.05 || fail "$what: play $k of $count: RMS $rms, the file's $srcRms"
        near "$peak" "$srcPeak" 0.1 || fail "$what: play $k of $count: peak $peak, the file's $srcPeak"
    done <<<"$plays"
}
