// Stands in for the Win32 window class and window, the thread's message queue,
// the WGL pixel format and context, and the full-screen display-mode change.
// Leaves out: more than one window at a time, owner windows, menus, icons,
// painting and character messages, and colour depths (modes match by size).
#pragma once

#include <cstdint>

// Virtual-key codes, the numbers `keys` and the key-state query are indexed by.
enum VirtualKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13,
    VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_INSERT = 45, VK_DELETE = 46,
    VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
    VK_DECIMAL = 110, VK_DIVIDE = 111,
    VK_F1 = 112, VK_F10 = 121, VK_F12 = 123,
};

// The messages the program's window procedure sees, with Win32-like fields.
enum class MessageKind {
    Quit,            // wParam: exit code; never dispatched
    Activate,        // low word of wParam: 0 inactive, 1 active; high word: minimised
    Size,            // lParam: client width (low word) and height (high word)
    Close,           // the user asked to close the window
    KeyDown,         // wParam: virtual-key code; again for every key repeat
    KeyUp,
    SysKeyDown,      // keys with Alt held, Alt itself and F10
    SysKeyUp,
    LeftButtonDown,  // lParam: client x (low word) and y (high word)
    RightButtonDown,
    SysCommand,      // wParam: SC_* command
};

constexpr std::uint32_t SC_SCREENSAVE = 0xF140;
constexpr std::uint32_t SC_MONITORPOWER = 0xF170;
constexpr std::uint32_t WA_INACTIVE = 0;
constexpr std::uint32_t WA_ACTIVE = 1;

struct WindowMessage {
    MessageKind kind;
    std::uint32_t wParam;
    std::uint32_t lParam;
    std::uint32_t window; // serial of the window it is meant for; 0 for Quit
};

constexpr std::uint32_t makeLong(unsigned low, unsigned high)
{
    return (low & 0xFFFFu) | ((high & 0xFFFFu) << 16);
}
constexpr unsigned lowWord(std::uint32_t value) { return value & 0xFFFFu; }
constexpr unsigned highWord(std::uint32_t value) { return value >> 16; }

// The window procedure; its result is only meaningful to the sender.
using WindowProcedure = long (*)(const WindowMessage& message);

// "Registering the class" brings up the video system and remembers the
// procedure. Unregistering fails while a window still exists.
bool registerWindowClass(WindowProcedure procedure);
bool unregisterWindowClass();

// Full screen: changeDisplayMode succeeds only when the display offers a mode
// of exactly width x height; the mode is then applied to the next window made
// with fullScreen set, and restoreDisplayMode gives the desktop mode back.
bool changeDisplayMode(int width, int height, int bits);
void restoreDisplayMode();

// The requested pixel format: colour bits, double buffer, depth bits; never
// destination alpha or stencil. The window gets the deepest depth buffer of
// 32 or 24 bits (at least depthBits) that the display offers, the same every
// time, and 16 bits only where it offers nothing deeper.
struct PixelFormat {
    int colorBits;
    int depthBits;
    bool doubleBuffer;
};

struct PlatformWindow;
using WindowHandle = PlatformWindow*;
using DeviceContext = PlatformWindow*;
using GlContextHandle = void*;

// Creates the hidden window with a client area of width x height at the
// screen's top-left corner, in the given pixel format. Sends Size to the
// procedure before it returns. Returns nullptr on failure.
WindowHandle createWindow(const char* title, int width, int height, bool fullScreen,
                          const PixelFormat& format);
// Shows, raises and focuses the window; sends Activate (active) to the procedure.
void showWindow(WindowHandle window);
// Destroys the window and drops every message still queued for it.
bool destroyWindow(WindowHandle window);
void setWindowTitle(WindowHandle window, const char* utf8Title);
// The client area's top-left corner in screen coordinates, as the X server
// has it now, windowed or full screen: a window manager may place the window
// elsewhere than asked (below its title bar, say), may leave a full-screen
// window framed, and the user may move it.
void windowClientOrigin(WindowHandle window, int* x, int* y);
// The one window that exists, or nullptr.
WindowHandle currentWindow();
// Whether the window has the keyboard focus, and giving it back to it: a box
// of another toolkit takes the focus while it is up, and with no window
// manager nobody else gives it back.
bool windowHasFocus(WindowHandle window);
void focusWindow(WindowHandle window);
// Whether the pointer is not the window's to move now, for either of two
// reasons (window_test_hooks.h):
// - a mouse button is down that was pressed outside the window's client
//   area: on the window manager's title bar, say, which the user clicked to
//   bring the window back or holds to drag the window. Until it comes up the
//   window manager moves the window with the pointer. A button is the
//   window's own only while the press that began on its view is held,
//   wherever the pointer has gone since;
// - another client holds the keyboard, or held it since this was last
//   asked: a window manager moving or resizing the window by its keys, or
//   switching windows. Meanwhile the window manager may move the pointer
//   itself (metacity puts it on the frame's centre and carries it with each
//   arrow key) and take any other move of it as the user's hand, moving the
//   window after it.
bool pointerHeldElsewhere(WindowHandle window);

DeviceContext getDeviceContext(WindowHandle window);
bool releaseDeviceContext(WindowHandle window, DeviceContext context);
// Returns a format number above 0 when the window's visual satisfies the request.
int choosePixelFormat(DeviceContext context, const PixelFormat& format);
bool setPixelFormat(DeviceContext context, int formatNumber, const PixelFormat& format);
// A compatibility-profile context; vsync on when it is made current.
GlContextHandle createGlContext(DeviceContext context);
// makeGlContextCurrent(nullptr, nullptr) releases the current context.
bool makeGlContextCurrent(DeviceContext context, GlContextHandle glContext);
bool deleteGlContext(GlContextHandle glContext);
void swapBuffers(DeviceContext context);

// The queue: peekMessage takes the oldest message, if any, without waiting.
// System events are read into the queue first, so a posted Quit comes after
// everything already waiting. dispatchMessage hands a message to the procedure
// unless its window has been destroyed since it was queued.
bool peekMessage(WindowMessage* message);
long dispatchMessage(const WindowMessage& message);
void postQuitMessage(int exitCode);
// Appends a message for the current window, as the system would (tests use it).
void postWindowMessage(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam);

// The per-thread key state: updated as key messages are taken from the queue.
bool virtualKeyDown(int virtualKey);
// Clears every key that the keyboard does not hold down now, in keys[virtual
// key] and in the per-thread key state. Key releases that went to a window
// since destroyed never reach the queue; this catches up with them. A key is
// never set down here: presses come as messages.
void releaseKeysNotHeld(bool keys[256]);

// The virtual-key code of an SDL key code, 0 for keys the program cannot see.
int virtualKeyFromSdl(std::int32_t sdlKeyCode);
// Which message a key change becomes: with Alt held, Alt itself and F10 are
// system keys (SysKeyDown/SysKeyUp), every other key KeyDown/KeyUp.
MessageKind keyMessageKind(int virtualKey, bool down, bool altHeld);
