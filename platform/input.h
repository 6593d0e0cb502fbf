// Stands in for the Win32 key-state query, the screen cursor, the client
// area's place on the screen and the window title. Key codes are Windows virtual-key codes; a code outside 0..255 reads
// as up. Leaves out: mouse buttons in the key state, cursor clipping, and
// pointer moves that no input device reports (another program warping the
// pointer is seen with the next device motion).
#pragma once

// True while the key is down (the Win32 key state's 0x80 bit).
bool keyStateDown(int virtualKey);

// The cursor in screen coordinates (the screen's top-left corner is 0, 0).
void getCursorScreenPosition(int* x, int* y);
void setCursorScreenPosition(int x, int y);

// Where the main window's client area starts on the screen, as the window
// system has it now (it follows every move of the window, also of a
// full-screen window that a window manager left framed); (0, 0) without a
// window. An answer that differs from the one before counts as the pointer
// displaced (below).
void getClientScreenOrigin(int* x, int* y);

// Something other than the user's hand may have put the pointer where it is:
// a dialog was answered, or the window moved. The next mouse look takes the
// pointer back to the view's centre without turning. takePointerDisplaced
// reports it once and forgets it. (A message box or another window takes the
// focus; the window puts the pointer back as it gets the focus again.)
void notePointerDisplaced();
bool takePointerDisplaced();

// A mouse button pressed outside the view is down (the user holds the window
// manager's title bar, say), or another client holds the keyboard (the
// window manager moves the window by its keys, say) or held it since this
// was last asked: the pointer must not be moved until the button comes up
// or the grab ends, or the window manager moves the window along with it.
bool pointerHeldOutside();

// Sets the main window's title (UTF-8). Does nothing when no window exists.
void setMainWindowTitle(const char* utf8Title);
