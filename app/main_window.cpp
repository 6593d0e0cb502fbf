#include "app/main_window.h"

#include "app/picking.h"
#include "app/scene.h"
#include "media/television.h"
#include "navigation/camera.h"
#include "platform/message_box.h"

#include <GL/gl.h>
#include <GL/glu.h>

WindowHandle mainWindow = nullptr;
DeviceContext mainDeviceContext = nullptr;
GlContextHandle glContext = nullptr;

bool fullScreen = false;
bool windowActive = true;
bool windowFocused = true;
bool keys[256] = {};
bool fogKeyArmed = true;
bool textureKeyArmed = true;
bool boxKeyArmed = true;
bool nightKeyArmed = true;

namespace {

// The format asked for on the first creation and reused by every later one.
PixelFormat pixelFormat{};
bool pixelFormatFilled = false;

void showCreateError(const char* text)
{
    messageBox(text, "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

void showShutdownError(const char* text)
{
    messageBox(text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

bool failCreation(const char* text)
{
    destroyMainWindow();
    showCreateError(text);
    return false;
}

void requestQuit()
{
    closeOpenVideo();
    postQuitMessage(0);
}

} // namespace

// Closing the window or Escape must not leave a video stream open: the
// television holds one while its channel is above 1 (a clip).
void closeOpenVideo()
{
    if (television.channel >= Television::firstClipChannel)
        television.shutdown();
}

bool createMainWindow(const char* title, int width, int height, int bits, bool fullScreenFlag)
{
    fullScreen = fullScreenFlag;
    if (!registerWindowClass(mainWindowProc)) {
        showCreateError("Failed To Register The Window Class.");
        return false;
    }
    if (fullScreen && !changeDisplayMode(width, height, bits)) {
        if (messageBox("The Requested Fullscreen Mode Is Not Supported By\n"
                       "Your Video Card. Use Windowed Mode Instead?",
                       "OPENGL", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            fullScreen = false;
        } else {
            messageBox("Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    // The window's visual is chosen when it is made, so the format is filled
    // before the window rather than after it.
    // At least 24 depth bits where the display offers them, and the same
    // depth in every window: the flat's depth precision, and with it which of
    // two faces close together shows, is the same after F1 as before.
    if (!pixelFormatFilled) {
        pixelFormat = {bits, 24, true};
        pixelFormatFilled = true;
    }
    mainWindow = createWindow(title, width, height, fullScreen, pixelFormat);
    if (!mainWindow)
        return failCreation("Window Creation Error.");
    mainDeviceContext = getDeviceContext(mainWindow);
    if (!mainDeviceContext)
        return failCreation("Can't Create A GL Device Context.");
    const int format = choosePixelFormat(mainDeviceContext, pixelFormat);
    if (format == 0)
        return failCreation("Can't Find A Suitable PixelFormat.");
    if (!setPixelFormat(mainDeviceContext, format, pixelFormat))
        return failCreation("Can't Set The PixelFormat.");
    glContext = createGlContext(mainDeviceContext);
    if (!glContext)
        return failCreation("Can't Create A GL Rendering Context.");
    if (!makeGlContextCurrent(mainDeviceContext, glContext))
        return failCreation("Can't Activate The GL Rendering Context.");
    showWindow(mainWindow);
    resizeView(width, height);
    if (!initScene())
        return failCreation("Initialization Failed.");
    // The first view looks where the scene set-up points it, whatever the
    // pointer did before; keys released while no window was there read up.
    camera.centreCursor();
    releaseKeysNotHeld(keys);
    return true;
}

void destroyMainWindow()
{
    if (fullScreen)
        restoreDisplayMode();
    if (glContext) {
        if (!makeGlContextCurrent(nullptr, nullptr))
            showShutdownError("Release Of DC And RC Failed.");
        if (!deleteGlContext(glContext))
            showShutdownError("Release Rendering Context Failed.");
        glContext = nullptr;
    }
    if (mainDeviceContext) {
        if (!releaseDeviceContext(mainWindow, mainDeviceContext))
            showShutdownError("Release Device Context Failed.");
        mainDeviceContext = nullptr;
    }
    if (mainWindow) {
        if (!destroyWindow(mainWindow))
            showShutdownError("Could Not Release hWnd.");
        mainWindow = nullptr;
    }
    if (!unregisterWindowClass())
        showShutdownError("Could Not Unregister Class.");
}

long mainWindowProc(const WindowMessage& message)
{
    switch (message.kind) {
    case MessageKind::Activate: {
        windowActive = highWord(message.wParam) == 0;
        const bool focused = lowWord(message.wParam) != WA_INACTIVE;
        // Wherever the pointer went meanwhile (over another window, or to
        // the button that answered a box) is no turn of the view.
        if (focused && !windowFocused)
            camera.centreCursor();
        windowFocused = focused;
        return 0;
    }
    case MessageKind::SysCommand:
        // The screen saver and monitor power-off are refused while we run.
        return 0;
    case MessageKind::Close:
        requestQuit();
        return 0;
    case MessageKind::KeyDown:
        if (message.wParam == VK_ESCAPE)
            requestQuit();
        if (message.wParam < 256)
            keys[message.wParam] = true;
        return 0;
    case MessageKind::KeyUp:
        if (message.wParam < 256)
            keys[message.wParam] = false;
        switch (message.wParam) {
        case 'F': fogKeyArmed = true; break;
        case 'T': textureKeyArmed = true; break;
        case 'B': boxKeyArmed = true; break;
        case 'M': nightKeyArmed = true; break;
        default: break;
        }
        return 0;
    case MessageKind::Size:
        resizeView(static_cast<int>(lowWord(message.lParam)), static_cast<int>(highWord(message.lParam)));
        return 0;
    case MessageKind::LeftButtonDown:
        pickAt(static_cast<int>(lowWord(message.lParam)), static_cast<int>(highWord(message.lParam)), 1);
        return 0;
    case MessageKind::RightButtonDown:
        pickAt(static_cast<int>(lowWord(message.lParam)), static_cast<int>(highWord(message.lParam)), 0);
        return 0;
    default:
        return 0;
    }
}

void resizeView(int width, int height)
{
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, aspect, 0.01, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.viewportWidth = width;
    camera.viewportHeight = height;
}
