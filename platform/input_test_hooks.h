// Test hooks of platform/input.h: replace the key-state query and the cursor,
// so keyboard handling and mouse look run without a window or a display.
#pragma once

// nullptr restores the real key-state query.
void setKeyStateHook(bool (*hook)(int virtualKey));
// nullptr for both restores the real cursor.
void setCursorHooks(void (*get)(int* x, int* y), void (*set)(int x, int y));
// Replaces where the client area starts on the screen; nullptr restores the
// window system's answer.
void setClientOriginHook(void (*origin)(int* x, int* y));
// Replaces whether a button pressed outside the view is down; nullptr
// restores the window system's answer.
void setPointerHeldOutsideHook(bool (*heldOutside)());
// The last title passed to setMainWindowTitle, also when no window existed ("" before any).
const char* lastMainWindowTitle();
