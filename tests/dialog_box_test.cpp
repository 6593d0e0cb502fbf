// The start dialog on GTK for real, on a display of the test's own (Xvfb):
// keys typed on the X server reach the dialog procedure through GTK's own
// event handling and signals, and dialogBox returns what the procedure ended
// the dialog with.

#include "app/dialogs.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "tests/support/private_display.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct KeysCase {
    const char* what;
    std::vector<Typist::KeySym> keys;
    int result;
};

void PrintTo(const KeysCase& c, std::ostream* out)
{
    *out << c.what;
}

class DialogBoxTest : public OnPrivateDisplay<KeysCase> {
protected:
    void SetUp() override
    {
        OnPrivateDisplay::SetUp();
        resolutionId = firstResolutionId + 2;
        displayModeId = windowModeId;
    }
    void TearDown() override
    {
        resolutionId = firstResolutionId;
        displayModeId = windowModeId;
    }
};

// The start dialog opens with its default button focused and 1024 x 768
// checked (the committed choice). Enter presses the focused Start button,
// Escape is the dialog's own cancel, and Tab moves the focus to Exit, which
// Enter then presses.
const KeysCase keysCases[] = {
    {"EnterPressesStart", {XK_Return}, 1},
    {"EscapeCancels", {XK_Escape}, 0},
    {"TabThenEnterPressesExit", {XK_Tab, XK_Return}, 0},
};

TEST_P(DialogBoxTest, KeysReachTheProcedureThroughGtk)
{
    const KeysCase& c = GetParam();
    int result = -1;
    takePointerDisplaced();
    {
        Typist typist(display(), "WM_WINDOW_ROLE", startDialogTemplate.name, c.keys);
        result = dialogBox(startDialogTemplate, startDialogProc, 0);
    }
    EXPECT_EQ(result, c.result);
    // The pointer may have been anywhere over the dialog: the next mouse
    // look only takes it back to the view's centre.
    EXPECT_TRUE(takePointerDisplaced());
    // Start commits the choice the dialog opened with; the others keep it.
    EXPECT_EQ(resolutionId, firstResolutionId + 2);
    EXPECT_EQ(displayModeId, windowModeId);
}

INSTANTIATE_TEST_SUITE_P(StartDialog, DialogBoxTest, ::testing::ValuesIn(keysCases),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
