// SDL2 behind the Win32-like window, queue, pixel format and display mode of
// window.h. Leaves out: several windows, window classes beyond one procedure,
// and colour depth in display modes (X11 modes have the desktop's depth).
#include "platform/window.h"

#include "platform/gl_depth.h"
#include "platform/window_test_hooks.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <GL/gl.h>

#include <cstddef>
#include <deque>
#include <span>
#include <utility>

struct PlatformWindow {
    SDL_Window* sdlWindow = nullptr;
    std::uint32_t serial = 0;
    bool fullScreen = false;
    bool deviceContextTaken = false;
    int formatNumber = 0;
    PixelFormat format{};   // as requested
    int leastDepthBits = 0; // what the window's visual was chosen for
};

static_assert(xFocusNone == None && xFocusPointerRoot == PointerRoot,
              "the focus values of window_test_hooks.h are X's own");
static_assert(mouseButtonBit(SDL_BUTTON_LEFT) == SDL_BUTTON_LMASK &&
                  mouseButtonBit(SDL_BUTTON_MIDDLE) == SDL_BUTTON_MMASK &&
                  mouseButtonBit(SDL_BUTTON_RIGHT) == SDL_BUTTON_RMASK,
              "the button bits of window_test_hooks.h are SDL's own");
static_assert(Button1Mask == mouseButtonBit(1) << 8 && Button2Mask == mouseButtonBit(2) << 8 &&
                  Button3Mask == mouseButtonBit(3) << 8,
              "X's masks of buttons 1 to 3 are the button bits moved up by 8");
static_assert(xNotifyNormal == NotifyNormal && xNotifyGrab == NotifyGrab && xNotifyUngrab == NotifyUngrab &&
                  xNotifyWhileGrabbed == NotifyWhileGrabbed,
              "the focus modes of window_test_hooks.h are X's own");

bool focusOnAnotherWindow(unsigned long focus, unsigned long ownWindow, unsigned long rootWindow,
                          unsigned long managerCheckWindow)
{
    return focus != xFocusNone && focus != xFocusPointerRoot && focus != rootWindow &&
           focus != ownWindow && focus != managerCheckWindow;
}

std::uint32_t buttonsHeldOutside(std::uint32_t serverHeld, std::uint32_t* pressedOnView,
                                 std::span<const ViewButtonEvent> queued)
{
    *pressedOnView &= serverHeld;
    std::uint32_t onView = *pressedOnView;
    for (const ViewButtonEvent& event : queued) {
        if (event.down)
            onView |= mouseButtonBit(event.button);
        else
            onView &= ~mouseButtonBit(event.button);
    }
    return serverHeld & ~onView;
}

void noteFocusEvent(KeyboardHold* hold, bool focusIn, int mode)
{
    // A grab whose window is this one's frame or the root takes the focus
    // out of this window; a FocusIn of mode Grab is a grab on this very
    // window, which sends the keys here.
    hold->held = mode == xNotifyWhileGrabbed || (mode == xNotifyGrab && !focusIn);
    hold->heldSince = hold->heldSince || hold->held;
}

bool takeKeyboardHeld(KeyboardHold* hold)
{
    const bool held = hold->held || hold->heldSince;
    hold->heldSince = false;
    return held;
}

namespace {

struct WindowSystem {
    WindowProcedure procedure = nullptr;
    bool classRegistered = false;
    bool modePending = false;
    SDL_DisplayMode pendingMode{};
    PlatformWindow* window = nullptr;
    std::uint32_t nextSerial = 1;
    std::deque<WindowMessage> queue;
    bool keyState[256] = {};
    // The buttons whose press on the view was read and whose release was
    // not (window_test_hooks.h), for the one window or the one before it.
    std::uint32_t pressedOnView = 0;
    // Whether another client holds the keyboard, from the focus events of
    // the one window (window_test_hooks.h); SDL passes over those of grabs.
    KeyboardHold keyboardHold;
    SDL_Cursor* crossCursor = nullptr; // the class's cursor, never hidden
};

WindowSystem windows;

// SDL key code to virtual-key code. Letters and digits are handled by range.
constexpr std::pair<SDL_Keycode, int> keyTable[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END}, {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_1, VK_NUMPAD0 + 1}, {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4}, {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD}, {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_F1, VK_F1}, {SDLK_F2, VK_F1 + 1}, {SDLK_F3, VK_F1 + 2}, {SDLK_F4, VK_F1 + 3},
    {SDLK_F5, VK_F1 + 4}, {SDLK_F6, VK_F1 + 5}, {SDLK_F7, VK_F1 + 6}, {SDLK_F8, VK_F1 + 7},
    {SDLK_F9, VK_F1 + 8}, {SDLK_F10, VK_F10}, {SDLK_F11, VK_F1 + 10}, {SDLK_F12, VK_F12},
};

long sendMessage(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam)
{
    if (!windows.procedure || !windows.window)
        return 0;
    return windows.procedure({kind, wParam, lParam, windows.window->serial});
}

void queueMessage(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam)
{
    if (windows.window)
        windows.queue.push_back({kind, wParam, lParam, windows.window->serial});
}

bool isMinimised()
{
    return windows.window &&
           (SDL_GetWindowFlags(windows.window->sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

// The X display and window behind an SDL window; false when it is not an X
// window.
bool x11Window(SDL_Window* sdlWindow, Display** display, ::Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

// Whether the keyboard focus the server reports is on a window other than
// this one (see window_test_hooks.h).
bool focusOnAnotherWindow(SDL_Window* sdlWindow)
{
    Display* display = nullptr;
    ::Window own = None;
    if (!x11Window(sdlWindow, &display, &own))
        return false;
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    const ::Window root = DefaultRootWindow(display);
    // The window a window manager names on the root as its own.
    ::Window managerCheck = None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        managerCheck = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return ::focusOnAnotherWindow(focus, own, root, managerCheck);
}

// A full-screen window that the user switches away from (the focus is on
// another window now) is minimised, which gives the desktop its own display
// mode back; SDL sets the program's mode again when the window is restored.
// Losing the focus to nobody is no switch: the window keeps its mode and
// stays on the screen.
void minimiseIfSwitchedAway()
{
    PlatformWindow* window = windows.window;
    if (window && window->fullScreen && !isMinimised() && focusOnAnotherWindow(window->sdlWindow))
        SDL_MinimizeWindow(window->sdlWindow);
}

// Sees every X event as SDL reads it from the server, before it is queued,
// and keeps from the focus events of the window whether another client
// holds the keyboard: so the answer is up to date as soon as SDL has read
// what the server sent, whatever is still queued.
int watchFocusEvents(void* /*unused*/, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || !windows.window || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& xEvent = event->syswm.msg->msg.x11.event;
    if (xEvent.type != FocusIn && xEvent.type != FocusOut)
        return 0;
    Display* display = nullptr;
    ::Window own = None;
    if (x11Window(windows.window->sdlWindow, &display, &own) && xEvent.xfocus.window == own)
        noteFocusEvent(&windows.keyboardHold, xEvent.type == FocusIn, xEvent.xfocus.mode);
    return 0;
}

void translateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        queueMessage(MessageKind::Size, 0, makeLong(static_cast<unsigned>(event.data1),
                                                    static_cast<unsigned>(event.data2)));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        queueMessage(MessageKind::Activate, makeLong(WA_INACTIVE, 1), 0);
        queueMessage(MessageKind::Size, 0, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED: {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(windows.window->sdlWindow, &width, &height);
        queueMessage(MessageKind::Size, 0,
                     makeLong(static_cast<unsigned>(width), static_cast<unsigned>(height)));
        queueMessage(MessageKind::Activate, makeLong(WA_ACTIVE, 0), 0);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        queueMessage(MessageKind::Activate, makeLong(WA_ACTIVE, isMinimised() ? 1 : 0), 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        queueMessage(MessageKind::Activate, makeLong(WA_INACTIVE, isMinimised() ? 1 : 0), 0);
        minimiseIfSwitchedAway();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        queueMessage(MessageKind::Close, 0, 0);
        break;
    default:
        break;
    }
}

void translateKeyEvent(const SDL_KeyboardEvent& event)
{
    const int vk = virtualKeyFromSdl(event.keysym.sym);
    if (vk == 0)
        return;
    const MessageKind kind =
        keyMessageKind(vk, event.type == SDL_KEYDOWN, (event.keysym.mod & KMOD_ALT) != 0);
    queueMessage(kind, static_cast<std::uint32_t>(vk), 0);
}

bool belongsToWindow(std::uint32_t sdlWindowId)
{
    return windows.window && sdlWindowId == SDL_GetWindowID(windows.window->sdlWindow);
}

// Buttons 1 to 3 are all that mouse look asks the server about (left,
// middle, right); SDL numbers the others on from there.
bool lookButton(const SDL_MouseButtonEvent& event)
{
    return event.button >= SDL_BUTTON_LEFT && event.button <= SDL_BUTTON_RIGHT;
}

// The presses and releases of the view still waiting in SDL's queue, oldest
// first (the caller has had SDL read what the X server sent until now). Past
// the first 64 of them a press reads as not the view's: mouse look then only
// waits.
std::size_t queuedViewButtons(std::span<ViewButtonEvent, 64> out)
{
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
    std::size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_MouseButtonEvent& event = events[i].button;
        if (belongsToWindow(event.windowID) && lookButton(event))
            out[kept++] = {event.button, event.type == SDL_MOUSEBUTTONDOWN};
    }
    return kept;
}

// Moves every pending system event into the queue, in arrival order. Events
// of a window that no longer exists are dropped here.
void pumpSystemEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            if (belongsToWindow(event.window.windowID))
                translateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (belongsToWindow(event.key.windowID))
                translateKeyEvent(event.key);
            break;
        case SDL_MOUSEBUTTONUP:
            if (belongsToWindow(event.button.windowID) && lookButton(event.button))
                windows.pressedOnView &= ~mouseButtonBit(event.button.button);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!belongsToWindow(event.button.windowID))
                break;
            if (lookButton(event.button))
                windows.pressedOnView |= mouseButtonBit(event.button.button);
            if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
                queueMessage(event.button.button == SDL_BUTTON_LEFT ? MessageKind::LeftButtonDown
                                                                    : MessageKind::RightButtonDown,
                             0, makeLong(static_cast<unsigned>(event.button.x),
                                         static_cast<unsigned>(event.button.y)));
            break;
        default:
            break;
        }
    }
}

void noteKeyState(const WindowMessage& message)
{
    if (message.wParam > 255)
        return;
    switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
        windows.keyState[message.wParam] = true;
        break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        windows.keyState[message.wParam] = false;
        break;
    default:
        break;
    }
}

int minimumChannelBits(int colorBits)
{
    return colorBits <= 16 ? 5 : 8;
}

// The attributes the next window's visual is chosen by: the format with at
// least depthBits of depth, no destination alpha, no stencil.
void setGlAttributes(const PixelFormat& format, int depthBits)
{
    const int channel = minimumChannelBits(format.colorBits);
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
}

} // namespace

int virtualKeyFromSdl(std::int32_t sdlKeyCode)
{
    if (sdlKeyCode >= SDLK_a && sdlKeyCode <= SDLK_z)
        return 'A' + (sdlKeyCode - SDLK_a);
    if (sdlKeyCode >= SDLK_0 && sdlKeyCode <= SDLK_9)
        return '0' + (sdlKeyCode - SDLK_0);
    for (const auto& [sdl, vk] : keyTable)
        if (sdl == sdlKeyCode)
            return vk;
    return 0;
}

MessageKind keyMessageKind(int virtualKey, bool down, bool altHeld)
{
    // As on Windows: the window's own key messages never see these.
    const bool system = altHeld || virtualKey == VK_MENU || virtualKey == VK_F10;
    if (down)
        return system ? MessageKind::SysKeyDown : MessageKind::KeyDown;
    return system ? MessageKind::SysKeyUp : MessageKind::KeyUp;
}

bool registerWindowClass(WindowProcedure procedure)
{
    if (windows.classRegistered) {
        windows.procedure = procedure;
        return true;
    }
    // Ctrl+C and kill end the program as for any other; SDL would turn them
    // into a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL would minimise a full-screen window whenever it loses the focus,
    // also for the moment a window manager unmaps it to take its frame off
    // as it makes it full screen: the window came up minimised. Which losses
    // minimise it is decided here (minimiseIfSwitchedAway).
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0", SDL_HINT_OVERRIDE);
    // SDL would grab the pointer for the window while a button is down and
    // let it go only when it reads the release. A click that opens a message
    // box is read, and the box shown, while the button is still down: its
    // release then waits unread behind the box, the grab stays, and every
    // click on the box's buttons went to the window. The server's own grab
    // of a press ends with the release, read or not, and mouse look needs
    // no more: it puts the pointer back into the view itself.
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_AUTO_CAPTURE, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Each X event also comes as a system event, for watchFocusEvents; the
    // queue drops them (pumpSystemEvents).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(watchFocusEvents, nullptr);
    windows.procedure = procedure;
    windows.classRegistered = true;
    windows.crossCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    return true;
}

bool unregisterWindowClass()
{
    if (windows.window)
        return false;
    if (windows.classRegistered) {
        windows.classRegistered = false;
        windows.procedure = nullptr;
        if (windows.crossCursor) {
            SDL_FreeCursor(windows.crossCursor);
            windows.crossCursor = nullptr;
        }
        SDL_DelEventWatch(watchFocusEvents, nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return true;
}

bool changeDisplayMode(int width, int height, int /*bits*/)
{
    windows.modePending = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) {
            windows.pendingMode = mode;
            windows.modePending = true;
            return true;
        }
    }
    return false;
}

void restoreDisplayMode()
{
    windows.modePending = false;
    if (windows.window && windows.window->fullScreen) {
        SDL_SetWindowFullscreen(windows.window->sdlWindow, 0);
        windows.window->fullScreen = false;
    }
}

WindowHandle createWindow(const char* title, int width, int height, bool fullScreen,
                          const PixelFormat& format)
{
    if (windows.window || !windows.classRegistered)
        return nullptr;
    const bool applyMode = fullScreen && windows.modePending;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (applyMode)
        flags |= SDL_WINDOW_FULLSCREEN;
    // The visual is chosen here: the deepest depth buffer the display offers
    // (gl_depth.h), the same for every window.
    int leastDepthBits = 0;
    SDL_Window* sdlWindow = nullptr;
    // The new window has been told of no grab yet.
    windows.keyboardHold = {};
    for (int depth : depthBitsToTry(format.depthBits)) {
        leastDepthBits = depth;
        setGlAttributes(format, depth);
        sdlWindow = SDL_CreateWindow(title, 0, 0, width, height, flags);
        if (sdlWindow)
            break;
    }
    if (!sdlWindow)
        return nullptr;
    if (applyMode && SDL_SetWindowDisplayMode(sdlWindow, &windows.pendingMode) != 0) {
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    auto* window = new PlatformWindow;
    window->sdlWindow = sdlWindow;
    window->serial = windows.nextSerial++;
    window->fullScreen = applyMode;
    window->format = format;
    window->leastDepthBits = leastDepthBits;
    windows.window = window;
    if (windows.crossCursor)
        SDL_SetCursor(windows.crossCursor);
    sendMessage(MessageKind::Size, 0,
                makeLong(static_cast<unsigned>(width), static_cast<unsigned>(height)));
    return window;
}

void showWindow(WindowHandle window)
{
    if (!window || window != windows.window)
        return;
    SDL_ShowWindow(window->sdlWindow);
    SDL_RaiseWindow(window->sdlWindow);
    sendMessage(MessageKind::Activate, makeLong(WA_ACTIVE, 0), 0);
}

bool destroyWindow(WindowHandle window)
{
    if (!window || window != windows.window)
        return false;
    // What the system still holds for this window goes with it.
    pumpSystemEvents();
    const std::uint32_t serial = window->serial;
    std::erase_if(windows.queue, [serial](const WindowMessage& m) { return m.window == serial; });
    if (window->fullScreen)
        SDL_SetWindowFullscreen(window->sdlWindow, 0);
    SDL_DestroyWindow(window->sdlWindow);
    windows.window = nullptr;
    delete window;
    return true;
}

void setWindowTitle(WindowHandle window, const char* utf8Title)
{
    if (window && window == windows.window)
        SDL_SetWindowTitle(window->sdlWindow, utf8Title);
}

void windowClientOrigin(WindowHandle window, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (!window || window != windows.window)
        return;
    // SDL gives the display's corner for any window flagged full screen,
    // also where no window manager made it so: twm leaves it framed below
    // its title bar. The X server knows where the client area is.
    Display* display = nullptr;
    ::Window own = None;
    ::Window child = None;
    if (!x11Window(window->sdlWindow, &display, &own) ||
        !XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, x, y, &child))
        SDL_GetWindowPosition(window->sdlWindow, x, y);
}

WindowHandle currentWindow()
{
    return windows.window;
}

bool windowHasFocus(WindowHandle window)
{
    return window && window == windows.window &&
           (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void focusWindow(WindowHandle window)
{
    if (window && window == windows.window)
        SDL_SetWindowInputFocus(window->sdlWindow);
}

namespace {

// The X display and window behind the program's one window; false for any
// other handle, or when it is not an X window.
bool ownX11Window(WindowHandle window, Display** display, ::Window* own)
{
    return window && window == windows.window && x11Window(window->sdlWindow, display, own);
}

} // namespace

bool pointerHeldElsewhere(WindowHandle window)
{
    Display* display = nullptr;
    ::Window own = None;
    if (!ownX11Window(window, &display, &own))
        return false;
    ::Window root = None;
    ::Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    // One round trip: whatever the server sent before its answer is in the
    // connection's queue by now, and SDL reads it, past the focus watch, at
    // once. So the grab's FocusOut that came before a pointer the window
    // manager moved has been seen, and so has a press on the view that came
    // just before the answer, or the release of a press on the view that
    // came before a press elsewhere.
    const bool onThisScreen = XQueryPointer(display, own, &root, &child, &rootX, &rootY, &x, &y, &mask);
    SDL_PumpEvents();
    const bool keyboardHeld = takeKeyboardHeld(&windows.keyboardHold);
    const std::uint32_t held =
        onThisScreen ? (mask >> 8) & (mouseButtonBit(1) | mouseButtonBit(2) | mouseButtonBit(3)) : 0;
    ViewButtonEvent queued[64];
    const std::size_t count = held != 0 ? queuedViewButtons(queued) : 0;
    return buttonsHeldOutside(held, &windows.pressedOnView, std::span(queued, count)) != 0 || keyboardHeld;
}

DeviceContext getDeviceContext(WindowHandle window)
{
    if (!window || window != windows.window)
        return nullptr;
    window->deviceContextTaken = true;
    return window;
}

bool releaseDeviceContext(WindowHandle window, DeviceContext context)
{
    if (!window || window != context || window != windows.window || !window->deviceContextTaken)
        return false;
    window->deviceContextTaken = false;
    return true;
}

int choosePixelFormat(DeviceContext context, const PixelFormat& format)
{
    if (!context || context != windows.window)
        return 0;
    // The visual was chosen from the same request when the window was made.
    const bool sameRequest = format.colorBits == context->format.colorBits &&
                             format.depthBits == context->format.depthBits &&
                             format.doubleBuffer == context->format.doubleBuffer;
    const bool hasGl = (SDL_GetWindowFlags(context->sdlWindow) & SDL_WINDOW_OPENGL) != 0;
    return sameRequest && hasGl ? 1 : 0;
}

bool setPixelFormat(DeviceContext context, int formatNumber, const PixelFormat& /*format*/)
{
    if (!context || context != windows.window || formatNumber <= 0)
        return false;
    context->formatNumber = formatNumber;
    return true;
}

GlContextHandle createGlContext(DeviceContext context)
{
    if (!context || context != windows.window || context->formatNumber <= 0)
        return nullptr;
    SDL_GLContext glContext = SDL_GL_CreateContext(context->sdlWindow);
    if (!glContext)
        return nullptr;
    // Double buffering is not checked: a display-less surface reports a single
    // buffer and still swaps.
    int depth = 0;
    int alpha = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
    if (depth < context->leastDepthBits) {
        SDL_GL_DeleteContext(glContext);
        return nullptr;
    }
    if (alpha > 0) {
        // The program asked for no destination alpha: keep alpha at 1 so the
        // picture reads the same wherever the frame buffer's alpha is used.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(context->sdlWindow);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
    SDL_GL_MakeCurrent(nullptr, nullptr);
    return glContext;
}

bool makeGlContextCurrent(DeviceContext context, GlContextHandle glContext)
{
    if (!context && !glContext)
        return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (!context || context != windows.window || !glContext)
        return false;
    if (SDL_GL_MakeCurrent(context->sdlWindow, static_cast<SDL_GLContext>(glContext)) != 0)
        return false;
    SDL_GL_SetSwapInterval(1);
    return true;
}

bool deleteGlContext(GlContextHandle glContext)
{
    if (!glContext)
        return false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    return true;
}

void swapBuffers(DeviceContext context)
{
    if (context && context == windows.window)
        SDL_GL_SwapWindow(context->sdlWindow);
}

bool peekMessage(WindowMessage* message)
{
    pumpSystemEvents();
    if (windows.queue.empty())
        return false;
    *message = windows.queue.front();
    windows.queue.pop_front();
    noteKeyState(*message);
    return true;
}

long dispatchMessage(const WindowMessage& message)
{
    if (message.kind == MessageKind::Quit || !windows.procedure || !windows.window ||
        message.window != windows.window->serial)
        return 0;
    return windows.procedure(message);
}

void postQuitMessage(int exitCode)
{
    pumpSystemEvents();
    windows.queue.push_back({MessageKind::Quit, static_cast<std::uint32_t>(exitCode), 0, 0});
}

void postWindowMessage(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam)
{
    queueMessage(kind, wParam, lParam);
}

void releaseKeysNotHeld(bool keys[256])
{
    bool down[256] = {};
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int scancode = 0; scancode < count; ++scancode) {
            if (!state[scancode])
                continue;
            const int vk = virtualKeyFromSdl(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
            if (vk > 0 && vk < 256)
                down[vk] = true;
        }
    }
    for (int vk = 0; vk < 256; ++vk) {
        keys[vk] = keys[vk] && down[vk];
        windows.keyState[vk] = windows.keyState[vk] && down[vk];
    }
}

bool virtualKeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && windows.keyState[virtualKey];
}
