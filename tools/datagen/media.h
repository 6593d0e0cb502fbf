// Sounds and video clips of the data set: the stereo's four tracks, the TV's
// channel sounds and lift hum, and the TV's three clips.
#pragma once

#include "tools/datagen/image.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace datagen {

constexpr int soundRate = 22050;
constexpr int clipFramesPerSecond = 15;

struct Sound {
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
};

// track 1..4: a short piece of music, stereo; each in its own key and tempo.
Sound stereoTrack(int track);
// channel 1..3: the sound of TV clip `channel`, as long as the clip.
Sound tvSound(int channel);
// The lift's motor: rising in pitch while the set comes down, falling while
// it goes up.
Sound liftHum(bool goingDown);

// clip 1..3: the frames of TV clip `clip`, each with its number in a corner
// and as a strip of eight bits along the bottom edge (lowest bit left, white
// for 1).
std::vector<Image> tvClip(int clip, int width, int height);
// Length of a clip in frames.
int clipFrames(int clip);

} // namespace datagen
