// The message box on GTK for real, on a display of the test's own (Xvfb):
// no hook answers it, keys typed on the X server press its buttons, and
// messageBox returns the answer they gave.

#include "platform/message_box.h"
#include "tests/support/private_display.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct AnswerCase {
    const char* what;
    unsigned type;
    std::vector<Typist::KeySym> keys;
    int result;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.what;
}

class MessageBoxTest : public OnPrivateDisplay<AnswerCase> {
protected:
    void SetUp() override
    {
        OnPrivateDisplay::SetUp();
        // The real box, not the whole-program tests' answer from the
        // environment nor a test's hook.
        unsetenv("VARNO_MESSAGE_BOX");
        setMessageBoxHook(nullptr);
    }
};

// A box opens with its first button focused, which is also the default: OK,
// or Yes. Enter presses it; Tab moves the focus on to No.
const AnswerCase answerCases[] = {
    {"OkBoxEnterSaysOk", MB_OK | MB_ICONINFORMATION, {XK_Return}, IDOK},
    {"YesNoBoxEnterSaysYes", MB_YESNO | MB_ICONEXCLAMATION, {XK_Return}, IDYES},
    {"YesNoBoxTabThenEnterSaysNo", MB_YESNO | MB_ICONEXCLAMATION, {XK_Tab, XK_Return}, IDNO},
};

TEST_P(MessageBoxTest, KeysAnswerTheBox)
{
    const AnswerCase& c = GetParam();
    // The caption, which GTK gives the box's window as its title, tells the
    // typist which window to type into.
    const std::string caption = std::string("Message box test: ") + c.what;
    int result = -1;
    {
        Typist typist(display(), "_NET_WM_NAME", caption, c.keys);
        result = messageBox("The box is answered by key.", caption.c_str(), c.type);
    }
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(OnGtk, MessageBoxTest, ::testing::ValuesIn(answerCases),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
