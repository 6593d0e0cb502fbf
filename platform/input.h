// Stands in for the Win32 key-state query, the screen cursor and the window
// title. Key codes are Windows virtual-key codes; a code outside 0..255 reads
// as up. Leaves out: mouse buttons in the key state, cursor clipping, and
// pointer moves that no input device reports (another program warping the
// pointer is seen with the next device motion).
#pragma once

// True while the key is down (the Win32 key state's 0x80 bit).
bool keyStateDown(int virtualKey);

// The cursor in screen coordinates (the screen's top-left corner is 0, 0).
void getCursorScreenPosition(int* x, int* y);
void setCursorScreenPosition(int x, int y);

// Sets the main window's title (UTF-8). Does nothing when no window exists.
void setMainWindowTitle(const char* utf8Title);
