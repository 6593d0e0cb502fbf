// The one sound channel on SDL's audio (the dummy or disk driver in tests):
// refusal while busy, stop, the default sound for files it cannot play, the
// conversion of every WAV to the channel's format, and a channel that outlives
// the window.

#include "platform/sound.h"
#include "platform/window.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// The default sound's length in samples: a quarter second, both channels.
constexpr std::size_t defaultSamples = soundRate / 4 * soundChannels;

std::string toneFile(const char* name, double seconds)
{
    const std::string path = scratchFolder() + "/" + name;
    std::vector<int> samples(static_cast<std::size_t>(22050 * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(8000 * std::sin(static_cast<double>(i) * 0.1));
    writeWavFile(path, 22050, 1, 16, samples);
    return path;
}

std::size_t acceptedCount()
{
    std::size_t count = 0;
    acceptedSoundSamples(&count);
    return count;
}

class SoundChannelTest : public ::testing::Test {
protected:
    void SetUp() override { soundChannel.stop(); }
    void TearDown() override { soundChannel.stop(); }
};

enum class Step { Play, Stop };

struct ChannelStep {
    Step step;
    const char* file;      // "long", "short", "missing", "garbage", "empty"
    bool accepted;         // for Play
    bool playingAfter;
    std::size_t samples;   // the accepted sound afterwards: 0 = a file's, else its length
};

TEST_F(SoundChannelTest, RefusesWhileBusyAndStopsAtOnce)
{
    const std::string longTone = toneFile("long.wav", 12.0);
    const std::string shortTone = toneFile("short.wav", 8.0);
    const std::string garbage = scratchFolder() + "/garbage.wav";
    writeRawFile(garbage, {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 9, 9, 9});
    const std::string empty = scratchFolder() + "/empty.wav";
    writeWavFile(empty, 22050, 1, 16, {});
    auto pathOf = [&](const std::string& which) {
        if (which == "long") return longTone;
        if (which == "short") return shortTone;
        if (which == "garbage") return garbage;
        if (which == "empty") return empty;
        return scratchFolder() + "/missing.wav";
    };
    const std::size_t longSamples = 12 * soundRate * soundChannels;
    const ChannelStep steps[] = {
        {Step::Play, "long", true, true, longSamples},
        {Step::Play, "short", false, true, longSamples},   // refused: the long tone goes on
        {Step::Play, "missing", false, true, longSamples}, // refused, not even the default sound
        {Step::Stop, nullptr, false, false, longSamples},
        {Step::Stop, nullptr, false, false, longSamples},  // stopping silence changes nothing
        {Step::Play, "missing", true, true, defaultSamples},
        {Step::Play, "long", false, true, defaultSamples}, // the default sound holds the channel
        {Step::Stop, nullptr, false, false, defaultSamples},
        {Step::Play, "garbage", true, true, defaultSamples},
        {Step::Stop, nullptr, false, false, defaultSamples},
        {Step::Play, "empty", true, true, defaultSamples},
        {Step::Stop, nullptr, false, false, defaultSamples},
        {Step::Play, "short", true, true, longSamples * 2 / 3},
    };
    int index = 0;
    for (const ChannelStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        if (s.step == Step::Play)
            EXPECT_EQ(soundChannel.play(pathOf(s.file).c_str()), s.accepted);
        else
            soundChannel.stop();
        EXPECT_EQ(soundChannel.playing(), s.playingAfter);
        EXPECT_NEAR(static_cast<double>(acceptedCount()), static_cast<double>(s.samples), 64.0);
    }
}

TEST_F(SoundChannelTest, ASoundEndsByItselfAndFreesTheChannel)
{
    const std::string tone = toneFile("blip.wav", 0.05);
    ASSERT_TRUE(soundChannel.play(tone.c_str()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (soundChannel.playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(soundChannel.playing());
    EXPECT_TRUE(soundChannel.play(tone.c_str()));
}

long ignoreMessages(const WindowMessage&) { return 0; }

TEST_F(SoundChannelTest, PlaysOnAcrossAWindowMadeAgain)
{
    const std::string tone = toneFile("across.wav", 20.0);
    ASSERT_TRUE(soundChannel.play(tone.c_str()));
    ASSERT_TRUE(registerWindowClass(ignoreMessages));
    const PixelFormat format{16, 16, true};
    for (int round = 0; round < 2; ++round) {
        WindowHandle window = createWindow("sound", 64, 64, false, format);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(destroyWindow(window));
    }
    EXPECT_TRUE(unregisterWindowClass());
    EXPECT_TRUE(soundChannel.playing());
    EXPECT_FALSE(soundChannel.play(tone.c_str()));
}

// Every WAV is handed to the device as 16-bit stereo at the channel's rate:
// the length scales with the rate, 8-bit samples are re-centred and widened,
// a mono sample goes to both sides, a stereo pair stays apart.
struct Conversion {
    const char* name;
    int rate, channels, bits;
    int left, right;                // the file's sample values, held for the whole file
    std::int16_t wantLeft, wantRight;
};

class SoundConversionTest : public SoundChannelTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(SoundConversionTest, ConvertsToTheChannelFormat)
{
    const Conversion c = GetParam();
    const int frames = c.rate / 2; // half a second
    std::vector<int> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(c.left);
        if (c.channels == 2)
            samples.push_back(c.right);
    }
    const std::string path = scratchFolder() + "/" + c.name + ".wav";
    writeWavFile(path, c.rate, c.channels, c.bits, samples);
    ASSERT_TRUE(soundChannel.play(path.c_str()));
    std::size_t count = 0;
    const std::int16_t* out = acceptedSoundSamples(&count);
    EXPECT_NEAR(static_cast<double>(count), soundRate / 2 * soundChannels, 128.0);
    ASSERT_GT(count, 2000u);
    for (std::size_t i = count / 4 / 2 * 2; i < count * 3 / 4; i += 2) {
        // The conversion passes through floats and a resampling filter:
        // within a fraction of a percent.
        ASSERT_NEAR(out[i], c.wantLeft, 4 + std::abs(c.wantLeft) / 200) << "left sample " << i;
        ASSERT_NEAR(out[i + 1], c.wantRight, 4 + std::abs(c.wantRight) / 200) << "right sample " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundConversionTest,
                         ::testing::Values(Conversion{"mono8at11025", 11025, 1, 8, 0xC0, 0, 16384, 16384},
                                           Conversion{"mono8low", 8000, 1, 8, 0x20, 0, -24576, -24576},
                                           Conversion{"stereo16at22050", 22050, 2, 16, 1000, -1000, 1000, -1000},
                                           Conversion{"stereo16at48000", 48000, 2, 16, -3000, 7000, -3000, 7000},
                                           Conversion{"mono16at44100", 44100, 1, 16, 1234, 0, 1234, 1234}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
