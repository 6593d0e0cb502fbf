// Test hooks of platform/window.h: the rule that decides whether a
// full-screen window that lost the keyboard focus was switched away from
// (and is minimised), on the X server's window ids.
#pragma once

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
