/*
 * Tests the start and key-help dialog procedures by calling them directly with InitDialog and
 * Command messages, and checks both dialog templates as plain data. On InitDialog the start
 * procedure copies the committed resolutionId and displayModeId into dialogResolutionId and
 * dialogDisplayModeId. Commanded radio ids change only those pending copies. Command 1 writes them
 * back and ends the dialog with 1, while command 2 ends it with 0 and leaves the committed values
 * alone.
 */
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The start dialog's procedure driven as a state machine, without GTK.
class StartDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive each test, so both SetUp and TearDown put back the first-run choice
        // of 1000 and 1005.
        resolutionId = 1000;
        displayModeId = 1005;
    }
    void TearDown() override
    {
        resolutionId = 1000;
        displayModeId = 1005;
    }
    int send(DialogMessage message, std::uint32_t wParam = 0)
    {
        // The return value says whether the procedure handled the message; lParam is always zero
        // in these tests.
        return startDialogProc(&dialog, message, wParam, 0);
    }
    // wParam carries the control id in its low word, and a notification code may sit in the high
    // word.
    int command(int id) { return send(DialogMessage::Command, static_cast<std::uint32_t>(id)); }

    Dialog dialog;
};

TEST_F(StartDialogTest, OpensWithTheCommittedChoiceChecked)
{
    resolutionId = 1003;
    displayModeId = 1006;
    EXPECT_FALSE(send(DialogMessage::InitDialog));
    EXPECT_EQ(dialogResolutionId, 1003);
    EXPECT_EQ(dialogDisplayModeId, 1006);
    for (int id = 1000; id <= 1006; ++id)
        EXPECT_EQ(isDlgButtonChecked(&dialog, id), id == 1003 || id == 1006) << id;
    EXPECT_FALSE(dialog.ended);
}

TEST_F(StartDialogTest, FirstRunOffers640x480InAWindow)
{
    send(DialogMessage::InitDialog);
    EXPECT_TRUE(isDlgButtonChecked(&dialog, 1000));
    EXPECT_TRUE(isDlgButtonChecked(&dialog, 1005));
    EXPECT_TRUE(command(1));
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(resolutions[resolutionId - 1000].width, 640);
    EXPECT_EQ(resolutions[resolutionId - 1000].height, 480);
    EXPECT_EQ(displayModeId, 1005);
}

TEST_F(StartDialogTest, StartCommitsOnlyTheLastChoiceOfEachGroup)
{
    send(DialogMessage::InitDialog);
    // In this sequence the last resolution clicked is 1004 and the last mode is 1006, so Start
    // must commit exactly those two.
    for (int id : {1004, 1006, 1001, 1002, 1005, 1006, 1004})
        EXPECT_TRUE(command(id)) << id;
    // Nothing is committed before Start.
    EXPECT_EQ(resolutionId, 1000);
    EXPECT_EQ(displayModeId, 1005);
    command(1);
    EXPECT_EQ(resolutionId, 1004);
    EXPECT_EQ(displayModeId, 1006);
    // Id 1004 is index 4 of resolutions, since resolution ids start at 1000.
    EXPECT_EQ(resolutions[4].width, 1600);
    EXPECT_EQ(resolutions[4].height, 1200);
}

TEST_F(StartDialogTest, ExitAndEscapeEndWithZeroAndKeepTheCommittedChoice)
{
    send(DialogMessage::InitDialog);
    command(1002);
    command(1006);
    EXPECT_TRUE(command(2));
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, 0);
    EXPECT_EQ(resolutionId, 1000);
    EXPECT_EQ(displayModeId, 1005);
}

TEST_F(StartDialogTest, OnlyTheLowWordNamesTheControl)
{
    send(DialogMessage::InitDialog);
    // (1 << 16) | 1003 is 66539; only its low 16 bits, 1003, pick the button, so Start later
    // commits 1003.
    EXPECT_TRUE(command((1 << 16) | 1003)); // a notification code in the high word
    // High word 5 with low word 1 still presses Start.
    command((5 << 16) | 1);
    EXPECT_EQ(resolutionId, 1003);
}

TEST_F(StartDialogTest, UnknownControlsAreNotHandled)
{
    send(DialogMessage::InitDialog);
    // Ids just outside the radio ranges (999 and 1007), as well as ids the dialog does not use,
    // return false and leave the pending choice unchanged.
    for (int id : {0, 3, 999, 1007, 1008, 1010})
        EXPECT_FALSE(command(id)) << id;
    EXPECT_FALSE(dialog.ended);
    EXPECT_EQ(dialogResolutionId, 1000);
    EXPECT_EQ(dialogDisplayModeId, 1005);
}

TEST(KeyHelpDialog, OkEscapeAndCloseEndItWithZero)
{
    for (int id : {1, 2}) {
        Dialog dialog;
        EXPECT_TRUE(keyHelpDialogProc(&dialog, DialogMessage::InitDialog, 0, 0));
        EXPECT_FALSE(dialog.ended);
        // 1009 is neither Ok nor cancel, so it is not handled and does not end the dialog.
        EXPECT_FALSE(keyHelpDialogProc(&dialog, DialogMessage::Command, 1009, 0));
        EXPECT_FALSE(dialog.ended);
        EXPECT_TRUE(keyHelpDialogProc(&dialog, DialogMessage::Command, static_cast<std::uint32_t>(id), 0));
        EXPECT_TRUE(dialog.ended);
        EXPECT_EQ(dialog.result, 0);
    }
}

// The templates as data: every control inside its dialog, ids unique, and the
// key-help rows on their 20-unit grid with the controls the program uses.
TEST(DialogTemplates, ControlsLieInsideTheirDialogs)
{
    for (const DialogTemplate* t : {&startDialogTemplate, &keyHelpDialogTemplate}) {
        std::vector<int> ids;
        for (int i = 0; i < t->controlCount; ++i) {
            const DialogControl& c = t->controls[i];
            // Right and bottom edges may touch the dialog's size but must not pass it.
            EXPECT_LE(c.x + c.width, t->width) << t->name << " " << c.text;
            EXPECT_LE(c.y + c.height, t->height) << t->name << " " << c.text;
            // Controls with noControlId may share that value; only real ids have to be unique.
            if (c.id != noControlId) {
                for (int other : ids)
                    EXPECT_NE(other, c.id) << t->name;
                ids.push_back(c.id);
            }
        }
    }
}

TEST(DialogTemplates, KeyHelpListsTwelveRowsAndAnOkButton)
{
    const DialogTemplate& t = keyHelpDialogTemplate;
    // Twelve rows of two controls each make 24, and the Ok button follows at index 24.
    ASSERT_EQ(t.controlCount, 25);
    for (int row = 0; row < 12; ++row) {
        const DialogControl& action = t.controls[2 * row];
        const DialogControl& control = t.controls[2 * row + 1];
        EXPECT_EQ(action.x, 7);
        EXPECT_EQ(control.x, 80);
        EXPECT_EQ(action.y, 12 + 20 * row);
        EXPECT_EQ(control.y, 12 + 20 * row);
    }
    // Row 9 is spot-checked for its text at indices 18 and 19.
    EXPECT_STREQ(t.controls[18].text, "Noc / Dzień");
    EXPECT_STREQ(t.controls[19].text, "M");
    const DialogControl& ok = t.controls[24];
    EXPECT_EQ(ok.id, 1);
    EXPECT_STREQ(ok.text, "Ok");
    EXPECT_EQ(ok.x, 55);
    EXPECT_EQ(ok.y, 252);
}

} // namespace
