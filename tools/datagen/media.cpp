/*
 * Synthesises the data set's sounds and clip frames. Sounds are built in a Mix, a pair of float
 * channel buffers that notes, noise bursts and direct sample writes add into, and that finish
 * turns into normalised 16-bit samples: stereo for stereoTrack, mono for tvSound and liftHum.
 * stereoTrack renders one of four table-driven styles as bass, pad, arpeggio and melody. tvSound
 * and tvClip both take their length from clipFrames, so each clip's sound lasts as long as its
 * frames, and every frame tvClip draws ends with its frame number as a bit strip and as text.
 */
#include "tools/datagen/media.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace datagen {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// MIDI note 69 is 440 Hz and each semitone multiplies by the twelfth root of 2: note 60 gives
// about 261.6 Hz.
float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A mono mixing buffer in floats, turned into 16-bit samples at the end.
struct Mix {
    std::vector<float> left, right;

    // right is sized from left.size(), which works because left is declared first and so is
    // constructed first.
    explicit Mix(float seconds)
        : left(static_cast<size_t>(seconds * soundRate)), right(left.size()) {}

    size_t length() const { return left.size(); }

    // Adds a note: waveform 0 sine, 1 triangle, 2 soft square, 3 plucked.
    void note(float start, float duration, float frequency, float gain, float pan, int wave)
    {
        size_t s0 = static_cast<size_t>(start * soundRate);
        size_t n = static_cast<size_t>(duration * soundRate);
        float attack = 0.01f, release = std::min(0.12f, duration * 0.4f);
        double phase = 0;
        // Samples that would fall past the buffer's end are dropped by the loop condition.
        for (size_t i = 0; i < n && s0 + i < length(); ++i) {
            float t = static_cast<float>(i) / soundRate;
            phase += frequency / soundRate;
            // The phase advances by frequency / soundRate per sample in double precision and only
            // its fractional part is used, so p stays in [0, 1).
            float p = static_cast<float>(phase - std::floor(phase));
            float v;
            switch (wave) {
            case 0: v = std::sin(2 * pi * p); break;
            // The triangle runs from -1 at p = 0 up to 1 at p = 0.5 and back.
            case 1: v = 1 - 4 * std::fabs(p - 0.5f); break;
            // tanh of 4 sin rounds the sine toward a square; 0.7 trims its level.
            case 2: v = std::tanh(4 * std::sin(2 * pi * p)) * 0.7f; break;
            // The plucked wave is a decaying sine plus a faster-decaying octave above it.
            default: v = std::sin(2 * pi * p) * std::exp(-t * 6) + 0.3f * std::sin(4 * pi * p) * std::exp(-t * 9); break;
            }
            // A 10 ms linear attack and a release of 0.12 s, or 40% of the note if that is
            // shorter: a 0.1 s note gets 0.04 s.
            float env = std::min(1.0f, t / attack) * std::min(1.0f, (duration - t) / release);
            // Plucks replace that envelope with a 3 ms attack and a 20 ms release.
            if (wave == 3)
                env = std::min(1.0f, t / 0.003f) * std::min(1.0f, (duration - t) / 0.02f);
            float s = v * env * gain;
            // pan runs from -1 (left only) to 1 (right only): the gains reduce to 1 - pan and 1 +
            // pan, so the centre gives 1 on each side and full right gives 0 and 2.
            left[s0 + i] += s * (1 - pan) * 0.5f * 2;
            right[s0 + i] += s * (1 + pan) * 0.5f * 2;
        }
    }

    // A soft noise burst (hi-hat or surf), deterministic.
    void noise(float start, float duration, float gain, float pan, float brightness, std::uint32_t seed)
    {
        size_t s0 = static_cast<size_t>(start * soundRate);
        size_t n = static_cast<size_t>(duration * soundRate);
        float lp = 0;
        for (size_t i = 0; i < n && s0 + i < length(); ++i) {
            float t = static_cast<float>(i) / soundRate;
            // The white noise hashes the sample index with seed, so a given seed always gives the
            // same burst.
            float white = hash01(static_cast<std::uint32_t>(i), seed) * 2 - 1;
            // A one-pole low-pass: brightness 1 passes the noise unfiltered, smaller values keep
            // only lower frequencies.
            lp += (white - lp) * brightness;
            // The decay reaches e to the -30 at the burst's end whatever its duration, after a 2
            // ms rise.
            float env = std::exp(-t * 30 / duration) * std::min(1.0f, t / 0.002f);
            float s = lp * env * gain;
            left[s0 + i] += s * (1 - pan);
            right[s0 + i] += s * (1 + pan);
        }
    }

    Sound finish(int channels) const
    {
        Sound out;
        out.channels = channels;
        // Normalise to a comfortable level with short fades at both ends.
        float peak = 1e-6f;
        for (size_t i = 0; i < length(); ++i)
            peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
        // Scaling maps the loudest sample to 0.7, which times 32000 becomes about 22400.
        float k = 0.7f / peak;
        // The fades last 20 ms (soundRate / 50) at each end; f reaches 0 on the last sample.
        size_t fade = soundRate / 50;
        for (size_t i = 0; i < length(); ++i) {
            float f = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(length() - 1 - i) / fade});
            auto conv = [&](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v * k * f, -1.0f, 1.0f) * 32000)); };
            // Two channels are interleaved left then right; otherwise left and right are averaged
            // into one.
            if (channels == 2) {
                out.samples.push_back(conv(left[i]));
                out.samples.push_back(conv(right[i]));
            } else
                out.samples.push_back(conv((left[i] + right[i]) * 0.5f));
        }
        return out;
    }
};

// One track's settings: melody holds 32 entries, one per sixteenth step, chords holds 4, one per
// bar, and leadWave is a Mix::note waveform number.
struct TrackStyle {
    int root;       // MIDI note of the key
    bool minor;
    float bpm;
    int leadWave;
    const int* melody; // scale degrees per step, -1 a rest
    const int* chords; // chord root degree per bar
};

constexpr int melody1[] = {0, 2, 4, 2, 4, 5, 4, 2, 0, 2, 4, 7, 6, 4, 2, -1, 4, 5, 7, 5, 4, 2, 0, 2, 1, 2, 4, 2, 0, -1, 0, -1};
constexpr int melody2[] = {4, -1, 4, 3, 2, -1, 0, -1, 2, 3, 4, 6, 4, -1, -1, -1, 0, 1, 2, 4, 3, 2, 1, -1, 0, -1, -1, 4, 0, -1, -1, -1};
constexpr int melody3[] = {0, 4, 7, 4, 9, 7, 4, 2, 0, 4, 7, 11, 9, 7, 4, 2, 5, 4, 2, 4, 7, 4, 2, 0, 2, 4, 2, 1, 0, -1, 0, -1};
constexpr int melody4[] = {7, -1, 6, 4, 6, -1, 2, -1, 4, 5, 4, 2, 0, -1, -1, -1, 2, -1, 4, 6, 7, -1, 9, 7, 6, 4, 2, 4, 0, -1, -1, -1};
constexpr int chords1[] = {0, 5, 3, 4};
constexpr int chords2[] = {0, 3, 5, 4};
constexpr int chords3[] = {0, 3, 4, 0};
constexpr int chords4[] = {0, 5, 1, 4};

int degreeToSemitone(int degree, bool minor)
{
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minorScale[] = {0, 2, 3, 5, 7, 8, 10};
    // Degrees past 6 climb by octaves: degree 9 in major is 12 + 4 = 16 semitones.
    int octave = degree / 7;
    int d = degree % 7;
    return octave * 12 + (minor ? minorScale[d] : major[d]);
}

} // namespace

Sound stereoTrack(int track)
{
    const TrackStyle styles[] = {
        {60, false, 100, 1, melody1, chords1}, // C major, bright
        {57, true, 76, 0, melody2, chords2},   // A minor, slow
        {62, false, 116, 2, melody3, chords3}, // D major, quick
        {55, true, 88, 3, melody4, chords4},   // G minor, plucked
    };
    // track counts from 1 to 4.
    const TrackStyle& st = styles[track - 1];
    // 32 steps of a sixteenth note each: four to six seconds a track.
    float step = 60.0f / st.bpm / 4;
    // At 100 bpm a sixteenth lasts 0.15 s, so the 32 steps take 4.8 s, plus a 0.4 s tail for the
    // last release.
    float length = step * 32 + 0.4f;
    Mix mix(length);
    for (int bar = 0; bar < 4; ++bar) {
        // Each bar is 8 steps.
        float t0 = bar * step * 8;
        int chordRoot = st.chords[bar];
        // Bass on the beats, chord pad held through the bar, arpeggio on the right.
        for (int beat = 0; beat < 4; ++beat) {
            // The bass plays two octaves below the key, one note every two steps, alternating the
            // chord root and the degree four above it, on the triangle wave.
            int bass = st.root - 24 + degreeToSemitone(chordRoot + (beat % 2 ? 4 : 0), st.minor);
            mix.note(t0 + beat * step * 2, step * 1.8f, noteFrequency(bass), 0.5f, 0.0f, 1);
        }
        for (int k = 0; k < 3; ++k) {
            // The pad stacks the chord root and the degrees two and four above it an octave below
            // the key, as sines panned left, centre and right.
            int n = st.root - 12 + degreeToSemitone(chordRoot + 2 * k, st.minor);
            mix.note(t0, step * 8, noteFrequency(n), 0.12f, -0.4f + 0.4f * k, 0);
        }
        for (int e = 0; e < 8; ++e) {
            // The arpeggio plucks root, plus two and plus four degrees in turn on each step; a
            // noise tick marks each step, louder on even ones, seeded uniquely per track, bar and
            // step since bar * 8 + e stays below 100.
            int n = st.root + degreeToSemitone(chordRoot + 2 * (e % 3), st.minor);
            mix.note(t0 + e * step, step * 0.9f, noteFrequency(n), 0.08f, 0.6f, 3);
            mix.noise(t0 + e * step, 0.03f, e % 2 ? 0.015f : 0.03f, 0.3f, 0.6f, 1000 + track * 100 + bar * 8 + e);
        }
    }
    for (int e = 0; e < 32; ++e) {
        int d = st.melody[e];
        if (d < 0)
            continue;
        // A note is held over at most two following rests, three steps in all; longer runs of
        // rests stay silent.
        int len = 1;
        while (e + len < 32 && st.melody[e + len] < 0 && len < 3)
            ++len;
        // The lead plays an octave above the key, panned slightly left, with the style's waveform.
        mix.note(e * step, step * len * 0.95f, noteFrequency(st.root + 12 + degreeToSemitone(d, st.minor)), 0.3f,
                 -0.3f, st.leadWave);
    }
    return mix.finish(2);
}

int clipFrames(int clip)
{
    // Clip 2 lasts three seconds and the others two.
    return clip == 2 ? 3 * clipFramesPerSecond : 2 * clipFramesPerSecond;
}

namespace {

// Ball height above the floor for clip 1 (0..1), bouncing three times.
float ballHeight(float t, float* sinceBounce)
{
    // The ball bounces every 2/3 s, three times in the two-second clip; 4p(1 - p) is 0 at each
    // bounce and 1 halfway between.
    float period = 2.0f / 3;
    float p = std::fmod(t, period) / period;
    // sinceBounce may be null when only the height is wanted.
    if (sinceBounce)
        *sinceBounce = std::fmod(t, period);
    return 4 * p * (1 - p);
}

// A large digit in seven smooth strokes, for the countdown.
void drawSegmentDigit(Image& img, float cx, float cy, float height, int digit, Rgb c)
{
    // Segments a..g: top, upper right, lower right, bottom, lower left,
    // upper left, middle.
    static const char* lit[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    float hw = height * 0.28f, hh = height * 0.5f, stroke = height * 0.12f;
    if (digit == 1) // a lone right-hand stroke stands in the middle
        cx -= hw;
    struct Seg {
        char id;
        float x0, y0, x1, y1;
    };
    // Segment end points relative to the digit's centre, y growing downward.
    const Seg segs[] = {{'a', -hw, -hh, hw, -hh}, {'b', hw, -hh, hw, 0}, {'c', hw, 0, hw, hh}, {'d', -hw, hh, hw, hh},
                        {'e', -hw, 0, -hw, hh},   {'f', -hw, -hh, -hw, 0}, {'g', -hw, 0, hw, 0}};
    // Each segment is drawn if its letter appears in the digit's lit string; digit % 10 keeps the
    // table index in range for non-negative digits.
    for (const Seg& s : segs)
        for (const char* p = lit[digit % 10]; *p; ++p)
            if (*p == s.id)
                line(img, cx + s.x0, cy + s.y0, cx + s.x1, cy + s.y1, stroke, c);
}

} // namespace

Sound tvSound(int channel)
{
    float seconds = static_cast<float>(clipFrames(channel)) / clipFramesPerSecond;
    Mix mix(seconds);
    if (channel == 1) {
        // A bouncing ball: a springy "boing" at each bounce over a light tune.
        for (int b = 0; b < 3; ++b) {
            // Boings start at 0, 2/3 and 4/3 s, the bounce times of ballHeight, and each lasts 0.3
            // s.
            float t = b * 2.0f / 3;
            size_t s0 = static_cast<size_t>(t * soundRate);
            for (size_t i = 0; i < soundRate * 3 / 10 && s0 + i < mix.length(); ++i) {
                float tt = static_cast<float>(i) / soundRate;
                // The pitch falls from 480 Hz toward 180 Hz as the exponential decays; these
                // samples go straight into the buffers, so no note envelope shapes them.
                float f = 180 + 300 * std::exp(-tt * 12);
                float v = std::sin(2 * pi * f * tt) * std::exp(-tt * 8) * 0.8f;
                mix.left[s0 + i] += v;
                mix.right[s0 + i] += v;
            }
        }
        // Eight quarter-second notes fill the two seconds.
        const int tune[] = {72, 76, 79, 76, 74, 77, 81, 77};
        for (int i = 0; i < 8; ++i)
            mix.note(i * 0.25f, 0.22f, noteFrequency(tune[i]), 0.15f, 0, 1);
    } else if (channel == 2) {
        // A countdown: a beep each second, a long tone at zero.
        for (int i = 0; i < 3; ++i)
            mix.note(i * 1.0f, 0.15f, 1000, 0.6f, 0, 0);
        // The long tone runs from 2.7 s to the end of the three-second clip.
        mix.note(2.7f, 0.3f, 1500, 0.6f, 0, 0);
    } else {
        // Surf: swelling filtered noise with a gull now and then.
        for (int w = 0; w < 4; ++w)
            mix.noise(w * 0.5f, 0.9f, 0.5f, 0, 0.08f, 3000 + w);
        // The gull is a quarter-second call from 1.1 s, its pitch falling from 1400 to 1000 Hz
        // under one half sine of level, ending at 1.35 s inside the two-second buffer.
        for (size_t i = 0; i < soundRate / 4; ++i) {
            float tt = static_cast<float>(i) / soundRate;
            float f = 1400 - 1600 * tt;
            float v = std::sin(2 * pi * f * tt) * std::sin(pi * tt * 4) * 0.12f;
            size_t at = static_cast<size_t>(1.1f * soundRate) + i;
            mix.left[at] += v;
            mix.right[at] += v;
        }
    }
    return mix.finish(1);
}

Sound liftHum(bool goingDown)
{
    // The set comes down in about 1.6 s and goes up in about 1.2 s.
    float seconds = goingDown ? 1.6f : 1.2f;
    Mix mix(seconds);
    double phase = 0;
    for (size_t i = 0; i < mix.length(); ++i) {
        float t = static_cast<float>(i) / soundRate / seconds; // 0..1
        // The hum glides from 70 to 120 Hz going down and from 120 to 70 Hz going up.
        float f = goingDown ? 70 + 50 * t : 120 - 50 * t;
        phase += f / soundRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = std::sin(2 * pi * p) + 0.5f * std::sin(4 * pi * p) + 0.25f * std::sin(6 * pi * p);
        v += (hash01(static_cast<std::uint32_t>(i), 77) - 0.5f) * 0.15f;
        // Linear ramps over the first and last tenth: 0.16 s each for the 1.6 s descent.
        float env = std::min({1.0f, t * 10, (1 - t) * 10});
        mix.left[i] += v * env;
        mix.right[i] += v * env;
    }
    return mix.finish(1);
}

std::vector<Image> tvClip(int clip, int w, int h)
{
    std::vector<Image> frames;
    int count = clipFrames(clip);
    for (int f = 0; f < count; ++f) {
        float t = static_cast<float>(f) / clipFramesPerSecond;
        Image img(w, h);
        if (clip == 1) {
            // A red ball bouncing across a playroom.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Vertical wallpaper stripes 8 pixels wide.
                    Rgb wall = ((x / 8) % 2) ? hex(0xF0E8C0) : hex(0xE8DCA8);
                    // The floor fraction runs from 0 at the floor line (0.75 h) to 1 at the bottom
                    // edge.
                    Rgb floor = mix(hex(0x6AA0D0), hex(0x3A70A8), static_cast<float>(y - h * 0.75f) / (h * 0.25f));
                    img.at(x, y) = y < h * 0.75f ? wall : floor;
                }
            float since = 0;
            float up = ballHeight(t, &since);
            float r = h * 0.1f;
            // The ball crosses from 15% to 85% of the width over the two seconds.
            float cx = w * (0.15f + 0.7f * t / 2.0f);
            // At up = 0 the ball's bottom rests on the floor line; at the top of a bounce it is
            // half the picture's height higher.
            float cy = h * 0.75f - r - up * h * 0.5f;
            // For the first 0.05 s after a bounce the ball is squashed: 1.25 r across and 0.8 r
            // high.
            float squash = since < 0.05f ? 0.8f : 1.0f;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float dx = (x + 0.5f - cx) / (r / squash), dy = (y + 0.5f - cy) / (r * squash);
                    float d = std::sqrt(dx * dx + dy * dy);
                    if (d < 1) {
                        // The shading is brighter toward the upper left and never below 0.6.
                        float light = 0.6f + 0.4f * std::max(0.0f, -dx * 0.5f - dy * 0.7f + 0.3f);
                        img.at(x, y) = hex(0xE02820) * light;
                    }
                    // Shadow on the floor.
                    float sx = (x + 0.5f - cx) / (r * (1.2f - up * 0.4f)), sy = (y + 0.5f - h * 0.78f) / (r * 0.2f);
                    if (sx * sx + sy * sy < 1 && y > h * 0.75f)
                        img.at(x, y) = img.at(x, y) * 0.7f;
                }
        } else if (clip == 2) {
            // A film-leader countdown: 3, 2, 1 with a sweeping hand.
            int number = 3 - static_cast<int>(t);
            float sweep = (t - std::floor(t)) * 2 * pi;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
                    // atan2(dx, -dy) measures the angle clockwise from straight up, as on a clock
                    // face; negative angles move into [0, 2 pi), so the darker sector grows
                    // clockwise from 12 during each second.
                    float a = std::atan2(dx, -dy);
                    if (a < 0)
                        a += 2 * pi;
                    Rgb c = a < sweep ? hex(0x707070) : hex(0xB0B0B0);
                    float r = std::sqrt(dx * dx + dy * dy);
                    // Two dark rings, at 0.4 h and 0.33 h from the centre.
                    if (std::fabs(r - h * 0.4f) < 1.5f || std::fabs(r - h * 0.33f) < 1.0f)
                        c = hex(0x202020);
                    if (std::fabs(dx) < 0.7f || std::fabs(dy) < 0.7f)
                        c = hex(0x202020);
                    img.at(x, y) = c;
                }
            // max keeps the digit at least 1.
            drawSegmentDigit(img, w / 2.0f, h / 2.0f, h * 0.36f, std::max(1, number), hex(0x101010));
        } else {
            // Waves rolling under an evening sky with a sailing boat.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float v = static_cast<float>(y) / h;
                    // The fraction is 1 at the top and 0 at the horizon, so the sky turns from
                    // blue at the top to orange at the horizon.
                    Rgb c = mix(hex(0xF8B060), hex(0x5080C0), std::clamp(1 - v / 0.45f, 0.0f, 1.0f));
                    float horizon = 0.45f;
                    if (v > horizon) {
                        // Crests parallel to the horizon, closer together
                        // with distance, rolling toward the viewer.
                        float d = (v - horizon) / (1 - horizon);
                        // distance is 20 at the horizon and about 0.95 at the bottom, so crests
                        // crowd together near the horizon; the t * 6 term moves them from frame to
                        // frame.
                        float distance = 1 / (d + 0.05f);
                        float across = (x - w * 0.5f) / w * distance;
                        float phase = distance * 2.5f + 0.6f * std::sin(across * 2.5f + t) + t * 6;
                        float wave = std::sin(phase);
                        c = mix(hex(0x1A3A68), hex(0x3A70A0), d) * (0.85f + 0.15f * wave);
                        // The foam threshold drops toward the bottom, so more of each crest turns
                        // white near the viewer.
                        if (wave > 0.93f - 0.05f * d)
                            c = mix(c, hex(0xE8F0F8), 0.8f);
                    }
                    img.at(x, y) = c;
                }
            fillCircle(img, w * 0.7f, h * 0.38f, h * 0.08f, hex(0xFFE0A0));
            // The boat drifts right by 0.15 w per second and bobs by 1.5 pixels.
            float bx = w * (0.2f + 0.15f * t), by = h * 0.52f + std::sin(t * 4) * 1.5f;
            fillRect(img, bx - 8, by, bx + 8, by + 3, hex(0x402010));
            // A 16-pixel mast; the sail is then 12 rows starting 1 pixel right of it, longest at
            // the top (8.4 pixels) and shorter each row down.
            line(img, bx, by, bx, by - 16, 1, hex(0x402010));
            for (int i = 0; i < 12; ++i)
                line(img, bx + 1, by - 15 + i, bx + 1 + (12 - i) * 0.7f, by - 15 + i, 1, hex(0xF8F8F0));
        }
        // The frame number as a strip along the bottom edge, for a reader:
        // eight cells of 1/8 of the width, the lowest bit on the left, white
        // for 1 and black for 0. Eight rows high and block-aligned, so that
        // lossy codecs keep it readable.
        for (int bit = 0; bit < 8; ++bit)
            fillRect(img, static_cast<float>(w * bit / 8), static_cast<float>(h - 8), static_cast<float>(w * (bit + 1) / 8),
                     static_cast<float>(h), (f >> bit) & 1 ? Rgb{1, 1, 1} : Rgb{0, 0, 0});
        // And for a viewer, small, in the top-left corner.
        std::string n = std::to_string(f);
        // The backing box is 2 pixels wider than the text and 9 rows high at 60% black, so the
        // white digits show on any background.
        fillRect(img, 1, 1, 3 + textWidth(n, 1), 10, Rgb{0, 0, 0}, 0.6f);
        drawText(img, 2, 2, n, 1, Rgb{1, 1, 1});
        frames.push_back(std::move(img));
    }
    return frames;
}

} // namespace datagen
