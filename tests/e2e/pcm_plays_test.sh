#!/usr/bin/env bash
# The media test's reading of sound (pcm_plays.sh) on streams made here, every
# run: where a silence parts two plays and where it lies inside one, what
# level is sound, the silence at a stream's end, and the judgement of each
# play against its file. On an unhurried machine every sound of the media
# test plays once, so only these streams reach the parting of plays. Needs
# no display and no program (its arguments, the program and the data folder,
# are not used).
set -euo pipefail
source "$(dirname "$0")/pcm_plays.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The run under a decimal-comma locale names the decimal point it must have:
# a locale the system cannot load would leave "C" in force and try nothing.
if [ -n "${VARNO_TEST_DECIMAL_POINT:-}" ]; then
    point=$(locale decimal_point 2>/dev/null || true)
    [ "$point" = "$VARNO_TEST_DECIMAL_POINT" ] ||
        fail "the locale ${LC_ALL:-${LANG:-none}} writes the decimal point '$point', not '$VARNO_TEST_DECIMAL_POINT'"
fi

# 16-bit little-endian samples, CHANNELS a frame, on standard output, from
# runs "LEVEL:FRAMES" (or "LEFT/RIGHT:FRAMES" where two channels differ).
# A run is a square wave, +LEVEL and -LEVEL in turn, so that its RMS and its
# peak are both LEVEL; level 0 is silence.
pcm_stream() {
    local channels=$1
    shift
    LC_ALL=C awk -v channels="$channels" -v runs="$*" 'BEGIN {
        n = split(runs, run, " ")
        for (r = 1; r <= n; ++r) {
            split(run[r], part, ":")
            if (split(part[1], level, "/") == 1) level[2] = level[1]
            frames = part[2] + 0
            for (f = 0; f < frames; ++f)
                for (c = 1; c <= channels; ++c) {
                    s = (f % 2 ? -level[c] : level[c]) + 0
                    if (s < 0) s += 65536
                    printf "%c%c", s % 256, int(s / 256)
                }
        }
    }'
}

# A mono PCM WAV at RATE with a plain 44-byte header, its sound from runs as
# pcm_stream takes them.
wav_file() {
    local file=$1 rate=$2 size
    shift 2
    pcm_stream 1 "$@" >"$WORK/samples"
    size=$(stat -c %s "$WORK/samples")
    {
        printf 'RIFF'
        LC_ALL=C awk -v size="$size" -v rate="$rate" 'function le(v, bytes,   i) {
                for (i = 0; i < bytes; ++i) { printf "%c", v % 256; v = int(v / 256) }
            }
            BEGIN { le(36 + size, 4); printf "WAVEfmt "; le(16, 4); le(1, 2); le(1, 2)
                    le(rate, 4); le(2 * rate, 4); le(2, 2); le(16, 2); printf "data"; le(size, 4) }'
        cat "$WORK/samples"
    } >"$file"
}

failures=0
mismatch() {
    echo "MISMATCH: $*" >&2
    failures=$((failures + 1))
}

# The plays pcm_plays finds, at 1000 frames a second with plays parted by a
# silence longer than 0.05 s (50 frames): case | channels | runs | the plays
# expected ("seconds rms peak quiet", a play each, parted by ";").
while IFS='|' read -r name channels runs expected; do
    found=$(pcm_stream "$channels" $runs | pcm_plays "$channels" 1000 0.05 | paste -sd ';')
    [ "$found" = "$expected" ] || mismatch "$name: plays \"$found\", expected \"$expected\""
done <<'EOF'
two plays parted by a silence longer than the gap, each measured alone|2|8000:200 0:100 4000:100|0.200 8000 8000 0.0000;0.100 4000 4000 0.0000
a silence one frame longer than the gap parts|2|8000:100 0:51 8000:100|0.100 8000 8000 0.0000;0.100 8000 8000 0.0000
a silence as long as the gap lies inside one play|2|8000:100 0:50 8000:100|0.250 7155 8000 0.0500
of two silences inside a play, the longer is its quiet|2|8000:100 0:20 8000:100 0:10 8000:100|0.330 7628 8000 0.0200
a quiet passage above the silence level is sound, the level itself is silence|2|8000:100 1000:100 101:50 100:100|0.250 5099 8000 0.0000
a quiet passage does not part two plays|2|8000:100 2000:200 8000:100|0.400 5831 8000 0.0000
a sound in one channel is sound|2|0/8000:100 0:100 5000/0:100|0.100 5657 8000 0.0000;0.100 3536 5000 0.0000
silence before and after a play is no part of it|2|0:30 8000:100 0:30|0.100 8000 8000 0.0000
silence only holds no play|2|0:100|
one channel, the frame a sample|1|8000:100 0:20 2000:100|0.220 5560 8000 0.0200
EOF

# The silence at the end, at 1000 frames a second: case | runs | seconds.
while IFS='|' read -r name runs expected; do
    found=$(pcm_stream 2 $runs | pcm_trailing_quiet 2 1000)
    [ "$found" = "$expected" ] || mismatch "$name: trailing quiet $found, expected $expected"
done <<'EOF'
silence after a sound|8000:100 0:250|0.25
a quiet tail above the silence level is sound|8000:100 500:100 0:50|0.05
a sound in the right channel alone is sound|8000:100 0/500:100 0:50|0.05
the silence level itself is silence|8000:100 100:50|0.05
a stream that ends in sound|0:50 8000:100|0
silence only|0:100|none
nothing at all||none
EOF

# The judgement of the plays of a file in stereo output at 1000 frames a
# second. The file, at 500 frames a second, holds two bursts 0.1 s apart:
# 0.3 s of sound, RMS 6532, peak 8000, and a quiet of 0.1 s, so that plays in
# the output are parted by a silence longer than 0.102 s. One play of it in
# the output is $PLAY. Case | runs | most plays allowed | "pass N" (N plays)
# or the failure expected.
wav_file "$WORK/burst.wav" 500 8000:50 0:50 8000:50
PLAY="8000:100 0:100 8000:100"
while IFS='|' read -r name runs most expected; do
    pcm_stream 2 ${runs//PLAY/$PLAY} >"$WORK/output"
    if (expect_plays burst "$WORK/burst.wav" 1000 "$most" <"$WORK/output") >"$WORK/judged" 2>&1; then
        found="pass $(sed -n 's/.*output, plays: \([0-9]*\).*/\1/p' "$WORK/judged")"
    else
        found=$(sed -n 's/^FAIL: //p' "$WORK/judged")
    fi
    [ "$found" = "$expected" ] || mismatch "$name: \"$found\", expected \"$expected\" ($(head -1 "$WORK/judged"))"
done <<'EOF'
one play, its silence inside|0:40 PLAY 0:40|1|pass 1
one play whose silence the conversion lengthened by a frame|8000:100 0:101 8000:100|1|pass 1
two plays parted by a silence just longer than the file's and 2 ms|PLAY 0:103 PLAY|2|pass 2
two plays where one is allowed|PLAY 0:103 PLAY|1|burst: played 2 times, at most 1 expected
a play cut short|8000:100 0:100 8000:60|1|burst: play 1 of 1: 0.260 s of sound, the file holds 0.300 s
the second play cut short|PLAY 0:150 8000:100|2|burst: play 2 of 2: 0.100 s of sound, the file holds 0.300 s
a play too quiet|6000:100 0:100 6000:100|1|burst: play 1 of 1: RMS 4899, the file's 6532
a play with a louder peak|8000:100 0:100 8000:99 16000:1|1|burst: play 1 of 1: peak 16000, the file's 8000
silence only|0:300|1|burst: no sound in the output
EOF

[ "$failures" -eq 0 ] || fail "$failures cases differ"
echo "PASS"
