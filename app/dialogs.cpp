/*
 * Defines the start and key-help dialogs as control tables and templates, along with their
 * procedures. On init, the start procedure copies the committed resolution and display mode into
 * working copies. Radio clicks change only those copies, and only Start writes them back, so Exit
 * leaves the committed choice untouched. The key-help dialog opens from the start dialog and
 * closes on id 1 or 2.
 */
#include "app/dialogs.h"

#include "platform/window.h"

// Ordered like the resolution radio buttons, so resolutions[id - firstResolutionId] gives the
// size: id 1002 gives index 2, 1024 x 768.
const Resolution resolutions[resolutionCount] = {
    {640, 480},
    {800, 600},
    {1024, 768},
    {1280, 1024},
    {1600, 1200},
};

// Until Start commits, the choice is the first resolution, 640 x 480, in a window.
int resolutionId = firstResolutionId;
int displayModeId = windowModeId;
// Zero until the start dialog's init copies the committed values in.
int dialogResolutionId = 0;
int dialogDisplayModeId = 0;

namespace {

// In tab order; positions and sizes in dialog units.
constexpr DialogControl startControls[] = {
    {ControlKind::DefaultPushButton, startButtonId, "Start", 55, 172, 50, 14},
    {ControlKind::PushButton, exitButtonId, "Wyjście", 109, 172, 50, 14},
    {ControlKind::GroupBox, noControlId, "Rozdzielczość", 19, 23, 82, 117},
    {ControlKind::FirstRadioButton, firstResolutionId, "640 x 480", 29, 40, 47, 10},
    {ControlKind::RadioButton, firstResolutionId + 1, "800 x 600", 29, 60, 47, 10},
    {ControlKind::RadioButton, firstResolutionId + 2, "1024 x 768", 29, 80, 51, 10},
    {ControlKind::RadioButton, firstResolutionId + 3, "1280 x 1024", 29, 100, 55, 10},
    {ControlKind::RadioButton, lastResolutionId, "1600 x 1200", 29, 120, 55, 10},
    {ControlKind::GroupBox, noControlId, "Tryb pracy programu", 112, 23, 82, 69},
    {ControlKind::PushButton, keyHelpButtonId, "Konfiguracja klawiszy", 111, 96, 82, 14},
    {ControlKind::FirstRadioButton, windowModeId, "Okno", 128, 40, 33, 10},
    {ControlKind::RadioButton, fullScreenModeId, "Pełny ekran", 126, 60, 55, 10},
    {ControlKind::StaticText, noControlId, "Autorzy:", 126, 122, 26, 8},
    {ControlKind::StaticText, noControlId, "Autor pierwszy", 126, 137, 41, 8},
    {ControlKind::StaticText, noControlId, "Autor drugi", 126, 151, 54, 8},
};

// Twelve rows: the action at x 7, its control at x 80, a row every 20 units.
constexpr DialogControl keyHelpControls[] = {
    {ControlKind::StaticText, noControlId, "Przód", 7, 12, 70, 8},
    {ControlKind::StaticText, noControlId, "W / Strzałka w górę", 80, 12, 70, 8},
    {ControlKind::StaticText, noControlId, "Tył", 7, 32, 70, 8},
    {ControlKind::StaticText, noControlId, "S / Strzałka w tył", 80, 32, 70, 8},
    {ControlKind::StaticText, noControlId, "Strafe w prawo", 7, 52, 70, 8},
    {ControlKind::StaticText, noControlId, "D", 80, 52, 70, 8},
    {ControlKind::StaticText, noControlId, "Strafe w lewo", 7, 72, 70, 8},
    {ControlKind::StaticText, noControlId, "A", 80, 72, 70, 8},
    {ControlKind::StaticText, noControlId, "Obrót w lewo", 7, 92, 70, 8},
    {ControlKind::StaticText, noControlId, "Strzałka w lewo", 80, 92, 70, 8},
    {ControlKind::StaticText, noControlId, "Obrót w prawo", 7, 112, 70, 8},
    {ControlKind::StaticText, noControlId, "Strzałka prawo", 80, 112, 70, 8},
    {ControlKind::StaticText, noControlId, "Chodzenie", 7, 132, 70, 8},
    {ControlKind::StaticText, noControlId, "Shift", 80, 132, 70, 8},
    {ControlKind::StaticText, noControlId, "Kucanie", 7, 152, 70, 8},
    {ControlKind::StaticText, noControlId, "Ctrl", 80, 152, 70, 8},
    {ControlKind::StaticText, noControlId, "Skakanie", 7, 172, 70, 8},
    {ControlKind::StaticText, noControlId, "Space", 80, 172, 70, 8},
    {ControlKind::StaticText, noControlId, "Noc / Dzień", 7, 192, 70, 8},
    {ControlKind::StaticText, noControlId, "M", 80, 192, 70, 8},
    {ControlKind::StaticText, noControlId, "Włączanie / Zmiana", 7, 212, 70, 8},
    {ControlKind::StaticText, noControlId, "Lewy przycisk myszy", 80, 212, 70, 8},
    {ControlKind::StaticText, noControlId, "Wyłączanie", 7, 232, 70, 8},
    {ControlKind::StaticText, noControlId, "Prawy przycisk myszy", 80, 232, 70, 8},
    {ControlKind::DefaultPushButton, 1, "Ok", 55, 252, 50, 14},
};

} // namespace

// Has no caption and measures 219 by 193 dialog units. The control count comes from the array
// size, so a row added to startControls needs no other change.
const DialogTemplate startDialogTemplate = {
    "START", nullptr, 219, 193, startControls,
    static_cast<int>(sizeof startControls / sizeof startControls[0]),
};

const DialogTemplate keyHelpDialogTemplate = {
    "IDD_KEYS", "Opis klawiszy sterujących", 156, 273, keyHelpControls,
    static_cast<int>(sizeof keyHelpControls / sizeof keyHelpControls[0]),
};

int startDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t /*lParam*/)
{
    if (message == DialogMessage::InitDialog) {
        dialogResolutionId = resolutionId;
        dialogDisplayModeId = displayModeId;
        // Marks the current choice in each radio group, given by the group's first and last id.
        checkRadioButton(dialog, firstResolutionId, lastResolutionId, dialogResolutionId);
        checkRadioButton(dialog, windowModeId, fullScreenModeId, dialogDisplayModeId);
        return false;
    }
    if (message != DialogMessage::Command)
        return false;
    const int id = static_cast<int>(lowWord(wParam));
    switch (id) {
    case startButtonId:
        // Only Start commits. Clicks made before Exit leave resolutionId and displayModeId as they
        // were.
        resolutionId = dialogResolutionId;
        displayModeId = dialogDisplayModeId;
        // Result 1 makes dialogBox return a positive value, which main takes as going on to create
        // the window.
        endDialog(dialog, 1);
        return true;
    case exitButtonId:
        // Result 0 makes main return without opening a window.
        endDialog(dialog, 0);
        return true;
    case windowModeId:
    case fullScreenModeId:
        // Each mode button writes its own id, so the copy is always windowModeId or
        // fullScreenModeId.
        dialogDisplayModeId = id;
        return true;
    case keyHelpButtonId:
        // No owner: the start dialog stays usable while the help is open.
        dialogBox(keyHelpDialogTemplate, keyHelpDialogProc, 0);
        return false;
    default:
        // The resolution buttons have consecutive ids, so one range test covers all five. Any
        // other id is left unhandled and returns false.
        if (id >= firstResolutionId && id <= lastResolutionId) {
            dialogResolutionId = id;
            return true;
        }
        return false;
    }
}

int keyHelpDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t /*lParam*/)
{
    if (message == DialogMessage::InitDialog)
        return true;
    if (message == DialogMessage::Command) {
        const unsigned id = lowWord(wParam);
        // Id 1 is the Ok button. Id 2 belongs to no control in keyHelpControls, yet it closes the
        // dialog too.
        if (id == 1 || id == 2) {
            endDialog(dialog, 0);
            return true;
        }
    }
    return false;
}
