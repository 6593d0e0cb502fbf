// Stands in for the Win32 modal message box: text, caption, buttons and icon,
// never an owner window. Drawn with GTK. A hook lets tests and headless runs
// answer the box without a display; nothing else of the Win32 box is offered.
#pragma once

enum MessageBoxType : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};

enum MessageBoxResult : int { IDOK = 1, IDYES = 6, IDNO = 7 };

// Shows the box modally and returns the button pressed.
int messageBox(const char* text, const char* caption, unsigned type);

// While a hook is set, every box goes to it instead of the screen and its
// result is the hook's. nullptr restores the real boxes.
using MessageBoxHook = int (*)(const char* text, const char* caption, unsigned type);
void setMessageBoxHook(MessageBoxHook hook);
