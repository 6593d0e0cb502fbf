// The one sound channel on SDL's audio (the dummy or disk driver in tests):
// refusal while busy, stop, the default sound for files it cannot play, the
// conversion of every WAV to the channel's format, a channel that outlives
// the window, and a loader that clicks never wait for, which ends a load no
// longer wanted within its piece and never lets it reach the device.

#include "platform/sound.h"
#include "platform/sound_test_hooks.h"
#include "platform/window.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The default sound's length in samples: a quarter second, both channels.
constexpr std::size_t defaultSamples = soundRate / 4 * soundChannels;

// Only ends a hang: every wait with it is for something the loader or the
// device does.
constexpr auto hangLimit = std::chrono::seconds(120);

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

// The file's bytes converted in memory, as the WAV fuzzer converts its
// inputs, give the samples the channel accepted from the file, or nothing
// where the channel fell back on its default sound.
void expectConvertedAsPlayed(const std::vector<std::uint8_t>& bytes, bool usable)
{
    std::vector<std::int16_t> converted{1, 2};
    EXPECT_EQ(convertWav(bytes.data(), bytes.size(), converted), usable);
    if (!usable) {
        EXPECT_TRUE(converted.empty());
        return;
    }
    std::size_t count = 0;
    const std::int16_t* accepted = acceptedSoundSamples(&count);
    EXPECT_TRUE(std::vector<std::int16_t>(accepted, accepted + count) == converted);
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
    std::size_t samples;   // the length of the sound the channel holds afterwards, 0 for none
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
        {Step::Stop, nullptr, false, false, 0},            // a stop lets the sound go
        {Step::Stop, nullptr, false, false, 0},            // stopping silence changes nothing
        {Step::Play, "missing", true, true, defaultSamples},
        {Step::Play, "long", false, true, defaultSamples}, // the default sound holds the channel
        {Step::Stop, nullptr, false, false, 0},
        {Step::Play, "garbage", true, true, defaultSamples},
        {Step::Stop, nullptr, false, false, 0},
        {Step::Play, "empty", true, true, defaultSamples},
        {Step::Stop, nullptr, false, false, 0},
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

// Sample rates no sound file has: each plays the default sound instead, and
// none makes the conversion ask for more memory than the file holds.
TEST_F(SoundChannelTest, ImpossibleSampleRatesPlayTheDefaultSound)
{
    const std::string path = scratchFolder() + "/rate.wav";
    writeWavFile(path, 22050, 1, 16, std::vector<int>(2000, 1000));
    const std::vector<std::uint8_t> good = readWholeFile(path);
    for (std::uint32_t rate : {0u, 1u, 3999u, 384001u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[24 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rate >> (8 * i));
            bytes[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((rate * 2) >> (8 * i));
        }
        writeRawFile(path, bytes);
        soundChannel.stop();
        EXPECT_TRUE(soundChannel.play(path.c_str()));
        EXPECT_EQ(acceptedCount(), defaultSamples);
        expectConvertedAsPlayed(bytes, false);
    }
}

// Sizes that claim more than the file holds, as a damaged or hostile file
// has them: the sound plays the samples that are there. (That such a claim is
// never asked of the allocator is the WAV fuzzer's to see: its seed corpus
// holds a file whose data chunk claims 3.7 GB.)
TEST_F(SoundChannelTest, ChunkSizesBeyondTheFilePlayWhatItHolds)
{
    const std::string path = scratchFolder() + "/claims.wav";
    writeWavFile(path, 22050, 1, 16, std::vector<int>(2000, 1000));
    const std::vector<std::uint8_t> good = readWholeFile(path);
    // Offsets of the RIFF size and the data chunk's size in the 44-byte header.
    struct Claim {
        std::uint32_t riff;
        std::uint32_t data;
    };
    for (const Claim c : {Claim{0xFFFFFFF0u, 0xFFFFFF00u}, Claim{36 + 4000, 0xDD000320u}, Claim{0xFFFFFFF0u, 4000}}) {
        SCOPED_TRACE("RIFF size " + std::to_string(c.riff) + ", data size " + std::to_string(c.data));
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.riff >> (8 * i));
            bytes[40 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.data >> (8 * i));
        }
        writeRawFile(path, bytes);
        soundChannel.stop();
        EXPECT_TRUE(soundChannel.play(path.c_str()));
        // 2000 frames at 22050 Hz are 4000 at the channel's rate, in stereo.
        EXPECT_EQ(acceptedCount(), 8000u);
        expectConvertedAsPlayed(bytes, true);
    }
    // The same claims in a file that lacks its RIFF header and begins with
    // "WAVE", which SDL reads as well.
    for (const std::uint32_t data : {0xFFFFFFFFu, 0xDD000320u}) {
        SCOPED_TRACE("no RIFF header, data size " + std::to_string(data));
        std::vector<std::uint8_t> bytes(good.begin() + 8, good.end());
        for (int i = 0; i < 4; ++i)
            bytes[32 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(data >> (8 * i));
        writeRawFile(path, bytes);
        soundChannel.stop();
        EXPECT_TRUE(soundChannel.play(path.c_str()));
        EXPECT_EQ(acceptedCount(), 8000u);
        expectConvertedAsPlayed(bytes, true);
    }
}

// Every file the channel cannot play writes one line, from the loader's
// thread, with its path and what is wrong; the default sound plays all the
// same. A file it plays writes none.
std::vector<std::uint8_t> wavBytes(int rate, int frames)
{
    const std::string path = scratchFolder() + "/made.wav";
    writeWavFile(path, rate, 1, 16, std::vector<int>(static_cast<std::size_t>(frames), 1000));
    return readWholeFile(path);
}

TEST_F(SoundChannelTest, EachFileItCannotPlayNamesItselfOnce)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> (*bytes)(); // nullptr: no file
        const char* line;                     // after the path; nullptr: played, no line
    };
    const Case cases[] = {
        {"playable", [] { return wavBytes(22050, 2000); }, nullptr},
        {"missing", nullptr, "missing"},
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "empty"},
        {"text", [] { return std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}; },
         "not a WAV sound varno can read (Could not find RIFF or WAVE identifiers (not a Waveform file))"},
        {"riff-header-only",
         [] { return std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}; },
         "not a WAV sound varno can read (Missing fmt chunk in WAVE file)"},
        {"no-samples", [] { return wavBytes(22050, 0); }, "not a WAV sound varno can read (no samples in it)"},
        {"rate-3999", [] { return wavBytes(3999, 2000); },
         "not a WAV sound varno can read (a sample rate of 3999 Hz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratchFolder() + "/" + c.name + ".wav";
        std::filesystem::remove(path);
        if (c.bytes)
            writeRawFile(path, c.bytes());
        soundChannel.stop();
        const RecordedLoadLines lines;
        ASSERT_TRUE(soundChannel.play(path.c_str()));
        const std::size_t played = acceptedCount(); // the loader has ended
        if (!c.line) {
            EXPECT_NE(played, defaultSamples);
            EXPECT_TRUE(lines.lines().empty());
            continue;
        }
        EXPECT_EQ(played, defaultSamples);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, c.line)});
    }
}

// A folder or a pipe by a sound's name is not read: each names itself, and
// the default sound plays. (A pipe read as a file would hold the loader, and
// every sound after it, until something wrote to the pipe.)
TEST_F(SoundChannelTest, AFolderOrAPipeByASoundsNameIsNotRead)
{
    struct Case {
        const char* name;
        int (*make)(const char* path);
        const char* line;
    };
    const Case cases[] = {
        {"folder", [](const char* path) { return mkdir(path, 0700); }, "cannot be read (Is a directory)"},
        {"pipe", [](const char* path) { return mkfifo(path, 0600); }, "cannot be read (not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratchFolder() + "/" + c.name + ".wav";
        std::filesystem::remove_all(path);
        ASSERT_EQ(c.make(path.c_str()), 0);
        soundChannel.stop();
        const RecordedLoadLines lines;
        ASSERT_TRUE(soundChannel.play(path.c_str()));
        auto played = std::async(std::launch::async, acceptedCount);
        if (played.wait_for(hangLimit) != std::future_status::ready) {
            // A writer lets a reader that waits for one go on, so the test ends.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
            ADD_FAILURE() << "the loader waits on the " << c.name;
        }
        EXPECT_EQ(played.get(), defaultSamples);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, c.line)});
    }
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

// A piece of music of several minutes at CD quality (three and a half
// minutes here, 37 MB of samples) is played whole, not replaced by the
// default sound, and its samples reach the device unchanged.
TEST_F(SoundChannelTest, PlaysALongTrackWhole)
{
    constexpr std::uint32_t frames = 44100 * 210;
    const std::string path = scratchFolder() + "/long-track.wav";
    {
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + frames * 4);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(2);
        u32(44100);
        u32(44100 * 4);
        u16(4);
        u16(16);
        out.write("data", 4);
        u32(frames * 4);
        std::vector<std::int16_t> block(2 * 44100);
        for (std::uint32_t at = 0; at < frames; at += 44100) {
            for (std::uint32_t i = 0; i < 44100; ++i) {
                block[2 * i] = static_cast<std::int16_t>((at + i) % 20011 - 10005);
                block[2 * i + 1] = static_cast<std::int16_t>(at / 44100);
            }
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
        }
    }
    ASSERT_TRUE(soundChannel.play(path.c_str()));
    std::size_t count = 0;
    const std::int16_t* samples = acceptedSoundSamples(&count);
    ASSERT_EQ(count, std::size_t{frames} * 2);
    for (std::uint32_t frame : {0u, 1u, 65535u, 65536u, frames / 2, frames - 1}) {
        EXPECT_EQ(samples[2 * frame], static_cast<std::int16_t>(frame % 20011 - 10005)) << "frame " << frame;
        EXPECT_EQ(samples[2 * frame + 1], static_cast<std::int16_t>(frame / 44100)) << "frame " << frame;
    }
    std::filesystem::remove(path);
}

// Every WAV is handed to the device as 16-bit stereo at the channel's rate:
// the length scales with the rate, 8-bit samples are re-centred and widened,
// a mono sample goes to both sides, a stereo pair stays apart.
struct Conversion {
    const char* name;
    int rate, channels, bits;
    int left, right;                // the file's sample values, held for the whole file
    std::int16_t wantLeft, wantRight;
    double seconds = 0.5;           // longer files are converted in several pieces
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

class SoundConversionTest : public SoundChannelTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(SoundConversionTest, ConvertsToTheChannelFormat)
{
    const Conversion c = GetParam();
    const int frames = static_cast<int>(c.rate * c.seconds);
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
    EXPECT_NEAR(static_cast<double>(count), soundRate * c.seconds * soundChannels, 4.0);
    ASSERT_GT(count, 2000u);
    for (std::size_t i = count / 4 / 2 * 2; i < count * 3 / 4; i += 2) {
        // The conversion passes through floats and a resampling filter:
        // within a fraction of a percent.
        ASSERT_NEAR(out[i], c.wantLeft, 4 + std::abs(c.wantLeft) / 200) << "left sample " << i;
        ASSERT_NEAR(out[i + 1], c.wantRight, 4 + std::abs(c.wantRight) / 200) << "right sample " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundConversionTest,
                         ::testing::Values(Conversion{.name = "mono8at11025", .rate = 11025, .channels = 1, .bits = 8,
                                                      .left = 0xC0, .right = 0, .wantLeft = 16384, .wantRight = 16384},
                                           Conversion{.name = "mono8low", .rate = 8000, .channels = 1, .bits = 8,
                                                      .left = 0x20, .right = 0, .wantLeft = -24576,
                                                      .wantRight = -24576},
                                           Conversion{.name = "stereo16at22050", .rate = 22050, .channels = 2,
                                                      .bits = 16, .left = 1000, .right = -1000, .wantLeft = 1000,
                                                      .wantRight = -1000},
                                           Conversion{.name = "stereo16at48000", .rate = 48000, .channels = 2,
                                                      .bits = 16, .left = -3000, .right = 7000, .wantLeft = -3000,
                                                      .wantRight = 7000},
                                           Conversion{.name = "mono16at44100", .rate = 44100, .channels = 1,
                                                      .bits = 16, .left = 1234, .right = 0, .wantLeft = 1234,
                                                      .wantRight = 1234},
                                           Conversion{.name = "stereo16at48000long", .rate = 48000, .channels = 2,
                                                      .bits = 16, .left = 2500, .right = -700, .wantLeft = 2500,
                                                      .wantRight = -700, .seconds = 4.5},
                                           Conversion{.name = "mono8at8000long", .rate = 8000, .channels = 1,
                                                      .bits = 8, .left = 0x90, .right = 0, .wantLeft = 4096,
                                                      .wantRight = 4096, .seconds = 9.5}),
                         NamedAfterName());

// --- The loader, piece by piece, and what the device is handed ---

// A file of 16-bit stereo at the channel's rate, every sample `value`: no
// conversion changes it, so a sample handed to the device tells its file.
std::string constantTrack(const char* name, int value, double seconds)
{
    const std::string path = scratchFolder() + "/" + name;
    const auto frames = static_cast<std::size_t>(soundRate * seconds);
    writeWavFile(path, soundRate, soundChannels, 16, std::vector<int>(frames * soundChannels, value));
    return path;
}

// Bytes the process has allocated and not yet freed, SDL's included.
std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Allocations around a load that are not its samples: the loader's strings,
// a file buffer, SDL's per-thread error text. Well below a second of sound.
constexpr double heapSlack = 64 * 1024;

// What the hooks see on the loader's and the device's threads, and what the
// piece hook does at one piece of one file: stop the channel there, or hold
// the loader there until the test lets it go.
struct Watch {
    enum class Act { none, stop, hold };

    std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, int> pieces; // pieces done of each file's loads
    std::string file;
    int atPiece = 0;
    Act act = Act::none;
    std::string holding;               // the file whose load the hook holds, "" none
    bool letGo = false;
    bool holdRanOut = false;           // a hold ended by the hang limit, not by the test
    std::set<int> values;              // every sample value the device was handed
    long blocks = 0;                   // blocks the device was handed

    void reset()
    {
        const std::lock_guard hold(lock);
        pieces.clear();
        act = Act::none;
        holding.clear();
        letGo = holdRanOut = false;
        values.clear();
        blocks = 0;
    }
    void actAt(Act what, const std::string& name, int piece)
    {
        const std::lock_guard hold(lock);
        act = what;
        file = name;
        atPiece = piece;
    }
    void release()
    {
        const std::lock_guard hold(lock);
        letGo = true;
        changed.notify_all();
    }
    // Waits until the condition holds; false when the hang limit ended the wait.
    template <typename Condition>
    bool waitUntil(Condition condition)
    {
        std::unique_lock hold(lock);
        return changed.wait_for(hold, hangLimit, condition);
    }
    int piecesOf(const std::string& name)
    {
        const std::lock_guard hold(lock);
        return pieces[name];
    }
};

Watch watch;

void watchPiece(const char* fileName)
{
    std::unique_lock hold(watch.lock);
    const int piece = ++watch.pieces[fileName];
    watch.changed.notify_all();
    if (watch.act == Watch::Act::none || fileName != watch.file || piece != watch.atPiece)
        return;
    if (watch.act == Watch::Act::stop) {
        hold.unlock();
        soundChannel.stop();
        return;
    }
    watch.holding = fileName;
    watch.letGo = false;
    watch.changed.notify_all();
    watch.holdRanOut = !watch.changed.wait_for(hold, hangLimit, [] { return watch.letGo; });
    watch.holding.clear();
    watch.changed.notify_all();
}

void watchOutput(const std::int16_t* samples, std::size_t count)
{
    const std::lock_guard hold(watch.lock);
    for (std::size_t i = 0; i < count; ++i)
        watch.values.insert(samples[i]);
    ++watch.blocks;
    watch.changed.notify_all();
}

class SoundLoaderTest : public SoundChannelTest {
protected:
    void SetUp() override
    {
        SoundChannelTest::SetUp();
        watch.reset();
        setSoundPieceHook(watchPiece);
        setSoundOutputHook(watchOutput);
        // The loader and the device started, and SDL's first allocations on
        // their threads made, before any heap is measured.
        ASSERT_TRUE(soundChannel.play(toneFile("warm-up.wav", 0.1).c_str()));
        soundChannel.stop();
        waitForSoundLoads();
    }
    void TearDown() override
    {
        {
            const std::lock_guard hold(watch.lock);
            watch.act = Watch::Act::none;
        }
        watch.release();
        soundChannel.stop();
        waitForSoundLoads();
        setSoundPieceHook(nullptr);
        setSoundOutputHook(nullptr);
        SoundChannelTest::TearDown();
    }
};

// A stop that comes while a long file is read or converted ends the load
// at the piece it comes in: no piece follows, nothing plays (also when the
// stop came with the last piece), and what the load had read and converted
// is freed. The same file played again loads whole and holds the channel.
TEST_F(SoundLoaderTest, AStopEndsTheLoadWithinItsPieceAndFreesWhatItRead)
{
    const std::string track = constantTrack("long-load.wav", 1000, 30.0);
    ASSERT_TRUE(soundChannel.play(track.c_str()));
    waitForSoundLoads();
    const int whole = watch.piecesOf(track);
    const std::size_t samples = std::size_t{30} * soundRate * soundChannels;
    ASSERT_EQ(acceptedCount(), samples);
    // 5.3 MB read a megabyte at a time, and 1.3 million frames converted
    // 65536 at a time.
    ASSERT_GE(whole, 6 + 21);
    soundChannel.stop();
    waitForSoundLoads();
    struct StopAt {
        const char* where;
        int piece;
    };
    const StopAt stops[] = {
        {"the first piece, reading the header", 1},
        {"reading the samples", 8},
        {"converting", whole * 3 / 4},
        {"the last piece but one", whole - 1},
        {"the last piece: the load is done, but no longer wanted", whole},
    };
    for (const StopAt& at : stops) {
        SCOPED_TRACE(std::string(at.where) + ", piece " + std::to_string(at.piece) + " of " + std::to_string(whole));
        watch.reset();
        watch.actAt(Watch::Act::stop, track, at.piece);
        const std::size_t before = heapInUse();
        ASSERT_TRUE(soundChannel.play(track.c_str()));
        waitForSoundLoads();
        EXPECT_EQ(watch.piecesOf(track), at.piece);
        EXPECT_FALSE(soundChannel.playing());
        EXPECT_EQ(acceptedCount(), 0u);
        EXPECT_LT(static_cast<double>(heapInUse()), static_cast<double>(before) + heapSlack);
    }
    watch.reset();
    ASSERT_TRUE(soundChannel.play(track.c_str()));
    EXPECT_EQ(acceptedCount(), samples);
    EXPECT_EQ(watch.piecesOf(track), whole);
    EXPECT_TRUE(soundChannel.playing());
}

// Clicks that come while the loader is held inside the first piece of a long
// file (the stereo's next track, a right click and a left one) return
// without it: each would otherwise wait until the hang limit let the loader
// go. Only the last file asked for is loaded past its first piece, and the
// device is handed its samples and no sample of the files it replaced, also
// not while its own load is still held.
TEST_F(SoundLoaderTest, ClicksDuringALoadNeverWaitAndOnlyTheLastPlayReachesTheDevice)
{
    const std::string first = constantTrack("first.wav", 1111, 30.0);
    const std::string second = constantTrack("second.wav", 2222, 30.0);
    const std::string last = constantTrack("last.wav", 3333, 2.0);
    watch.actAt(Watch::Act::hold, first, 1);
    ASSERT_TRUE(soundChannel.play(first.c_str()));
    ASSERT_TRUE(watch.waitUntil([&] { return watch.holding == first; })) << "the first file's load never began";

    EXPECT_TRUE(soundChannel.playing()) << "a sound being read holds the channel";
    EXPECT_FALSE(soundChannel.play(last.c_str()));
    soundChannel.stop();
    EXPECT_FALSE(soundChannel.playing());
    EXPECT_TRUE(soundChannel.play(second.c_str()));
    soundChannel.stop();
    watch.actAt(Watch::Act::hold, last, 1);
    EXPECT_TRUE(soundChannel.play(last.c_str()));
    EXPECT_TRUE(soundChannel.playing());
    {
        const std::lock_guard hold(watch.lock);
        EXPECT_EQ(watch.holding, first) << "the clicks returned only once the loader had gone on";
    }
    watch.release();

    ASSERT_TRUE(watch.waitUntil([&] { return watch.holding == last; })) << "the last file's load never began";
    EXPECT_FALSE(watch.holdRanOut) << "a click waited for the loader held in the first file";
    EXPECT_EQ(watch.piecesOf(first), 1);
    EXPECT_LE(watch.piecesOf(second), 1);
    // While the last file's load is held, the device takes blocks of silence.
    long blocks = 0;
    {
        const std::lock_guard hold(watch.lock);
        blocks = watch.blocks;
    }
    ASSERT_TRUE(watch.waitUntil([&] { return watch.blocks >= blocks + 8; })) << "the device took no blocks";
    watch.release();
    ASSERT_TRUE(watch.waitUntil([] { return watch.values.count(3333) > 0; })) << "the last file never played";

    const std::lock_guard hold(watch.lock);
    EXPECT_FALSE(watch.holdRanOut) << "a click waited for the loader held in the last file";
    EXPECT_EQ(watch.values.count(1111), 0u) << "the first file reached the device";
    EXPECT_EQ(watch.values.count(2222), 0u) << "the second file reached the device";
}

// While a track plays, its samples are in memory once: the heap has grown by
// them and no more (the file's bytes, SDL's copy of them and any queue of
// the device's are gone), and a stop gives them back.
TEST_F(SoundLoaderTest, APlayingTrackIsHeldOnceAndAStopFreesIt)
{
    const std::string track = constantTrack("held-once.wav", 1000, 60.0);
    const double samplesBytes = 60.0 * soundRate * soundChannels * sizeof(std::int16_t);
    const std::size_t before = heapInUse();
    ASSERT_TRUE(soundChannel.play(track.c_str()));
    waitForSoundLoads();
    ASSERT_TRUE(soundChannel.playing());
    const double grown = static_cast<double>(heapInUse()) - static_cast<double>(before);
    EXPECT_GE(grown, samplesBytes) << "the track's samples are not on the heap";
    EXPECT_LT(grown, samplesBytes + heapSlack) << "a playing track is held more than once";
    soundChannel.stop();
    waitForSoundLoads();
    EXPECT_LT(static_cast<double>(heapInUse()), static_cast<double>(before) + heapSlack);
}

} // namespace
