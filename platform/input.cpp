// The key-state query, the screen cursor and the main window's title, on SDL2
// and the window's own queue (window.h). Leaves out mouse buttons in the key
// state and cursor clipping; the test hooks of input_test_hooks.h replace both halves.
#include "platform/input.h"
#include "platform/input_test_hooks.h"
#include "platform/window.h"

#include <SDL.h>

#include <string>

namespace {

struct InputState {
    bool (*keyStateHook)(int virtualKey) = nullptr;
    void (*getCursorHook)(int* x, int* y) = nullptr;
    void (*setCursorHook)(int x, int y) = nullptr;
    void (*originHook)(int* x, int* y) = nullptr;
    bool (*heldOutsideHook)() = nullptr;
    int originX = 0; // the client area's place at the last look
    int originY = 0;
    bool pointerDisplaced = false;
    std::string title;
};

InputState input;

} // namespace

bool keyStateDown(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return false;
    if (input.keyStateHook)
        return input.keyStateHook(virtualKey);
    return virtualKeyDown(virtualKey);
}

void getCursorScreenPosition(int* x, int* y)
{
    if (input.getCursorHook) {
        input.getCursorHook(x, y);
        return;
    }
    *x = 0;
    *y = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GetGlobalMouseState(x, y);
}

void setCursorScreenPosition(int x, int y)
{
    if (input.setCursorHook) {
        input.setCursorHook(x, y);
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WarpMouseGlobal(x, y);
}

void getClientScreenOrigin(int* x, int* y)
{
    if (input.originHook) {
        input.originHook(x, y);
    } else {
        *x = 0;
        *y = 0;
        if (WindowHandle window = currentWindow())
            windowClientOrigin(window, x, y);
    }
    // The window moved (a window manager moves a new window below its title
    // bar, the user may move it anywhere): the view's centre moved on the
    // screen, and the pointer did not move with it.
    if (*x != input.originX || *y != input.originY) {
        input.originX = *x;
        input.originY = *y;
        input.pointerDisplaced = true;
    }
}

void notePointerDisplaced()
{
    input.pointerDisplaced = true;
}

bool pointerHeldOutside()
{
    if (input.heldOutsideHook)
        return input.heldOutsideHook();
    WindowHandle window = currentWindow();
    return window && pointerHeldElsewhere(window);
}

bool takePointerDisplaced()
{
    const bool displaced = input.pointerDisplaced;
    input.pointerDisplaced = false;
    return displaced;
}

void setMainWindowTitle(const char* utf8Title)
{
    input.title = utf8Title ? utf8Title : "";
    if (WindowHandle window = currentWindow())
        setWindowTitle(window, input.title.c_str());
}

void setKeyStateHook(bool (*hook)(int virtualKey))
{
    input.keyStateHook = hook;
}

void setCursorHooks(void (*get)(int* x, int* y), void (*set)(int x, int y))
{
    input.getCursorHook = get;
    input.setCursorHook = set;
}

void setClientOriginHook(void (*origin)(int* x, int* y))
{
    input.originHook = origin;
}

void setPointerHeldOutsideHook(bool (*heldOutside)())
{
    input.heldOutsideHook = heldOutside;
}

const char* lastMainWindowTitle()
{
    return input.title.c_str();
}
