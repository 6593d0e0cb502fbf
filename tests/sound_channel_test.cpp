// The one sound channel on SDL's audio (the dummy or disk driver in tests):
// refusal while busy, stop, the default sound for files it cannot play, the
// conversion of every WAV to the channel's format, a channel that outlives
// the window, a loader that clicks never wait for, which ends a load no
// longer wanted within its piece and never lets it reach the device, reads
// no more of a long track than the ten minutes it keeps, and holds no more of
// it at once than a piece besides the samples kept.

#include "platform/sound.h"
#include "platform/sound_test_hooks.h"
#include "platform/wav.h"
#include "platform/window.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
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
// device does in milliseconds, or for a load that goes on piece by piece
// (each piece a few milliseconds), which a hang stops.
constexpr auto hangLimit = std::chrono::seconds(10);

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

// A call of the channel's that must not wait for the loader takes
// microseconds: one not back within this waits for it, however loaded the
// machine.
constexpr auto callLimit = std::chrono::seconds(5);
// A wait for a load (at most the ten minutes kept, which may take a while on
// a loaded machine) fails once no piece of it has come for this long: a load
// that goes on is waited for, one that hangs is not. Longer than callLimit,
// so that a call that waits for the loader on the loader's own thread is the
// one named.
constexpr auto loadLimit = hangLimit;

// What the hooks see on the loader's and the device's threads, and what the
// piece hook does at one piece of one file: stop the channel there, or hold
// the loader there until the test lets it go.
struct Watch {
    enum class Act { none, stop, hold };

    std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, std::vector<SoundPiece>> pieces; // the pieces of each file's loads
    std::string file;
    int atPiece = 0;
    Act act = Act::none;
    std::string holding;               // the file whose load the hook holds, "" none
    bool letGo = false;
    bool holdRanOut = false;           // a hold ended by the hang limit, not by the test
    long piecesDone = 0;               // pieces of every load so far
    std::set<int> values;              // every sample value the device was handed
    long blocks = 0;                   // blocks the device was handed
    bool deviceHeld = false;           // the output hook holds the device's thread (DeviceHeld)
    bool weighing = false;             // the heap is weighed at every piece
    std::size_t heapPeak = 0;          // the most it held at a piece
    // A call waited for the loader and was given up on: the hook holds and
    // stops nothing from then on, so that the loader goes on and the call
    // returns, and the test ends.
    bool gaveUp = false;

    void reset()
    {
        const std::lock_guard hold(lock);
        pieces.clear();
        act = Act::none;
        holding.clear();
        letGo = holdRanOut = false;
        values.clear();
        blocks = 0;
        weighing = false;
        heapPeak = 0;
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
    void giveUp()
    {
        const std::lock_guard hold(lock);
        gaveUp = true;
        act = Act::none;
        letGo = true;
        changed.notify_all();
    }
    bool givenUp()
    {
        const std::lock_guard hold(lock);
        return gaveUp;
    }
    void weighFrom(std::size_t heap)
    {
        const std::lock_guard hold(lock);
        weighing = true;
        heapPeak = heap;
    }
    // Waits until the condition holds; false when the hang limit ended the wait.
    template <typename Condition>
    bool waitUntil(Condition condition)
    {
        std::unique_lock hold(lock);
        return changed.wait_for(hold, hangLimit, condition);
    }
    std::vector<SoundPiece> piecesOf(const std::string& name)
    {
        const std::lock_guard hold(lock);
        return pieces[name];
    }
    int pieceCount(const std::string& name) { return static_cast<int>(piecesOf(name).size()); }
    long progress()
    {
        const std::lock_guard hold(lock);
        return piecesDone;
    }
};

Watch watch;

// While it lives, the device's thread is held in the output hook after each
// block it takes: the sound the channel holds goes no further than a block,
// so it cannot run out on its own however slow the test (a short sound would
// end between two steps on a loaded machine).
class DeviceHeld {
public:
    DeviceHeld()
    {
        const std::lock_guard hold(watch.lock);
        watch.deviceHeld = true;
    }
    ~DeviceHeld()
    {
        const std::lock_guard hold(watch.lock);
        watch.deviceHeld = false;
        watch.changed.notify_all();
    }
    DeviceHeld(const DeviceHeld&) = delete;
    DeviceHeld& operator=(const DeviceHeld&) = delete;
};

// What a bounded call waits for: the loader's calls return at once, a wait
// for a load only once the load has ended.
enum class Waiting { forACall, onTheLoader };
// Runs a call on a thread of its own and waits for it up to `limit`, or, for
// a wait on the loader, until no piece of a load has come for `limit`. A
// call not back by then fails the test with a line naming it, and the test
// gives up (Watch::gaveUp): the call, which waits for the loader, can then
// return once the loader goes on. nullopt then.
template <typename Result>
std::optional<Result> within(std::chrono::seconds limit, const std::string& what, std::function<Result()> call,
                             Waiting waiting = Waiting::forACall)
{
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(call));
    std::future<Result> done = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    auto since = std::chrono::steady_clock::now();
    for (long seen = watch.progress(); std::chrono::steady_clock::now() - since < limit;) {
        if (done.wait_for(std::chrono::milliseconds(250)) == std::future_status::ready)
            return done.get();
        const long now = watch.progress();
        if (waiting == Waiting::onTheLoader && now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        }
    }
    ADD_FAILURE() << what << " is not back after " << limit.count()
                  << (waiting == Waiting::onTheLoader ? " s without a piece of a load" : " s")
                  << ": it waits for the loader";
    watch.giveUp();
    return std::nullopt;
}

// Ends a test that gave up.
struct GaveUp : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The channel's calls as the loader tests make them on the test's thread,
// each within its limit: one not back in time ends the test, as does one
// given up on the loader's thread meanwhile.
namespace bounded {

template <typename Result>
Result call(std::chrono::seconds limit, const std::string& what, std::function<Result()> call,
            Waiting waiting = Waiting::forACall)
{
    std::optional<Result> result = within(limit, what, std::move(call), waiting);
    if (!result)
        throw GaveUp(what + " waited for the loader");
    if (watch.givenUp())
        throw GaveUp("a call on the loader's thread waited for the loader");
    return *result;
}

bool play(const std::string& path)
{
    return call<bool>(callLimit, "play(" + path + ")", [path] { return soundChannel.play(path.c_str()); });
}

void stop()
{
    call<bool>(callLimit, "stop()", [] {
        soundChannel.stop();
        return true;
    });
}

bool playing()
{
    return call<bool>(callLimit, "playing()", [] { return soundChannel.playing(); });
}

void waitForLoads()
{
    call<bool>(
        loadLimit, "waitForSoundLoads()",
        [] {
            waitForSoundLoads();
            return true;
        },
        Waiting::onTheLoader);
}

// The samples the channel holds once the loader has ended (acceptedSoundSamples).
std::vector<std::int16_t> acceptedSamples()
{
    return call<std::vector<std::int16_t>>(
        loadLimit, "acceptedSoundSamples()",
        [] {
            std::size_t count = 0;
            const std::int16_t* samples = acceptedSoundSamples(&count);
            return std::vector<std::int16_t>(samples, samples + count);
        },
        Waiting::onTheLoader);
}

std::size_t acceptedCount()
{
    return call<std::size_t>(loadLimit, "acceptedSoundSamples()", [] { return ::acceptedCount(); },
                             Waiting::onTheLoader);
}

} // namespace bounded

void watchPiece(const char* fileName, SoundPiece piece)
{
    std::unique_lock hold(watch.lock);
    std::vector<SoundPiece>& done = watch.pieces[fileName];
    done.push_back(piece);
    const int index = static_cast<int>(done.size());
    ++watch.piecesDone;
    if (watch.weighing)
        watch.heapPeak = std::max(watch.heapPeak, heapInUse());
    watch.changed.notify_all();
    if (watch.act == Watch::Act::none || fileName != watch.file || index != watch.atPiece)
        return;
    if (watch.act == Watch::Act::stop) {
        hold.unlock();
        // On the loader's own thread: a stop that waited for the loader would
        // wait here for ever.
        within<bool>(callLimit, "stop() in a piece of the load", [] {
            soundChannel.stop();
            return true;
        });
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
    std::unique_lock hold(watch.lock);
    for (std::size_t i = 0; i < count; ++i)
        watch.values.insert(samples[i]);
    ++watch.blocks;
    watch.changed.notify_all();
    // Within the hang limit: a test that never let the device go would
    // otherwise hold the exit, which closes the device.
    watch.changed.wait_for(hold, hangLimit, [] { return !watch.deviceHeld; });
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
    EXPECT_TRUE(bounded::acceptedSamples() == converted);
}

// Every test of the channel watches the loader's pieces and the device's
// blocks, and waits for the loader only within a bound (bounded::). The
// loader and the device are started, and SDL's first allocations on their
// threads made, before the test, so that a test may weigh the heap.
class SoundChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        watch.reset();
        {
            const std::lock_guard hold(watch.lock);
            watch.gaveUp = false;
        }
        setSoundPieceHook(watchPiece);
        setSoundOutputHook(watchOutput);
        bounded::stop();
        // On the test's own thread: the first play brings up SDL's audio,
        // which keeps blocks for the thread that does, and the thread of a
        // bounded call would leave them behind when it ends.
        ASSERT_TRUE(soundChannel.play(toneFile("warm-up.wav", 0.1).c_str()));
        bounded::stop();
        bounded::waitForLoads();
    }
    void TearDown() override
    {
        {
            const std::lock_guard hold(watch.lock);
            watch.act = Watch::Act::none;
        }
        watch.release();
        // Also after a test that gave up: the loader, let go, ends its load.
        // One that does not is stuck, and so would be the exit, which waits
        // for it: the tests end here.
        const bool ended = within<bool>(
                               loadLimit, "stop() and waitForSoundLoads() after the test",
                               [] {
                                   soundChannel.stop();
                                   waitForSoundLoads();
                                   return true;
                               },
                               Waiting::onTheLoader)
                               .has_value();
        if (!ended) {
            std::fputs("the sound loader is stuck: the tests end here\n", stderr);
            std::_Exit(1);
        }
        setSoundPieceHook(nullptr);
        setSoundOutputHook(nullptr);
    }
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
    // No sound runs out during the steps, not even the quarter second of the
    // default sound on a loaded machine: what holds the channel is the sound
    // played, never a wait too short for it to end.
    const DeviceHeld held;
    int index = 0;
    for (const ChannelStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        if (s.step == Step::Play)
            EXPECT_EQ(bounded::play(pathOf(s.file)), s.accepted);
        else
            bounded::stop();
        EXPECT_EQ(bounded::playing(), s.playingAfter);
        EXPECT_NEAR(static_cast<double>(bounded::acceptedCount()), static_cast<double>(s.samples), 64.0);
    }
}

TEST_F(SoundChannelTest, ASoundEndsByItselfAndFreesTheChannel)
{
    const std::string tone = toneFile("blip.wav", 0.05);
    ASSERT_TRUE(bounded::play(tone));
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    while (bounded::playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(bounded::playing()) << "a sound of 0.05 s still plays after " << hangLimit.count() << " s";
    EXPECT_TRUE(bounded::play(tone));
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
        bounded::stop();
        EXPECT_TRUE(bounded::play(path));
        EXPECT_EQ(bounded::acceptedCount(), defaultSamples);
        expectConvertedAsPlayed(bytes, false);
    }
}

// Sizes that claim more than the file holds, as a damaged or hostile file
// has them: the sound plays the samples that are there, and a data chunk cut
// short of what it claims says so in one line with both lengths. (That such
// a claim is never asked of the allocator is the WAV fuzzer's to see: its
// seed corpus holds a file whose data chunk claims 3.7 GB.)
TEST_F(SoundChannelTest, ChunkSizesBeyondTheFilePlayWhatItHolds)
{
    const std::string path = scratchFolder() + "/claims.wav";
    writeWavFile(path, 22050, 1, 16, std::vector<int>(2000, 1000));
    const std::vector<std::uint8_t> good = readWholeFile(path);
    struct Claim {
        const char* name;
        bool riffHeader;    // false: the file lacks it and begins with "WAVE", which SDL reads as well
        std::uint32_t riff; // the RIFF size, where there is one
        std::uint32_t data;
        const char* line;   // after the path; nullptr: no line
    };
    // 2000 frames at 22050 Hz are 0.09 s.
    const Claim claims[] = {
        {"both beyond", true, 0xFFFFFFF0u, 0xFFFFFF00u, "cut short (0.1 s of 1623.2 min)"},
        {"data beyond", true, 36 + 4000, 0xDD000320u, "cut short (0.1 s of 1401.3 min)"},
        {"data seconds beyond", true, 36 + 4000, 269010, "cut short (0.1 of 6.1 s)"},
        {"RIFF beyond", true, 0xFFFFFFF0u, 4000, nullptr},
        {"data half a frame beyond, which holds no more sound", true, 36 + 4000, 4001, nullptr},
        {"no RIFF header, data beyond", false, 0, 0xFFFFFFFFu, "cut short (0.1 s of 1623.2 min)"},
        {"no RIFF header, data far beyond", false, 0, 0xDD000320u, "cut short (0.1 s of 1401.3 min)"},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        // The RIFF size and the data chunk's size in the 44-byte header.
        for (int i = 0; i < 4; ++i) {
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.riff >> (8 * i));
            bytes[40 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.data >> (8 * i));
        }
        if (!c.riffHeader)
            bytes.erase(bytes.begin(), bytes.begin() + 8);
        writeRawFile(path, bytes);
        bounded::stop();
        const RecordedLoadLines lines;
        EXPECT_TRUE(bounded::play(path));
        // 2000 frames at 22050 Hz are 4000 at the channel's rate, in stereo.
        EXPECT_EQ(bounded::acceptedCount(), 8000u);
        expectConvertedAsPlayed(bytes, true);
        EXPECT_EQ(lines.lines(), c.line ? std::vector<std::string>{loadLine(path, c.line)} : std::vector<std::string>{});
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
        bounded::stop();
        const RecordedLoadLines lines;
        ASSERT_TRUE(bounded::play(path));
        const std::size_t played = bounded::acceptedCount(); // the loader has ended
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
        bounded::stop();
        const RecordedLoadLines lines;
        ASSERT_TRUE(bounded::play(path));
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

// An environment variable set while it lives, as it was before afterwards
// (the run's choice of sound driver, for the children of later tests).
class SetFor {
public:
    explicit SetFor(const char* name) : name_(name)
    {
        const char* value = std::getenv(name);
        if (value)
            before_ = value;
    }
    ~SetFor()
    {
        set(before_ ? before_->c_str() : nullptr);
    }
    SetFor(const SetFor&) = delete;
    SetFor& operator=(const SetFor&) = delete;
    // nullptr: unset.
    void set(const char* value) const
    {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> before_;
};

// A fact chunk's count of frames holds the sound to it where
// SDL_WAVE_FACT_CHUNK says so, as SDL holds a file it reads whole: the
// count is the file's, never a piece's (the data here is three pieces), and
// "strict" refuses a file with fewer frames than it counts.
TEST_F(SoundChannelTest, AFactChunkCountsTheFramesAsSdlIsTold)
{
    constexpr std::uint32_t frames = 600'000; // 2.4 MB of floats at the channel's rate
    struct Fact {
        const char* name;
        const char* hint; // nullptr: not set
        std::uint32_t count;
        std::size_t framesPlayed; // 0: the default sound, with its line
    };
    const Fact cases[] = {
        {"no hint", nullptr, 500'000, frames},
        {"ignore", "ignore", 500'000, frames},
        {"truncate", "truncate", 500'000, 500'000},
        {"strict", "strict", 500'000, 500'000},
        {"ignorezero, a count of 0", "ignorezero", 0, frames},
        {"ignorezero", "ignorezero", 500'000, 500'000},
        {"truncate, a count beyond the data", "truncate", 700'000, frames},
        {"truncate, a count of 0", "truncate", 0, 0},
        {"strict, a count beyond the data", "strict", 700'000, 0},
    };
    const SetFor factChunk("SDL_WAVE_FACT_CHUNK");
    const std::string path = scratchFolder() + "/fact.wav";
    for (const Fact& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        auto put = [&bytes](std::uint64_t value, int size) {
            for (int i = 0; i < size; ++i)
                bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        put(18, 4);
        put(3, 2); // floats
        put(1, 2);
        put(soundRate, 4);
        put(soundRate * 4, 4);
        put(4, 2);
        put(32, 2);
        put(0, 2);
        bytes.insert(bytes.end(), {'f', 'a', 'c', 't'});
        put(4, 4);
        put(c.count, 4);
        bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
        put(std::uint64_t{frames} * 4, 4);
        const std::uint8_t quarter[4] = {0x00, 0x00, 0x80, 0x3E}; // 0.25f
        for (std::uint32_t i = 0; i < frames; ++i)
            bytes.insert(bytes.end(), quarter, quarter + 4);
        const std::uint64_t riff = bytes.size() - 8;
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
        writeRawFile(path, bytes);
        bounded::stop();
        bounded::waitForLoads();
        // Set while the loader, which reads it, waits for work.
        factChunk.set(c.hint);
        const RecordedLoadLines lines;
        ASSERT_TRUE(bounded::play(path));
        const std::vector<std::int16_t> samples = bounded::acceptedSamples();
        if (c.framesPlayed == 0) {
            EXPECT_EQ(samples.size(), defaultSamples);
            const char* why = c.count == 0 ? "no samples in it" : "fewer frames than its fact chunk counts";
            EXPECT_EQ(lines.lines(),
                      std::vector<std::string>{loadLine(path, std::string("not a WAV sound varno can read (") + why + ")")});
            continue;
        }
        EXPECT_TRUE(lines.lines().empty());
        ASSERT_EQ(samples.size(), c.framesPlayed * soundChannels);
        EXPECT_EQ(samples[samples.size() / 2], 8192);
        EXPECT_EQ(samples.back(), 8192);
    }
}

// Without a sound device nothing is heard, and the first play (the test's
// warm-up) says why on standard error, once, with SDL's reason: here SDL's
// audio refuses a driver that does not exist, or the disk driver cannot open
// its file. The device is opened once a process, so each case runs in a
// child of its own (the test binary started again for this test alone),
// whose standard error must be that line and nothing else after two plays
// more.
TEST_F(SoundChannelTest, WithoutASoundDeviceOneLineSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string tone = toneFile("unheard.wav", 0.2);
    struct NoDevice {
        const char* name;
        const char* driver;
        const char* diskFile; // where the disk driver writes; nullptr: not set
        const char* reason;   // a word of SDL's reason that tells this failure
    };
    const NoDevice cases[] = {
        {"no such driver", "varno-no-such-driver", nullptr, "varno-no-such-driver"},
        {"a device that cannot be opened", "disk", "/varno-no-such-folder/sound.raw", "varno-no-such-folder"},
    };
    const SetFor driver("SDL_AUDIODRIVER");
    const SetFor diskFile("SDL_DISKAUDIOFILE");
    for (const NoDevice& c : cases) {
        SCOPED_TRACE(c.name);
        driver.set(c.driver);
        diskFile.set(c.diskFile);
        EXPECT_EXIT(
            {
                bounded::play(tone);
                bounded::waitForLoads();
                bounded::stop();
                bounded::play(tone);
                bounded::waitForLoads();
                std::exit(bounded::playing() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0),
            ::testing::MatchesRegex(std::string("varno: no sound: [^\n]*") + c.reason + "[^\n]*\n"));
    }
}

long ignoreMessages(const WindowMessage&) { return 0; }

TEST_F(SoundChannelTest, PlaysOnAcrossAWindowMadeAgain)
{
    const DeviceHeld held; // the tone cannot end however long the windows take
    const std::string tone = toneFile("across.wav", 20.0);
    ASSERT_TRUE(bounded::play(tone));
    ASSERT_TRUE(registerWindowClass(ignoreMessages));
    const PixelFormat format{16, 16, true};
    for (int round = 0; round < 2; ++round) {
        WindowHandle window = createWindow("sound", 64, 64, false, format);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(destroyWindow(window));
    }
    EXPECT_TRUE(unregisterWindowClass());
    EXPECT_TRUE(bounded::playing());
    EXPECT_FALSE(bounded::play(tone));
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
    ASSERT_TRUE(bounded::play(path));
    const std::vector<std::int16_t> samples = bounded::acceptedSamples();
    ASSERT_EQ(samples.size(), std::size_t{frames} * 2);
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
    ASSERT_TRUE(bounded::play(path));
    const std::vector<std::int16_t> out = bounded::acceptedSamples();
    const std::size_t count = out.size();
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

// The loader's tests, which also weigh the heap.
class SoundLoaderTest : public SoundChannelTest {};

// A load goes in pieces, each short on a loaded machine: no read of more than
// a megabyte (SDL asks for a data chunk in one read), no conversion of more
// than 65536 frames; and the track's samples are all read and all converted
// in those pieces.
TEST_F(SoundLoaderTest, ALoadReadsAMegabyteOrConverts65536FramesAPieceAtMost)
{
    const std::string track = constantTrack("pieces.wav", 1000, 30.0);
    ASSERT_TRUE(bounded::play(track));
    bounded::waitForLoads();
    ASSERT_EQ(bounded::acceptedCount(), std::size_t{30} * soundRate * soundChannels);
    std::uint64_t bytesRead = 0;
    std::uint64_t framesConverted = 0;
    for (const SoundPiece& piece : watch.piecesOf(track)) {
        if (piece.kind == SoundPiece::Kind::read) {
            EXPECT_LE(piece.count, std::size_t{1} << 20) << "a read of " << piece.count << " bytes";
            bytesRead += piece.count;
        } else {
            EXPECT_LE(piece.count, std::size_t{65536}) << "a conversion of " << piece.count << " frames";
            framesConverted += piece.count;
        }
    }
    EXPECT_GE(bytesRead, std::uint64_t{30} * soundRate * soundChannels * 2) << "the samples were not all read";
    EXPECT_EQ(framesConverted, std::uint64_t{30} * soundRate);
}

// A stop that comes while a long file is read or converted ends the load
// at the piece it comes in: no piece follows, nothing plays (also when the
// stop came with the last piece), and what the load had read and converted
// is freed. The same file played again loads whole and holds the channel.
TEST_F(SoundLoaderTest, AStopEndsTheLoadWithinItsPieceAndFreesWhatItRead)
{
    const std::string track = constantTrack("long-load.wav", 1000, 30.0);
    ASSERT_TRUE(bounded::play(track));
    bounded::waitForLoads();
    const std::vector<SoundPiece> pieces = watch.piecesOf(track);
    const int whole = static_cast<int>(pieces.size());
    const std::size_t samples = std::size_t{30} * soundRate * soundChannels;
    ASSERT_EQ(bounded::acceptedCount(), samples);
    // The pieces, counted from 1, where the samples are read and converted.
    int firstSamples = 0;
    int conversions = 0;
    for (int i = 0; i < whole; ++i) {
        if (firstSamples == 0 && pieces[static_cast<std::size_t>(i)].kind == SoundPiece::Kind::read &&
            pieces[static_cast<std::size_t>(i)].count == std::size_t{1} << 20)
            firstSamples = i + 1;
        conversions += pieces[static_cast<std::size_t>(i)].kind == SoundPiece::Kind::conversion;
    }
    ASSERT_GT(firstSamples, 1) << "no megabyte of samples read";
    ASSERT_GT(conversions, 2);
    bounded::stop();
    bounded::waitForLoads();
    struct StopAt {
        const char* where;
        int piece;
    };
    const StopAt stops[] = {
        {"the first piece, reading the header", 1},
        {"reading the samples", firstSamples + 1},
        {"converting", whole - conversions / 2},
        {"the last piece but one", whole - 1},
        {"the last piece: the load is done, but no longer wanted", whole},
    };
    for (const StopAt& at : stops) {
        SCOPED_TRACE(std::string(at.where) + ", piece " + std::to_string(at.piece) + " of " + std::to_string(whole));
        watch.reset();
        watch.actAt(Watch::Act::stop, track, at.piece);
        const std::size_t before = heapInUse();
        ASSERT_TRUE(bounded::play(track));
        bounded::waitForLoads();
        EXPECT_EQ(watch.pieceCount(track), at.piece);
        EXPECT_FALSE(bounded::playing());
        EXPECT_EQ(bounded::acceptedCount(), 0u);
        EXPECT_LT(static_cast<double>(heapInUse()), static_cast<double>(before) + heapSlack);
    }
    watch.reset();
    const DeviceHeld held;
    ASSERT_TRUE(bounded::play(track));
    EXPECT_EQ(bounded::acceptedCount(), samples);
    EXPECT_EQ(watch.pieceCount(track), whole);
    EXPECT_TRUE(bounded::playing());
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
    ASSERT_TRUE(bounded::play(first));
    ASSERT_TRUE(watch.waitUntil([&] { return watch.holding == first; })) << "the first file's load never began";

    EXPECT_TRUE(bounded::playing()) << "a sound being read holds the channel";
    EXPECT_FALSE(bounded::play(last));
    bounded::stop();
    EXPECT_FALSE(bounded::playing());
    EXPECT_TRUE(bounded::play(second));
    bounded::stop();
    watch.actAt(Watch::Act::hold, last, 1);
    EXPECT_TRUE(bounded::play(last));
    EXPECT_TRUE(bounded::playing());
    {
        const std::lock_guard hold(watch.lock);
        EXPECT_EQ(watch.holding, first) << "the clicks returned only once the loader had gone on";
    }
    watch.release();

    ASSERT_TRUE(watch.waitUntil([&] { return watch.holding == last; })) << "the last file's load never began";
    EXPECT_FALSE(watch.holdRanOut) << "a click waited for the loader held in the first file";
    EXPECT_EQ(watch.pieceCount(first), 1);
    EXPECT_LE(watch.pieceCount(second), 1);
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

// The heap's growth while a minute's track plays, and after its stop, in
// this process: 0 when both are as they should be, 1 with a line on standard
// error when not.
int heldOnceHere(const std::string& track)
{
    const double samplesBytes = 60.0 * soundRate * soundChannels * sizeof(std::int16_t);
    const DeviceHeld held;
    const std::size_t before = heapInUse();
    const bool accepted = bounded::play(track);
    bounded::waitForLoads();
    if (!accepted || !bounded::playing()) {
        std::fputs("the track is not playing\n", stderr);
        return 1;
    }
    const double grown = static_cast<double>(heapInUse()) - static_cast<double>(before);
    bounded::stop();
    bounded::waitForLoads();
    const double left = static_cast<double>(heapInUse()) - static_cast<double>(before);
    const std::string figures = "the heap grew by " + std::to_string(static_cast<long long>(grown)) + " bytes for " +
                                std::to_string(static_cast<long long>(samplesBytes)) + " bytes of samples, and " +
                                std::to_string(static_cast<long long>(left)) + " stayed after the stop";
    if (grown < samplesBytes) {
        std::fputs(("the track's samples are not on the heap: " + figures + "\n").c_str(), stderr);
        return 1;
    }
    if (grown >= samplesBytes + heapSlack) {
        std::fputs(("a playing track is held more than once: " + figures + "\n").c_str(), stderr);
        return 1;
    }
    if (left >= heapSlack) {
        std::fputs(("a stop does not free the track: " + figures + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}

// While a track plays, its samples are in memory once: the heap has grown by
// them and no more (the file's bytes, SDL's copy of them and any queue of
// the device's are gone), and a stop gives them back. Weighed in a process
// of its own (the test binary started again for this test alone), where no
// test before it can have left a block behind for a second copy to fill
// without the heap growing.
TEST_F(SoundLoaderTest, APlayingTrackIsHeldOnceAndAStopFreesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string track = constantTrack("held-once.wav", 1000, 60.0);
    EXPECT_EXIT(std::exit(heldOnceHere(track)), ::testing::ExitedWithCode(0), "");
}

// WAV files far longer than the ten minutes kept, made sparse (their header,
// then a hole that reads as zeros, 1.5 GB in all, or over 2 GiB): the loader
// reads no more of a data chunk than the whole blocks that hold ten minutes
// in the file's own format, the heap holds at most about twice the ten
// minutes kept while it loads, and one line says the track was cut. A file
// SDL refuses, or a rate the channel refuses, reads none of its samples and
// says why.
struct LongWav {
    const char* name;
    unsigned kind, channels, rate, blockAlign, bits;
    std::vector<std::uint8_t> extension; // after the 16 bytes every fmt chunk has, its size first
    std::uint32_t dataClaim;             // 0: as many bytes as the file holds
    std::uint64_t keptBytes;             // the whole blocks that hold ten minutes
    bool plays;                          // false: the default sound plays instead
    const char* line;
    // SDL_WAVE_FACT_CHUNK, which a user may set: "truncate" has SDL look on
    // past the data chunk for a fact chunk, where a file that went on after
    // a data chunk held in place would have it walk the samples as chunks
    // (of silence here: 8 bytes each, which it refuses after 10000).
    const char* factChunk;
    std::uint64_t fileBytes = 1'500'000'000;
};

std::vector<std::uint8_t> little16(unsigned value)
{
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// An MS ADPCM extension: the frames of a block, and the seven coefficient
// pairs every such file has.
std::vector<std::uint8_t> msAdpcmExtension(unsigned blockFrames)
{
    std::vector<std::uint8_t> out = little16(32);
    const int coefficients[] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    std::vector<unsigned> fields = {blockFrames, 7};
    for (int c : coefficients)
        fields.push_back(static_cast<unsigned>(c) & 0xFFFF);
    for (unsigned f : fields)
        for (std::uint8_t b : little16(f))
            out.push_back(b);
    return out;
}

// The fmt chunk of a sparse WAV: kind, channels, rate, block size, bits, and
// what follows the 16 bytes every fmt chunk has (its size first).
struct SparseFormat {
    unsigned kind, channels, rate, blockAlign, bits;
    std::vector<std::uint8_t> extension;
};

// Writes a WAV file of `fileBytes` whose header is all it holds: a hole that
// reads as zeros follows, taking no room on the disk. Its data chunk claims
// `dataClaim` bytes, or the rest of the file where 0. The header's size.
std::size_t writeSparseWav(const std::string& path, const SparseFormat& f, std::uint64_t fileBytes,
                           std::uint32_t dataClaim)
{
    std::vector<std::uint8_t> fmt;
    for (unsigned field : {f.kind, f.channels})
        for (std::uint8_t b : little16(field))
            fmt.push_back(b);
    for (std::uint32_t field : {f.rate, f.rate * f.blockAlign})
        for (int i = 0; i < 4; ++i)
            fmt.push_back(static_cast<std::uint8_t>(field >> (8 * i)));
    for (unsigned field : {f.blockAlign, f.bits})
        for (std::uint8_t b : little16(field))
            fmt.push_back(b);
    fmt.insert(fmt.end(), f.extension.begin(), f.extension.end());
    std::vector<std::uint8_t> header = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    auto put32 = [&header](std::uint64_t value) {
        for (int i = 0; i < 4; ++i)
            header.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put32(fmt.size());
    header.insert(header.end(), fmt.begin(), fmt.end());
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    // Sizes past 4 GiB do not fit the fields: they claim the most they can.
    const std::uint64_t rest = fileBytes - header.size() - 4;
    put32(dataClaim != 0 ? dataClaim : std::min<std::uint64_t>(rest, 0xFFFFFFFFu));
    const std::uint64_t riff = std::min<std::uint64_t>(fileBytes - 8, 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i)
        header[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    writeRawFile(path, header);
    if (truncate(path.c_str(), static_cast<off_t>(fileBytes)) != 0)
        throw std::runtime_error("the file cannot be made sparse");
    return header.size();
}

TEST_F(SoundLoaderTest, ALongTrackIsReadNoFurtherThanItsFirstTenMinutes)
{
    constexpr std::size_t keptSamples = std::size_t{soundRate} * 600 * soundChannels;
    const LongWav files[] = {
        {"8-bit mono at 8000 Hz, cut short of a longer claim", 1, 1, 8000, 1, 8, {}, 0xFFFFFF00u, 4'800'000, true,
         "cut short (3125.0 of 8947.8 min; plays the first 10.0 min)", nullptr},
        {"16-bit stereo at 44100 Hz", 1, 2, 44100, 4, 16, {}, 0, 105'840'000, true,
         "too long (plays the first 10.0 of 141.7 min)", nullptr},
        // 505 frames a block of 256 bytes: 9505 blocks hold ten minutes.
        {"IMA ADPCM mono at 8000 Hz, SDL looking for a fact chunk", 0x11, 1, 8000, 256, 4, {2, 0, 0xF9, 0x01}, 0,
         9505 * 256, true, "too long (plays the first 10.0 of 6164.5 min)", "truncate"},
        // 500 frames a block of 256 bytes: 9600 blocks.
        {"MS ADPCM mono at 8000 Hz", 2, 1, 8000, 256, 4, msAdpcmExtension(500), 0, 9600 * 256, true,
         "too long (plays the first 10.0 of 6103.5 min)", nullptr},
        // Over 2 GiB: the RIFF sizes still state them, and what bounds the
        // load is the ten minutes read.
        {"24-bit stereo at 44100 Hz, 2.29 GB", 1, 2, 44100, 6, 24, {}, 0, 158'760'000, true,
         "too long (plays the first 10.0 of 144.0 min)", nullptr, 2'286'144'102},
        {"float stereo at 44100 Hz, 3.05 GB", 3, 2, 44100, 8, 32, {}, 0, 211'680'000, true,
         "too long (plays the first 10.0 of 144.1 min)", nullptr, 3'050'000'000},
        // A block wider than its samples, as a 24-bit stereo file would have
        // it in 8-byte blocks: SDL takes no such file, and it is read no
        // further than its header.
        {"24-bit stereo in 8-byte blocks", 1, 2, 44100, 8, 24, {}, 0, 0, false,
         "not a WAV sound varno can read (Unsupported block alignment)", nullptr},
        // ADPCM blocks whose frame count the fmt chunk does not give: SDL
        // counts the frames that fill the block, the header's among them.
        {"IMA ADPCM mono at 8000 Hz, an fmt chunk of 16 bytes", 0x11, 1, 8000, 256, 4, {}, 0, 9505 * 256, true,
         "too long (plays the first 10.0 of 6164.5 min)", nullptr},
        {"IMA ADPCM mono at 8000 Hz, 0 frames a block", 0x11, 1, 8000, 256, 4, {2, 0, 0, 0}, 0, 9505 * 256, true,
         "too long (plays the first 10.0 of 6164.5 min)", nullptr},
        // An IMA count without the two-byte extension that holds it: SDL
        // does not read it (400 would hold 12000 blocks).
        {"IMA ADPCM mono at 8000 Hz, 400 frames a block in no extension", 0x11, 1, 8000, 256, 4, {0, 0, 0x90, 0x01},
         0, 9505 * 256, true, "too long (plays the first 10.0 of 6164.5 min)", nullptr},
        {"MS ADPCM mono at 8000 Hz, 0 frames a block", 2, 1, 8000, 256, 4, msAdpcmExtension(0), 0, 9600 * 256, true,
         "too long (plays the first 10.0 of 6103.5 min)", nullptr},
        // More frames a block than the block holds: refused.
        {"IMA ADPCM, 506 frames in a block of 505", 0x11, 1, 8000, 256, 4, {2, 0, 0xFA, 0x01}, 0, 0, false,
         "not a WAV sound varno can read (Invalid number of samples per IMA ADPCM block (wSamplesPerBlock))",
         nullptr},
        {"MS ADPCM, 501 frames in a block of 500", 2, 1, 8000, 256, 4, msAdpcmExtension(501), 0, 0, false,
         "not a WAV sound varno can read (Invalid number of samples per MS ADPCM block (wSamplesPerBlock))",
         nullptr},
        {"8-bit mono at 3999 Hz", 1, 1, 3999, 1, 8, {}, 0, 0, false,
         "not a WAV sound varno can read (a sample rate of 3999 Hz)", nullptr},
        {"8-bit mono at 384001 Hz", 1, 1, 384001, 1, 8, {}, 0, 0, false,
         "not a WAV sound varno can read (a sample rate of 384001 Hz)", nullptr},
    };
    const SetFor factChunk("SDL_WAVE_FACT_CHUNK");
    const std::string path = scratchFolder() + "/long.wav";
    for (const LongWav& f : files) {
        SCOPED_TRACE(f.name);
        const std::size_t headerBytes =
            writeSparseWav(path, {f.kind, f.channels, f.rate, f.blockAlign, f.bits, f.extension}, f.fileBytes, f.dataClaim);

        bounded::stop();
        bounded::waitForLoads();
        watch.reset();
        const RecordedLoadLines lines;
        const std::size_t before = heapInUse();
        watch.weighFrom(before);
        // Set while the loader, which reads it, waits for work.
        factChunk.set(f.factChunk);
        ASSERT_TRUE(bounded::play(path));
        const std::size_t accepted = bounded::acceptedCount();
        EXPECT_EQ(accepted, f.plays ? keptSamples : defaultSamples);
        std::uint64_t bytesRead = 0;
        for (const SoundPiece& piece : watch.piecesOf(path))
            bytesRead += piece.kind == SoundPiece::Kind::read ? piece.count : 0;
        // The header is read twice: to hold the data chunk, and by SDL.
        EXPECT_LE(bytesRead, f.keptBytes + 2 * headerBytes);
        if (f.plays) {
            EXPECT_GE(bytesRead, f.keptBytes);
        }
        {
            const std::lock_guard hold(watch.lock);
            // SDL's copy of what it read and the samples kept, besides the
            // buffers that convert one piece.
            const double keptBytes = static_cast<double>(keptSamples * sizeof(std::int16_t));
            EXPECT_LE(static_cast<double>(watch.heapPeak) - static_cast<double>(before), 2 * keptBytes + 4e6);
        }
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, f.line)});
    }
    std::filesystem::remove(path);
}

// A figure of this process's memory from /proc/self/status, in bytes
// ("VmRSS": resident now, "VmHWM": the most resident since the last reset).
std::uint64_t statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const std::size_t digits = line.find_first_of("0123456789");
        std::uint64_t kilobytes = 0;
        if (digits != std::string::npos)
            std::from_chars(line.data() + digits, line.data() + line.size(), kilobytes);
        return kilobytes * 1024;
    }
    throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}

// The buffers that read and convert one piece of a load: a megabyte read,
// SDL's decoding of it (four times its size for ADPCM) and the converter's
// own buffers, with room for the allocator's rounding.
constexpr double pieceBuffers = 16e6;

// The most this process is resident over the load of the track, above what it
// was before it: 0 when that is at most twice the samples kept plus a piece's
// buffers, 1 with a line on standard error when not.
int loadPeakHere(const std::string& track)
{
    const double before = static_cast<double>(statusBytes("VmRSS"));
    {
        // Starts the peak afresh from what is resident now.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.close();
        if (!reset) {
            std::fputs("the peak resident size cannot be reset (/proc/self/clear_refs)\n", stderr);
            return 1;
        }
    }
    if (!bounded::play(track)) {
        std::fputs("the track was refused\n", stderr);
        return 1;
    }
    const double kept = static_cast<double>(bounded::acceptedCount() * sizeof(std::int16_t));
    const double grown = static_cast<double>(statusBytes("VmHWM")) - before;
    const std::string figures = "the load took up to " + std::to_string(static_cast<long long>(grown)) +
                                " bytes more for " + std::to_string(static_cast<long long>(kept)) +
                                " bytes of samples kept";
    if (kept == 0 || grown > 2 * kept + pieceBuffers) {
        std::fputs(("a load takes too much memory: " + figures + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}

// The memory a load takes at its peak, resident and all (SDL's buffers
// among it), is at most about twice the samples the channel keeps of it,
// plus the buffers of a piece, for every kind of sample the loader takes and
// at every rate: sparse files whose data, read whole, would take many times
// that. Each is weighed in a process of its own (the test binary started
// again for one case alone), whose peak no other load has raised.
struct LoadMemory {
    const char* name;
    SparseFormat format;
    std::uint64_t fileBytes;
};

void PrintTo(const LoadMemory& m, std::ostream* os) { *os << m.name; }

class SoundLoadMemoryTest : public SoundLoaderTest, public ::testing::WithParamInterface<LoadMemory> {};

TEST_P(SoundLoadMemoryTest, ALoadTakesAtMostAboutTwiceWhatItKeeps)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LoadMemory& m = GetParam();
    const std::string path = scratchFolder() + "/" + m.name + ".wav";
    writeSparseWav(path, m.format, m.fileBytes, 0);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed blocks out of use for a while, resident, to
    // catch their use after the free: a load's pieces would pile up there.
    // The child keeps none, and so weighs what the load itself holds.
    const SetFor sanitizerOptions("ASAN_OPTIONS");
    const char* options = std::getenv("ASAN_OPTIONS");
    sanitizerOptions.set((std::string(options ? options : "") + ":quarantine_size_mb=0").c_str());
#endif
    EXPECT_EXIT(std::exit(loadPeakHere(path)), ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundLoadMemoryTest,
    ::testing::Values(
        LoadMemory{"pcm8_stereo_44100", {1, 2, 44100, 2, 8, {}}, 1'500'000'000},
        LoadMemory{"pcm16_stereo_44100", {1, 2, 44100, 4, 16, {}}, 1'500'000'000},
        LoadMemory{"pcm24_stereo_44100", {1, 2, 44100, 6, 24, {}}, 1'500'000'000},
        LoadMemory{"float_stereo_44100", {3, 2, 44100, 8, 32, {}}, 1'500'000'000},
        // A minute: 737 MB of data for 10.6 MB kept.
        LoadMemory{"float_8_channels_384000", {3, 8, 384000, 32, 32, {}}, 737'280'100},
        // 505 frames in each block of 1024 bytes: ten minutes are 117 MB of
        // data, 461 MB decoded.
        LoadMemory{"ima_adpcm_4_channels_96000", {0x11, 4, 96000, 1024, 4, {2, 0, 0xF9, 0x01}}, 200'000'000}),
    NamedAfterName());

} // namespace
