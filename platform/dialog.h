// Stands in for Win32 dialog boxes made from resource templates: a template is
// a table of controls placed in dialog units, GTK 3 lays it out, and a plain
// dialog procedure receives init and command messages by control id.
// Leaves out: owner windows (no dialog disables another), fonts of the
// template (GTK's own font sets the dialog units), and controls other than
// push buttons, group boxes, auto radio buttons and static texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class ControlKind {
    DefaultPushButton, // Enter presses it
    PushButton,
    GroupBox,
    FirstRadioButton,  // an auto radio button that starts a new group
    RadioButton,       // an auto radio button in the group of the one before
    StaticText,        // left-aligned
};

constexpr int noControlId = -1;

struct DialogControl {
    ControlKind kind;
    int id; // noControlId for group boxes and static texts
    const char* text;
    int x, y, width, height; // dialog units
};

struct DialogTemplate {
    const char* name;    // the resource name ("START"); also the X window role
    const char* caption; // nullptr: a pop-up without caption or close box
    int width, height;   // dialog units
    const DialogControl* controls;
    int controlCount;
};

enum class DialogMessage { InitDialog, Command };

struct DialogWidgets;

// One open dialog as its procedure sees it. Tests make one on the stack and
// drive the procedure without GTK: checks and the end are then only recorded.
struct Dialog {
    bool ended = false;
    int result = 0;
    std::vector<std::pair<int, bool>> checks; // radio button id, checked
    bool settingChecks = false;               // set while checks are written by the program
    DialogWidgets* widgets = nullptr;         // the GTK side; nullptr without one
};

// The procedure: for Command the low word of wParam is the control id
// (1 for Enter, 2 for Escape or the close box). Returns true when handled.
using DialogProcedure = int (*)(Dialog* dialog, DialogMessage message, std::uint32_t wParam,
                                std::uint32_t lParam);

// Shows the dialog centred on the screen, with no owner, and runs its loop
// until the procedure ends it; returns the value given to endDialog, or -1
// when the dialog cannot be shown (no display).
int dialogBox(const DialogTemplate& dialogTemplate, DialogProcedure procedure, std::uint32_t lParam);

// Marks the dialog ended with the result and hides it; its loop returns once
// control comes back to it.
void endDialog(Dialog* dialog, int result);

// Checks the radio button checkId and unchecks the others of firstId..lastId,
// without sending commands.
void checkRadioButton(Dialog* dialog, int firstId, int lastId, int checkId);
bool isDlgButtonChecked(const Dialog* dialog, int id);

// Whether the display that the dialogs and the window need can be opened.
// When it cannot, describes why (the display named, or that none is set).
bool displayReachable(std::string* problem);
