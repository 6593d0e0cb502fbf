// Test hooks of platform/window.h: the rule that decides whether a
// full-screen window that lost the keyboard focus was switched away from
// (and is minimised), on the X server's window ids; and the rule that
// decides whether a held mouse button was pressed outside the client area.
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
