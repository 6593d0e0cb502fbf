// varno-bench: the cost of the walk-through at 1024 x 768 in one run, one
// line per figure: start-up (window creation with the scene set-up), frames
// per second of the full frame against a clear-and-swap frame, one selection
// pass at the centre, and peak memory; then the same frame facing the burning
// fireplace and facing the television while it plays a clip, each with the
// share of the frame that the fire or the television's draw (decoding,
// stretching and uploading the clip's frame included) takes; and the frame
// facing the aquarium with its share, against the start pose, from which the
// aquarium is out of view, with its share there too, and a selection pass
// facing it, also as a share of a frame facing it; what stereo clicks with a
// four-minute track cost, a single one and a quick run of them, the longest
// frame of the run against a full frame at the start pose. Run it in a
// display (Xvfb will do) or with SDL_VIDEODRIVER=offscreen. Argument: the data
// folder (default: the "data" folder beside the executable); optional second
// argument: seconds per frame measurement (default 3).
#include "app/keys.h"
#include "app/main_window.h"
#include "app/picking.h"
#include "app/scene.h"
#include "app/scene_table.h"
#include "media/television.h"
#include "navigation/camera.h"
#include "platform/immediate_capture.h"
#include "platform/input_test_hooks.h"
#include "platform/sound.h"
#include "platform/sound_test_hooks.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int width = 1024;
constexpr int height = 768;
constexpr int selectionPasses = 20;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A mouse that stays where it was last put. Mouse look runs in every full
// frame, but a display without a pointer (the offscreen driver) or a pointer
// left anywhere on the screen would turn the view away from the pose being
// measured.
struct StillMouse {
    int x = width / 2, y = height / 2;
};
StillMouse stillMouse;

void stillMousePosition(int* x, int* y)
{
    *x = stillMouse.x;
    *y = stillMouse.y;
}

void putStillMouse(int x, int y)
{
    stillMouse.x = x;
    stillMouse.y = y;
}

// Lets the window take its messages between frames, as the frame loop does;
// a quit request does not end the measurement.
void takeMessages()
{
    WindowMessage message;
    while (peekMessage(&message)) {
        if (message.kind != MessageKind::Quit)
            dispatchMessage(message);
    }
}

// The frame loop's frame without its message check.
void fullFrame()
{
    handleKeys();
    camera.mouseLook();
    drawScene();
    swapBuffers(mainDeviceContext);
}

void clearAndSwapFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapBuffers(mainDeviceContext);
}

double framesPerSecond(void (*frame)(), double seconds)
{
    // A few frames first so that the driver has built what it caches.
    for (int i = 0; i < 10; ++i)
        frame();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
        takeMessages();
        frame();
        ++frames;
    }
    return frames / secondsSince(start);
}

// A frame drawn like drawScene, but with the pipeline drained around every
// row of the drawing order, so that each row's time includes its rasterising.
// Adds each row's seconds to rowSeconds.
void profiledFrame(double* rowSeconds)
{
    beginSceneFrame();
    for (int i = 0; i < sceneDrawCount; ++i) {
        glFinish();
        const Clock::time_point start = Clock::now();
        drawSceneRow(sceneDrawOrder[i]);
        glFinish();
        rowSeconds[i] += secondsSince(start);
    }
    camera.frameTick();
    swapBuffers(mainDeviceContext);
}

// The share of the drawing order's time that the rows of one instance take,
// over profiled frames for the given number of seconds.
double shareOf(const char* instance, double seconds)
{
    double rowSeconds[256] = {};
    if (sceneDrawCount > 256)
        return 0;
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
        takeMessages();
        profiledFrame(rowSeconds);
    }
    double all = 0, mine = 0;
    for (int i = 0; i < sceneDrawCount; ++i) {
        all += rowSeconds[i];
        if (std::strcmp(sceneDrawOrder[i].instance, instance) == 0)
            mine += rowSeconds[i];
    }
    return all > 0 ? mine / all : 0;
}

// Full frames for a while without measuring: animations that follow the frame
// time (the fire's particles, the television's lift) reach their steady state.
void settle(double seconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
        takeMessages();
        fullFrame();
    }
}

// The longest full frame over the given time.
double longestFrameSeconds(double seconds)
{
    double longest = 0;
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
        const Clock::time_point frame = Clock::now();
        fullFrame();
        const double took = secondsSince(frame);
        if (took > longest)
            longest = took;
    }
    return longest;
}

// A four-minute stereo 16-bit WAV at a rate, written into a folder of its
// own under the temporary folder, and removed with it. The channel's loader
// reads the file after the click that plays it: the bench waits for the
// loader (waitForSoundLoads) before the track goes.
class LongTrack {
public:
    static constexpr std::uint32_t seconds = 240;

    explicit LongTrack(int rate) : rate(rate)
    {
        std::error_code noTemporaryFolder;
        std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
        if (noTemporaryFolder)
            temporary = "/tmp";
        const std::string pattern = (temporary / "varno-bench-XXXXXX").string();
        std::vector<char> folderName(pattern.begin(), pattern.end());
        folderName.push_back('\0');
        if (!mkdtemp(folderName.data())) {
            std::fprintf(stderr, "varno-bench: cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
            return;
        }
        folder = folderName.data();
        path = folder + "/track-" + std::to_string(rate) + ".wav";
        written = write();
        if (!written)
            std::fprintf(stderr, "varno-bench: cannot write %s\n", path.c_str());
    }
    ~LongTrack()
    {
        waitForSoundLoads();
        if (!path.empty())
            std::remove(path.c_str());
        if (!folder.empty())
            rmdir(folder.c_str());
    }
    LongTrack(const LongTrack&) = delete;
    LongTrack& operator=(const LongTrack&) = delete;

    const int rate;
    std::string folder, path;
    bool written = false;

private:
    bool write() const
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return false;
        const std::uint32_t frames = static_cast<std::uint32_t>(rate) * seconds;
        auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, out); };
        auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, out); };
        std::fwrite("RIFF", 1, 4, out);
        u32(36 + frames * 4);
        std::fwrite("WAVEfmt ", 1, 8, out);
        u32(16);
        u16(1);
        u16(2);
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * 4);
        u16(4);
        u16(16);
        std::fwrite("data", 1, 4, out);
        u32(frames * 4);
        std::vector<std::int16_t> second(static_cast<std::size_t>(rate) * 2);
        for (std::size_t i = 0; i < second.size(); ++i)
            second[i] = static_cast<std::int16_t>((i * 37) % 16000 - 8000);
        bool ok = true;
        for (std::uint32_t s = 0; s < seconds; ++s)
            ok = ok && std::fwrite(second.data(), 2, second.size(), out) == second.size();
        return std::fclose(out) == 0 && ok;
    }
};

// Whether the channel holds the whole track, converted to its format: every
// second of it as soundRate frames.
bool holdsWholeTrack()
{
    std::size_t samples = 0;
    acceptedSoundSamples(&samples);
    return samples == static_cast<std::size_t>(soundRate) * soundChannels * LongTrack::seconds;
}

// What a stereo click with a long track costs: the click itself, and the
// longest frame in the second after it, while the channel's loader reads and
// converts the track.
struct StereoClick {
    double clickSeconds = 0;
    double longestFrameSeconds = 0;
    bool loaded = false; // the channel was handed the whole track
};

// Plays the track as a stereo click does (soundChannel.play) and draws full
// frames for a second.
StereoClick stereoClick(const LongTrack& track)
{
    StereoClick result;
    if (!track.written)
        return result;
    const Clock::time_point click = Clock::now();
    soundChannel.play(track.path.c_str());
    result.clickSeconds = secondsSince(click);
    result.longestFrameSeconds = longestFrameSeconds(1.0);
    result.loaded = holdsWholeTrack();
    soundChannel.stop();
    return result;
}

// The longest frame, a click that comes before it counted in, across a quick
// run of clicks on the stereo while the track loads: play, the next track
// (a stop and a play), stop, and play, a frame after each, then full frames
// for a second. Each click finds the track before it still loading.
struct StereoClicks {
    double longestFrameSeconds = 0;
    bool loaded = false; // the last play was handed the whole track
};

StereoClicks stereoClicks(const LongTrack& track)
{
    StereoClicks result;
    if (!track.written)
        return result;
    const char* file = track.path.c_str();
    auto timed = [&](auto click) {
        const Clock::time_point start = Clock::now();
        click();
        fullFrame();
        result.longestFrameSeconds = std::max(result.longestFrameSeconds, secondsSince(start));
    };
    timed([&] { soundChannel.play(file); });
    timed([&] {
        soundChannel.stop();
        soundChannel.play(file);
    });
    timed([&] { soundChannel.stop(); });
    timed([&] { soundChannel.play(file); });
    result.longestFrameSeconds = std::max(result.longestFrameSeconds, longestFrameSeconds(1.0));
    result.loaded = holdsWholeTrack();
    soundChannel.stop();
    return result;
}

// The resident set now, from the kernel's page count.
double residentMiB()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string defaultDataFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "data";
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/') + 1) + "data";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dataFolder = argc > 1 ? argv[1] : defaultDataFolder();
    const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    // The objects read their files relative to the working folder.
    if (chdir(dataFolder.c_str()) != 0)
        std::fprintf(stderr, "varno-bench: no data folder %s; textures will be missing\n",
                     dataFolder.c_str());

    setCursorHooks(stillMousePosition, putStillMouse);
    const Clock::time_point startUp = Clock::now();
    if (!createMainWindow("VARNO", width, height, 16, false)) {
        std::fprintf(stderr, "varno-bench: no window\n");
        return 1;
    }
    const double startUpSeconds = secondsSince(startUp);
    takeMessages();

    const double fullFps = framesPerSecond(fullFrame, seconds);
    const double clearFps = framesPerSecond(clearAndSwapFrame, seconds);

    // pickAt at the centre, where mouse look holds the cursor.
    pickAt(width / 2, height / 2, 1);
    const Clock::time_point picking = Clock::now();
    for (int i = 0; i < selectionPasses; ++i)
        pickAt(width / 2, height / 2, 1);
    const double pickSeconds = secondsSince(picking) / selectionPasses;

    // The start pose looks along +z: the aquarium, at x 6.25 to 6.85 and
    // z -9.55 to -7.55, lies behind the view's left edge.
    const double outOfViewShare = shareOf("aquarium", seconds);

    // Facing the aquarium on the oak bookcase from the living room, the whole
    // tank in view.
    camera.set(4.3f, 1.55f, -8.55f, 9.3f, 1.45f, -8.55f, 0, 1, 0);
    settle(1);
    const double aquariumFps = framesPerSecond(fullFrame, seconds);
    const double aquariumShare = shareOf("aquarium", seconds);
    pickAt(width / 2, height / 2, 1);
    const Clock::time_point pickingAquarium = Clock::now();
    for (int i = 0; i < selectionPasses; ++i)
        pickAt(width / 2, height / 2, 1);
    const double pickAquariumSeconds = secondsSince(pickingAquarium) / selectionPasses;

    // Facing the fireplace from the middle of the living room.
    camera.set(3.4f, 1.6f, -7.9f, 1.1f, 0.9f, -10.2f, 0, 1, 0);
    settle(1);
    const double fireFps = framesPerSecond(fullFrame, seconds);
    const double fireShare = shareOf("fireplace", seconds);

    // Facing the television, which comes down with its still picture
    // (channel 1), then plays clip 1 (channel 2).
    camera.set(3.8f, 1.5f, -5.5f, 3.8f, 1.4f, -9, 0, 1, 0);
    activateObject(20, 1);
    settle(2);
    const double stillShare = shareOf("television", seconds);
    activateObject(20, 1);
    settle(0.5);
    const double tvFps = framesPerSecond(fullFrame, seconds);
    const double tvShare = shareOf("television", seconds);
    const int tvChannel = television.channel;
    const float tvLift = television.lift;
    activateObject(20, 0);

    // What clicks keep of memory: 1000 selection passes as the program makes
    // them (immediate mode gathered into vertex arrays), then 200 with plain
    // immediate mode for comparison, all facing the bare ceiling.
    camera.set(3.4f, 1.6f, -5, 3.4f, 5, -5.01f, 0, 1, 0);
    settle(0.2);
    const double gatheredBefore = residentMiB();
    for (int i = 0; i < 1000; ++i)
        pickAt(width / 2, height / 2, 0);
    const double gatheredGrowth = residentMiB() - gatheredBefore;
    setSelectionCapture(false);
    const double plainBefore = residentMiB();
    for (int i = 0; i < 200; ++i)
        pickAt(width / 2, height / 2, 0);
    const double plainGrowth = residentMiB() - plainBefore;
    setSelectionCapture(true);

    // A stereo click with a four-minute track, at CD quality and at a rate
    // that must be resampled: how long the click itself takes, and the
    // longest frame in the second after it. Then quick clicks on the track at
    // CD quality, each while the one before it still loads.
    StereoClick cd, resampled;
    StereoClicks quickClicks;
    {
        const LongTrack cdTrack(44100);
        cd = stereoClick(cdTrack);
        quickClicks = stereoClicks(cdTrack);
    }
    {
        const LongTrack resampledTrack(22050);
        resampled = stereoClick(resampledTrack);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("resolution: %d x %d\n", width, height);
    std::printf("start-up (window creation with initScene): %.1f ms\n", startUpSeconds * 1000);
    std::printf("full frame (keys, mouse look, drawScene, swap; start pose, aquarium out of view): %.1f frames/s\n", fullFps);
    std::printf("clear-and-swap frame: %.1f frames/s\n", clearFps);
    std::printf("full frame / clear-and-swap: %.3f\n", fullFps / clearFps);
    std::printf("selection pass (pickAt at the centre): %.4f ms\n", pickSeconds * 1000);
    std::printf("aquarium out of view (start pose): the aquarium's share of the frame: %.1f %%\n",
                outOfViewShare * 100);
    std::printf("facing the aquarium: %.1f frames/s, %.3f of clear-and-swap; the aquarium's share of the frame: %.1f %%\n",
                aquariumFps, aquariumFps / clearFps, aquariumShare * 100);
    std::printf("selection pass facing the aquarium (pickAt at the centre): %.4f ms, %.2f of a frame facing it\n",
                pickAquariumSeconds * 1000, pickAquariumSeconds * aquariumFps);
    std::printf("facing the fireplace: %.1f frames/s, %.3f of clear-and-swap; the fireplace's share of the frame: %.1f %%\n",
                fireFps, fireFps / clearFps, fireShare * 100);
    std::printf("facing the television (channel %d, lift %.2f): %.1f frames/s, %.3f of clear-and-swap; "
                "the television's share of the frame (video decoding and upload included): %.1f %%, "
                "against %.1f %% for its still picture\n",
                tvChannel, tvLift, tvFps, tvFps / clearFps, tvShare * 100, stillShare * 100);
    std::printf("memory kept by 1000 clicks: %.1f MiB; by 200 clicks with plain immediate mode: %.1f MiB\n",
                gatheredGrowth, plainGrowth);
    std::printf("stereo click with a 4-minute track: the click %.2f ms, the longest frame after it %.1f ms; "
                "resampled from 22050 Hz: %.2f ms and %.1f ms\n",
                cd.clickSeconds * 1000, cd.longestFrameSeconds * 1000, resampled.clickSeconds * 1000,
                resampled.longestFrameSeconds * 1000);
    std::printf("stereo clicks play, next track, stop, play on a 4-minute track, each while the track loads: "
                "the longest frame %.1f ms, %.2f of a full frame at the start pose\n",
                quickClicks.longestFrameSeconds * 1000, quickClicks.longestFrameSeconds * fullFps);
    std::printf("peak memory (maxrss): %.1f MiB\n", usage.ru_maxrss / 1024.0);

    destroyMainWindow();
    // A click that loaded something else (the channel's default sound for
    // a file it could not read) times nothing like a long track.
    bool stereoLoaded = true;
    for (const auto& [rate, click] : {std::pair{44100, cd}, std::pair{22050, resampled}}) {
        if (!click.loaded) {
            std::fprintf(stderr, "varno-bench: the stereo click at %d Hz did not load its whole track\n", rate);
            stereoLoaded = false;
        }
    }
    if (!quickClicks.loaded) {
        std::fprintf(stderr, "varno-bench: the last of the quick stereo clicks did not load its whole track\n");
        stereoLoaded = false;
    }
    return stereoLoaded ? 0 : 1;
}
