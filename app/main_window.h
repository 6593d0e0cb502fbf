// The program's one window: creation and destruction with its OpenGL context,
// the window procedure that keeps the key flags, and the projection for a size.
#pragma once

#include "platform/window.h"

// The window, its device context and its OpenGL context; null while none exists.
extern WindowHandle mainWindow;
extern DeviceContext mainDeviceContext;
extern GlContextHandle glContext;

// Key-down flags indexed by virtual-key code, kept by the window procedure.
extern bool keys[256];

// One-shot latches of the toggle keys: a toggle acts once per press and is
// armed again when its key goes up.
extern bool fogKeyArmed, textureKeyArmed, boxKeyArmed, nightKeyArmed;

// True while the window runs full screen with a changed display mode.
extern bool fullScreen;
// True while the window is active (not minimised); the frame loop draws only then.
extern bool windowActive;
// True while the window has the input focus: mouse look holds the pointer
// only then (and while not minimised).
extern bool windowFocused;

// Opens the window, pixel format and OpenGL context and runs the scene set-up.
// On failure shows the matching message box, releases what was made and
// returns false.
bool createMainWindow(const char* title, int width, int height, int bits, bool fullScreenFlag);

// Restores the display mode and releases the context and the window; each
// step that fails shows its own message box and the rest still runs.
void destroyMainWindow();

// The window procedure: key flags and latches, activation, view size, clicks
// to picking, and quitting on close or Escape.
long mainWindowProc(const WindowMessage& message);

// Closes the television's video if one is open; runs before the quit message
// is posted.
void closeOpenVideo();

// Sets the viewport and the perspective projection for a client area of that size.
void resizeView(int width, int height);
