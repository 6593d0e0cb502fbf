// The entry point: the start dialog, the main window, and the message and
// frame loop with the window/full-screen switch.
#include "app/data_folder.h"
#include "app/dialogs.h"
#include "app/keys.h"
#include "app/main_window.h"
#include "app/scene.h"
#include "navigation/camera.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int colourBits = 16;

// F1: the window goes and comes back at 640 x 480 in the other mode.
bool switchWindowMode()
{
    keys[VK_F1] = false;
    destroyMainWindow();
    fullScreen = !fullScreen;
    return createMainWindow(switchedWindowTitle, 640, 480, colourBits, fullScreen);
}

// VARNO_FRAME_LOG set (to anything): after each frame that was drawn and
// shown, "frame N T" on stderr, N counting from 1 over the whole run and T the
// program's millisecond timer. Scripts that drive the program wait for frames
// this way instead of guessing how long a frame takes.
struct FrameLog {
    bool enabled = std::getenv("VARNO_FRAME_LOG") != nullptr;
    unsigned long count = 0;

    void shown()
    {
        if (enabled)
            std::fprintf(stderr, "frame %lu %lu\n", ++count,
                         static_cast<unsigned long>(timerMilliseconds()));
    }
};

} // namespace

int main()
{
    std::string problem;
    if (!displayReachable(&problem)) {
        std::fprintf(stderr, "varno: %s\n", problem.c_str());
        return 1;
    }
    const std::string beside = executableFolder();
    if (!enterDataFolder(beside.empty() ? beside : beside + "/data", &problem)) {
        std::fprintf(stderr, "varno: no data folder (a folder with Tekstury in it) in %s\n", problem.c_str());
        return 1;
    }
    if (dialogBox(startDialogTemplate, startDialogProc, 0) <= 0)
        return 0;
    fullScreen = displayModeId != windowModeId;
    const Resolution& resolution = resolutions[resolutionId - firstResolutionId];
    if (!createMainWindow(windowTitle, resolution.width, resolution.height, colourBits, fullScreen))
        return 0;

    // Every normal way out ends with 0, the quit message's code included.
    int exitCode = 0;
    bool done = false;
    FrameLog frameLog;
    while (!done) {
        WindowMessage message;
        if (peekMessage(&message)) {
            // One message per iteration, and no frame in the same iteration.
            if (message.kind == MessageKind::Quit) {
                exitCode = static_cast<int>(message.wParam);
                done = true;
            } else {
                dispatchMessage(message);
            }
            continue;
        }
        handleKeys();
        if (windowFocused && windowActive)
            camera.mouseLook();
        const bool drawn = windowActive;
        if (drawn && !drawScene())
            done = true;
        if (keys[VK_ESCAPE]) {
            done = true;
        } else {
            swapBuffers(mainDeviceContext);
            if (drawn)
                frameLog.shown();
        }
        if (keys[VK_F1] && !switchWindowMode())
            return 0;
    }
    destroyMainWindow();
    return exitCode;
}
