// varno-bench: the cost of the walk-through at 1024 x 768 in one run, one
// line per figure: start-up (window creation with the scene set-up), frames
// per second of the full frame against a clear-and-swap frame, one selection
// pass at the centre, and peak memory. Run it in a display (Xvfb will do) or
// with SDL_VIDEODRIVER=offscreen. Argument: the data folder (default: the
// "data" folder beside the executable); optional second argument: seconds per
// frame measurement (default 3).
#include "app/keys.h"
#include "app/main_window.h"
#include "app/picking.h"
#include "app/scene.h"
#include "navigation/camera.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int width = 1024;
constexpr int height = 768;
constexpr int selectionPasses = 20;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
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

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("resolution: %d x %d\n", width, height);
    std::printf("start-up (window creation with initScene): %.1f ms\n", startUpSeconds * 1000);
    std::printf("full frame (keys, mouse look, drawScene, swap): %.1f frames/s\n", fullFps);
    std::printf("clear-and-swap frame: %.1f frames/s\n", clearFps);
    std::printf("full frame / clear-and-swap: %.3f\n", fullFps / clearFps);
    std::printf("selection pass (pickAt at the centre): %.4f ms\n", pickSeconds * 1000);
    std::printf("peak memory (maxrss): %.1f MiB\n", usage.ru_maxrss / 1024.0);

    destroyMainWindow();
    return 0;
}
