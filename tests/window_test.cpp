#include "platform/input.h"
#include "platform/window.h"
#include "platform/window_test_hooks.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<WindowMessage> delivered;

long recordMessage(const WindowMessage& message)
{
    delivered.push_back(message);
    return 0;
}

void drainQueue()
{
    WindowMessage message;
    while (peekMessage(&message))
        dispatchMessage(message);
}

// A platform window under SDL's offscreen driver, its procedure recording.
class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        delivered.clear();
        ASSERT_TRUE(registerWindowClass(recordMessage));
    }
    void TearDown() override
    {
        if (currentWindow())
            destroyWindow(currentWindow());
        drainQueue();
        EXPECT_TRUE(unregisterWindowClass());
    }
    WindowHandle open(int width = 320, int height = 200)
    {
        return createWindow("test", width, height, false, {16, 16, true});
    }
};

TEST_F(PlatformWindowTest, CreationSendsTheSizeAndShowingSendsTheActivation)
{
    WindowHandle window = open(320, 200);
    ASSERT_NE(window, nullptr);
    // Sent, not queued: the procedure has them before the calls return.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].kind, MessageKind::Size);
    EXPECT_EQ(lowWord(delivered[0].lParam), 320u);
    EXPECT_EQ(highWord(delivered[0].lParam), 200u);
    showWindow(window);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].kind, MessageKind::Activate);
    EXPECT_EQ(lowWord(delivered[1].wParam), WA_ACTIVE);
    EXPECT_EQ(highWord(delivered[1].wParam), 0u);
}

TEST_F(PlatformWindowTest, QuitComesAfterWhatIsQueuedAndOneMessageIsTakenAtATime)
{
    ASSERT_NE(open(), nullptr);
    drainQueue();
    postWindowMessage(MessageKind::KeyDown, 'W', 0);
    postWindowMessage(MessageKind::KeyUp, 'W', 0);
    postQuitMessage(0);
    postWindowMessage(MessageKind::Size, 0, makeLong(10, 20));

    const MessageKind expected[] = {MessageKind::KeyDown, MessageKind::KeyUp, MessageKind::Quit,
                                    MessageKind::Size};
    for (MessageKind kind : expected) {
        WindowMessage message;
        ASSERT_TRUE(peekMessage(&message));
        EXPECT_EQ(message.kind, kind);
        // The key state follows the messages as they are taken.
        if (kind == MessageKind::KeyDown) {
            EXPECT_TRUE(keyStateDown('W'));
        }
        if (kind == MessageKind::KeyUp) {
            EXPECT_FALSE(keyStateDown('W'));
        }
    }
    WindowMessage none;
    EXPECT_FALSE(peekMessage(&none));
}

TEST_F(PlatformWindowTest, MessagesOfADestroyedWindowAreDropped)
{
    WindowHandle first = open();
    ASSERT_NE(first, nullptr);
    drainQueue();
    postWindowMessage(MessageKind::LeftButtonDown, 0, makeLong(5, 5));
    WindowMessage taken;
    ASSERT_TRUE(peekMessage(&taken));
    postWindowMessage(MessageKind::KeyDown, 'B', 0);
    ASSERT_TRUE(destroyWindow(first));

    ASSERT_NE(open(), nullptr);
    delivered.clear();
    // Still queued: gone with its window. Taken before: not delivered to the new one.
    WindowMessage message;
    while (peekMessage(&message))
        EXPECT_NE(message.kind, MessageKind::KeyDown);
    dispatchMessage(taken);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(PlatformWindowTest, TheClassCannotGoWhileItsWindowExists)
{
    WindowHandle window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(unregisterWindowClass());
    EXPECT_FALSE(open()) << "one window at a time";
    EXPECT_TRUE(destroyWindow(window));
    EXPECT_FALSE(destroyWindow(window));
}

TEST_F(PlatformWindowTest, ContextCreationFollowsTheWin32Steps)
{
    WindowHandle window = open();
    ASSERT_NE(window, nullptr);
    DeviceContext dc = getDeviceContext(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(createGlContext(dc), nullptr) << "no context before the pixel format is set";
    const int format = choosePixelFormat(dc, {16, 16, true});
    ASSERT_GT(format, 0);
    ASSERT_TRUE(setPixelFormat(dc, format, {16, 16, true}));
    GlContextHandle context = createGlContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(makeGlContextCurrent(dc, context));
    EXPECT_TRUE(makeGlContextCurrent(nullptr, nullptr));
    EXPECT_TRUE(deleteGlContext(context));
    EXPECT_TRUE(releaseDeviceContext(window, dc));
    EXPECT_FALSE(releaseDeviceContext(window, dc)) << "released twice";
}

// A depth no display offers: the window still comes, with the 16 bits or
// more that every display offers, and its context is made.
TEST_F(PlatformWindowTest, ADepthTheDisplayLacksFallsBackToSixteenBits)
{
    const PixelFormat tooDeep{16, 64, true};
    WindowHandle window = createWindow("test", 64, 64, false, tooDeep);
    ASSERT_NE(window, nullptr);
    DeviceContext dc = getDeviceContext(window);
    const int format = choosePixelFormat(dc, tooDeep);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(setPixelFormat(dc, format, tooDeep));
    GlContextHandle context = createGlContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(makeGlContextCurrent(dc, context));
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    EXPECT_LT(depth, 64);
    EXPECT_TRUE(makeGlContextCurrent(nullptr, nullptr));
    EXPECT_TRUE(deleteGlContext(context));
    EXPECT_TRUE(releaseDeviceContext(window, dc));
}

// A full-screen window is minimised when it loses the focus only if another
// window took it; the ids are made up, as the server's would be.
TEST(FullScreenFocusLoss, OnlyAnotherWindowTakingTheFocusIsASwitchAway)
{
    constexpr unsigned long own = 0x60000b;
    constexpr unsigned long root = 0x50d;
    constexpr unsigned long managerCheck = 0x200008;
    const struct {
        const char* focus;
        unsigned long id;
        bool switchedAway;
    } cases[] = {
        {"another program's window", 0x80000b, true},
        {"the window manager's window", 0x200007, true},
        {"the window manager's stand-in for nobody", managerCheck, false},
        {"the program's own window", own, false},
        {"nobody: None", xFocusNone, false},
        {"nobody: PointerRoot", xFocusPointerRoot, false},
        {"the root window", root, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusOnAnotherWindow(c.id, own, root, managerCheck), c.switchedAway) << c.focus;
}

// Whether mouse look may move the pointer while buttons are held: only a
// press that began on the view is the program's own. Where the pointer lies
// is no input of the rule: over the view or not, a press on the title bar is
// held outside.
TEST(MouseLookHeldButtons, OnlyAPressThatBeganOnTheViewIsTheProgramsOwn)
{
    constexpr std::uint32_t left = mouseButtonBit(1);
    constexpr std::uint32_t middle = mouseButtonBit(2);
    constexpr std::uint32_t right = mouseButtonBit(3);
    const struct {
        const char* what;
        std::uint32_t pressedOnView; // read before the look
        std::uint32_t serverHeld;
        std::vector<ViewButtonEvent> queued;
        std::uint32_t heldOutside;
        std::uint32_t pressedOnViewAfter;
    } cases[] = {
        {"nothing held", 0, 0, {}, 0, 0},
        {"the title bar held, no press on the view seen", 0, left, {}, left, 0},
        {"the view pressed and held", left, left, {}, 0, left},
        {"the view pressed, its press still queued", 0, left, {{1, true}}, 0, 0},
        {"the view clicked (both queued), then the title bar pressed", 0, left, {{1, true}, {1, false}},
         left, 0},
        {"the view pressed, then let go (queued), then the title bar pressed", left, left, {{1, false}},
         left, left},
        {"the view let go and pressed again, both queued", left, left, {{1, false}, {1, true}}, 0, left},
        {"the view held with the left, the title bar with the right", left, left | right, {}, right, left},
        {"the title bar held with the left, the view pressed with the right (queued)", 0, left | right,
         {{3, true}}, left, 0},
        {"the middle button pressed on the view, the left on the title bar", middle, left | middle, {},
         left, middle},
        {"a press on the view whose release was never read, now up", left, 0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t pressedOnView = c.pressedOnView;
        EXPECT_EQ(buttonsHeldOutside(c.serverHeld, &pressedOnView, c.queued), c.heldOutside) << c.what;
        EXPECT_EQ(pressedOnView, c.pressedOnViewAfter) << c.what;
    }
}

// A press on the view whose release was never read is forgotten at the first
// look that finds the button up: a later press on the title bar is held
// outside.
TEST(MouseLookHeldButtons, APressForgottenOnceTheServerHasTheButtonUp)
{
    std::uint32_t pressedOnView = mouseButtonBit(1);
    EXPECT_EQ(buttonsHeldOutside(0, &pressedOnView, {}), 0u);
    EXPECT_EQ(buttonsHeldOutside(mouseButtonBit(1), &pressedOnView, {}), mouseButtonBit(1));
}

// Whether mouse look must leave the pointer alone, from the focus events of
// the window that SDL read between two looks: while another client holds
// the keyboard, and at the first look after a grab that began since the
// look before, however it ended.
TEST(MouseLookKeyboardGrabs, ThePointerIsAnotherClientsWhileItHoldsTheKeyboard)
{
    struct FocusChange {
        bool in;
        int mode;
    };
    constexpr FocusChange grabBegins{false, xNotifyGrab};
    constexpr FocusChange grabEnds{true, xNotifyUngrab};
    constexpr FocusChange leftWhileGrabbed{false, xNotifyWhileGrabbed};
    constexpr FocusChange cameWhileGrabbed{true, xNotifyWhileGrabbed};
    constexpr FocusChange left{false, xNotifyNormal};
    constexpr FocusChange came{true, xNotifyNormal};
    constexpr FocusChange grabOnTheWindowBegins{true, xNotifyGrab};
    constexpr FocusChange grabOnTheWindowEnds{false, xNotifyUngrab};
    struct Look {
        std::vector<FocusChange> before; // read since the look before
        bool held;
    };
    const struct {
        const char* what;
        std::vector<Look> looks;
    } cases[] = {
        {"no grab", {{{}, false}, {{}, false}}},
        {"a move by the keys, from the grab to Return", {{{grabBegins}, true}, {{}, true}, {{grabEnds}, false}}},
        {"a key of the window manager pressed and let go between two looks",
         {{{grabBegins, grabEnds}, true}, {{}, false}}},
        {"a move chosen from the window menu: the menu's grab ends and the move's own begins",
         {{{grabBegins}, true}, {{grabEnds, grabBegins}, true}, {{}, true}, {{grabEnds}, false}}},
        {"switched away by the keys: the grab ends with the focus on another window, then a click "
         "brings it back",
         {{{grabBegins, leftWhileGrabbed}, true}, {{}, true}, {{came}, false}}},
        {"switched back by the keys: the focus comes during the grab, then the grab ends",
         {{{cameWhileGrabbed}, true}, {{}, true}, {{grabEnds}, false}}},
        {"the focus to another window and back, no grab", {{{left, came}, false}}},
        {"a grab on the window itself", {{{grabOnTheWindowBegins}, false}, {{grabOnTheWindowEnds}, false}}},
    };
    for (const auto& c : cases) {
        KeyboardHold hold;
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            for (const FocusChange& change : c.looks[i].before)
                noteFocusEvent(&hold, change.in, change.mode);
            EXPECT_EQ(takeKeyboardHeld(&hold), c.looks[i].held) << c.what << ", look " << i + 1;
        }
    }
}

TEST(KeyStateQuery, CodesOutsideTheTableReadAsUp)
{
    for (int code : {-1, 256, 9999})
        EXPECT_FALSE(keyStateDown(code)) << code;
}

struct KeyKindCase {
    int virtualKey;
    bool down;
    bool alt;
    MessageKind expected;
};

TEST(KeyMessages, AltCombinationsAltAndF10AreSystemKeys)
{
    const KeyKindCase cases[] = {
        {'W', true, false, MessageKind::KeyDown},
        {'W', false, false, MessageKind::KeyUp},
        {VK_F1, true, false, MessageKind::KeyDown},
        {VK_ESCAPE, true, false, MessageKind::KeyDown},
        {'B', true, true, MessageKind::SysKeyDown},
        {'B', false, true, MessageKind::SysKeyUp},
        {VK_F1, true, true, MessageKind::SysKeyDown},
        {VK_MENU, true, true, MessageKind::SysKeyDown},
        {VK_MENU, false, false, MessageKind::SysKeyUp},
        {VK_F10, true, false, MessageKind::SysKeyDown},
        {VK_F10, false, false, MessageKind::SysKeyUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyMessageKind(c.virtualKey, c.down, c.alt), c.expected)
            << c.virtualKey << " down " << c.down << " alt " << c.alt;
}

// SDL key codes: printable keys are their characters, the others carry bit 30
// over their scan code.
constexpr std::int32_t sdlScan(int scancode)
{
    return (1 << 30) | scancode;
}

TEST(KeyMessages, SdlKeysBecomeTheVirtualKeysTheProgramReads)
{
    const std::pair<std::int32_t, int> cases[] = {
        {'a', 'A'}, {'w', 'W'}, {'z', 'Z'}, {'f', 70}, {'t', 84}, {'b', 66}, {'m', 77},
        {'c', 67}, {'v', 86}, {'0', '0'}, {'9', '9'},
        {27, VK_ESCAPE}, {32, VK_SPACE}, {13, VK_RETURN},
        {sdlScan(80), VK_LEFT}, {sdlScan(82), VK_UP}, {sdlScan(79), VK_RIGHT}, {sdlScan(81), VK_DOWN},
        {sdlScan(225), VK_SHIFT}, {sdlScan(229), VK_SHIFT},
        {sdlScan(224), VK_CONTROL}, {sdlScan(228), VK_CONTROL},
        {sdlScan(226), VK_MENU},
        {sdlScan(58), VK_F1}, {sdlScan(67), VK_F10}, {sdlScan(69), VK_F12},
        {sdlScan(127), 0}, // a key the program does not know
    };
    for (const auto& [sdl, vk] : cases)
        EXPECT_EQ(virtualKeyFromSdl(sdl), vk) << sdl;
}

} // namespace
