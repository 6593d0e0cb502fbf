// Test hooks of platform/window.h: the rule that decides whether a
// full-screen window that lost the keyboard focus was switched away from
// (and is minimised), on the X server's window ids; the rule that decides
// whether a held mouse button was pressed outside the client area; and the
// rule that tells from the window's focus events whether another client
// holds the keyboard.
#pragma once

#include <cstdint>
#include <span>

// The focus on nobody: None (keys go nowhere) and PointerRoot (keys go to
// the window under the pointer), X's values.
constexpr unsigned long xFocusNone = 0;
constexpr unsigned long xFocusPointerRoot = 1;

// Whether the focus is on a window other than the program's own: another
// program's, or one of the window manager's. None, PointerRoot and the root
// window are nobody's: the focus falls there when the focused window is
// unmapped, as when a window manager takes the frame off a window to make it
// full screen, and any X client may leave it there. So is the window that a
// window manager names on the root (_NET_SUPPORTING_WM_CHECK, 0 for none):
// openbox parks the focus on it, off the screen, when it has nobody to give
// it to, as after another client left it to None.
bool focusOnAnotherWindow(unsigned long focus, unsigned long ownWindow, unsigned long rootWindow,
                          unsigned long managerCheckWindow);

// Mouse buttons as bits, bit n - 1 for button n (1 left, 2 middle, 3 right),
// as X and SDL both number them.
constexpr std::uint32_t mouseButtonBit(int button)
{
    return std::uint32_t{1} << (button - 1);
}

// A press (down) or release of a button of the window's client area, read
// from the window system in its order.
struct ViewButtonEvent {
    int button;
    bool down;
};

// The held buttons (serverHeld, the X server's answer now) that were pressed
// outside the client area: a held button is the program's own only if the
// program saw its press begin on the view, and any other held button is the
// user's hold of something else (the window manager's title bar, say). Where
// the pointer lies now plays no part: while a window manager drags a window
// by its title bar, the pointer lies over the client area for a moment after
// each piece of motion, until the window has followed it.
// pressedOnView holds the buttons whose press on the view was read and whose
// release was not; a button the server has up is forgotten there, since its
// release may never be read (it went to another client's grab, or to a
// window since destroyed). queued are the view's presses and releases that
// arrived after those and are still waiting to be read, oldest first: a
// press there is the view's too, unless a release of its button follows it.
std::uint32_t buttonsHeldOutside(std::uint32_t serverHeld, std::uint32_t* pressedOnView,
                                 std::span<const ViewButtonEvent> queued);

// The modes of X's FocusIn and FocusOut events, X's values: a plain change
// of the focus, a keyboard grab that begins, one that ends, and a change of
// the focus while the keyboard is grabbed.
constexpr int xNotifyNormal = 0;
constexpr int xNotifyGrab = 1;
constexpr int xNotifyUngrab = 2;
constexpr int xNotifyWhileGrabbed = 3;

// Whether another client holds the keyboard, as the focus events of the
// window tell it; the program itself never grabs the keyboard. A window
// manager grabs it to move or resize the window by its keys (and meanwhile
// moves the pointer itself and takes any other move of the pointer as the
// user's hand), and to switch windows; the window, focused, gets a FocusOut
// of mode Grab as the grab begins and a FocusIn of mode Ungrab as it ends.
// A grab that ends with the focus on another window tells this window
// nothing more: the next focus the window gets says how things stand then,
// of mode WhileGrabbed while a grab still holds, else Normal or Ungrab.
struct KeyboardHold {
    bool held = false;      // as the last focus event told
    bool heldSince = false; // at any moment since the hold was last taken
};

// Takes a FocusIn (focusIn) or FocusOut of the window, with its X mode.
void noteFocusEvent(KeyboardHold* hold, bool focusIn, int mode);

// Whether the pointer is another client's now, or was since the last call:
// a grab that began and ended between two calls may have moved the pointer.
// Forgets the past grab.
bool takeKeyboardHeld(KeyboardHold* hold);
