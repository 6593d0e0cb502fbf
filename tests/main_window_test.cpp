#include "app/main_window.h"
#include "platform/input_test_hooks.h"

#include "app/scene.h"
#include "app/scene_objects.h"

#include "navigation/camera.h"
#include "app/pick_names.h"
#include "app/picking.h"
#include "media/stereo.h"
#include "media/television.h"
#include "platform/message_box.h"
#include "tests/support/bounded_step.h"
#include "tests/support/gl_test.h"
#include "tests/support/media_files.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void drainQueue(std::vector<MessageKind>* kinds = nullptr)
{
    WindowMessage message;
    while (peekMessage(&message))
        if (kinds)
            kinds->push_back(message.kind);
}

struct ViewCase {
    int width, height;
    int viewportWidth, viewportHeight;
};

using ResizeViewTest = GlTest;

TEST_F(ResizeViewTest, ViewportProjectionAndCameraFollowTheClientSize)
{
    const ViewCase cases[] = {
        {640, 480, 640, 480},
        {1600, 1200, 1600, 1200},
        {800, 0, 800, 1}, // height 0 counts as 1
    };
    for (const auto& c : cases) {
        glMatrixMode(GL_TEXTURE);
        resizeView(c.width, c.height);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.viewportWidth);
        EXPECT_EQ(viewport[3], c.viewportHeight);
        EXPECT_EQ(camera.viewportWidth, c.viewportWidth);
        EXPECT_EQ(camera.viewportHeight, c.viewportHeight);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);

        // 50 degrees vertically, near 0.01, far 1000, aspect in float.
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        const double f = 1.0 / std::tan(25.0 * std::numbers::pi / 180.0);
        const double aspect = static_cast<float>(c.viewportWidth) / static_cast<float>(c.viewportHeight);
        EXPECT_NEAR(projection[0], f / aspect, 1e-4);
        EXPECT_NEAR(projection[5], f, 1e-4);
        EXPECT_NEAR(projection[10], -(1000.0 + 0.01) / (1000.0 - 0.01), 1e-5);
        EXPECT_NEAR(projection[14], -2.0 * 1000.0 * 0.01 / (1000.0 - 0.01), 1e-6);
        EXPECT_FLOAT_EQ(projection[11], -1.0f);
        GLfloat modelView[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(modelView[i], (i % 5 == 0) ? 1.0f : 0.0f);
    }
}

TEST_F(ResizeViewTest, MinimisedIsAViewOfWidthZero)
{
    resizeView(0, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 0);
    EXPECT_EQ(viewport[3], 1);
    EXPECT_EQ(camera.viewportWidth, 0);
    EXPECT_EQ(camera.viewportHeight, 1);
}

// The window procedure driven directly: no window is needed for keys,
// latches and activation.
class WindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        drainQueue();
        reset();
    }
    static void reset()
    {
        for (bool& key : keys)
            key = false;
        fogKeyArmed = textureKeyArmed = boxKeyArmed = nightKeyArmed = true;
        windowActive = true;
        windowFocused = true;
    }
    static void send(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam = 0)
    {
        mainWindowProc({kind, wParam, lParam, 0});
    }
};

TEST_F(WindowProcedureTest, KeyDownAndRepeatSetTheFlagKeyUpClearsIt)
{
    send(MessageKind::KeyDown, 'W');
    send(MessageKind::KeyDown, 'W');
    EXPECT_TRUE(keys['W']);
    send(MessageKind::KeyUp, 'W');
    EXPECT_FALSE(keys['W']);
    send(MessageKind::SysKeyDown, 'B');
    send(MessageKind::SysKeyDown, VK_F10);
    EXPECT_FALSE(keys['B']) << "system keys do not reach the flags";
    EXPECT_FALSE(keys[VK_F10]);
}

TEST_F(WindowProcedureTest, KeyUpReArmsExactlyTheFourToggleLatches)
{
    struct LatchCase {
        int key;
        bool* latch;
    };
    const LatchCase cases[] = {
        {'F', &fogKeyArmed}, {'T', &textureKeyArmed}, {'B', &boxKeyArmed}, {'M', &nightKeyArmed}};
    for (const auto& c : cases) {
        fogKeyArmed = textureKeyArmed = boxKeyArmed = nightKeyArmed = false;
        send(MessageKind::KeyUp, static_cast<std::uint32_t>(c.key));
        EXPECT_TRUE(*c.latch) << static_cast<char>(c.key);
        EXPECT_EQ(fogKeyArmed + textureKeyArmed + boxKeyArmed + nightKeyArmed, 1);
    }
    fogKeyArmed = textureKeyArmed = boxKeyArmed = nightKeyArmed = false;
    for (int key : {int{'f'}, int{'G'}, int{'N'}, int{VK_ESCAPE}, int{VK_SPACE}})
        send(MessageKind::KeyUp, static_cast<std::uint32_t>(key));
    EXPECT_FALSE(fogKeyArmed || textureKeyArmed || boxKeyArmed || nightKeyArmed);
}

TEST_F(WindowProcedureTest, EscapeQuitsAfterWhatIsQueuedAndStillCountsAsDown)
{
    drainQueue();
    postQuitMessage(7); // stands for anything already waiting
    send(MessageKind::KeyDown, VK_ESCAPE);
    EXPECT_TRUE(keys[VK_ESCAPE]);
    WindowMessage first;
    WindowMessage second;
    ASSERT_TRUE(peekMessage(&first));
    ASSERT_TRUE(peekMessage(&second));
    EXPECT_EQ(first.wParam, 7u);
    EXPECT_EQ(second.kind, MessageKind::Quit);
    EXPECT_EQ(second.wParam, 0u);
}

TEST_F(WindowProcedureTest, CloseQuitsWithCodeZero)
{
    drainQueue();
    send(MessageKind::Close, 0);
    WindowMessage message;
    ASSERT_TRUE(peekMessage(&message));
    EXPECT_EQ(message.kind, MessageKind::Quit);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_FALSE(keys[VK_ESCAPE]);
}

TEST_F(WindowProcedureTest, OnlyMinimisingMakesTheWindowInactive)
{
    const struct {
        std::uint32_t wParam;
        bool active;
    } cases[] = {
        {makeLong(WA_INACTIVE, 1), false},
        {makeLong(WA_ACTIVE, 0), true},
        {makeLong(WA_ACTIVE, 1), false},
        {makeLong(WA_INACTIVE, 0), true}, // merely lost the focus
    };
    for (const auto& c : cases) {
        send(MessageKind::Activate, c.wParam);
        EXPECT_EQ(windowActive, c.active) << std::hex << c.wParam;
    }
}

// Mouse look holds the pointer only while the window has the focus; on
// regaining it the pointer is put back at the view centre first, so where it
// went meanwhile turns nothing.
TEST_F(WindowProcedureTest, FocusGatesMouseLookAndRegainingItRecentresThePointer)
{
    static std::vector<std::pair<int, int>> warps;
    warps.clear();
    setCursorHooks([](int* x, int* y) { *x = *y = 0; }, [](int x, int y) { warps.push_back({x, y}); });
    camera.viewportWidth = 640;
    camera.viewportHeight = 480;
    send(MessageKind::Activate, makeLong(WA_INACTIVE, 0));
    EXPECT_FALSE(windowFocused);
    EXPECT_TRUE(windowActive);
    EXPECT_TRUE(warps.empty());
    send(MessageKind::Activate, makeLong(WA_ACTIVE, 0));
    EXPECT_TRUE(windowFocused);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0], std::make_pair(320, 240));
    send(MessageKind::Activate, makeLong(WA_ACTIVE, 0)); // already focused
    EXPECT_EQ(warps.size(), 1u);
    setCursorHooks(nullptr, nullptr);
}

struct QuitCase {
    MessageKind kind;
    std::uint32_t wParam;
    int channel;
    bool closesTheVideo;
};

// Closing or Escape closes a clip the television holds (channels 2 to 4)
// before the quit message; the channel itself stays.
TEST_F(WindowProcedureTest, CloseAndEscapeCloseAnOpenClipThenQuit)
{
    const QuitCase cases[] = {
        {MessageKind::Close, 0, 0, false},
        {MessageKind::Close, 0, 1, false},
        {MessageKind::Close, 0, 2, true},
        {MessageKind::Close, 0, 4, true},
        {MessageKind::KeyDown, VK_ESCAPE, 1, false},
        {MessageKind::KeyDown, VK_ESCAPE, 3, true},
        {MessageKind::KeyDown, 'W', 3, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.channel);
        drainQueue();
        television.channel = c.channel;
        unsigned char* picture = new unsigned char[16];
        television.videoPlayer.dibPixels = picture;
        send(c.kind, c.wParam);
        EXPECT_EQ(television.videoPlayer.dibPixels == nullptr, c.closesTheVideo);
        EXPECT_EQ(television.channel, c.channel);
        std::vector<MessageKind> queued;
        drainQueue(&queued);
        const bool quits = c.kind == MessageKind::Close || c.wParam == VK_ESCAPE;
        EXPECT_EQ(queued, quits ? std::vector<MessageKind>{MessageKind::Quit} : std::vector<MessageKind>{});
        if (television.videoPlayer.dibPixels)
            delete[] television.videoPlayer.dibPixels;
        television.videoPlayer.dibPixels = nullptr;
    }
    television.channel = 0;
}

// The messages that reach the scene: the client size refits the view, and a
// button press runs the selection pass over the real scene at the client
// point and dispatches the name found there.
class WindowProcedureSceneTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        initScene();
        cabinetDoor1.open = 0;
    }
    void TearDown() override
    {
        cabinetDoor1.open = 0;
        camera = Camera();
        GlTest::TearDown();
    }
    static void send(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam = 0)
    {
        mainWindowProc({kind, wParam, lParam, 0});
    }
};

TEST_F(WindowProcedureSceneTest, SizeRefitsTheView)
{
    send(MessageKind::Size, 0, makeLong(200, 100));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);
    EXPECT_EQ(camera.viewportWidth, 200);
    EXPECT_EQ(camera.viewportHeight, 100);
    send(MessageKind::Size, 0, 0); // minimised
    EXPECT_EQ(camera.viewportWidth, 0);
    EXPECT_EQ(camera.viewportHeight, 1);
}

TEST_F(WindowProcedureSceneTest, ButtonsPickWhatIsUnderTheClientPoint)
{
    // In the kitchen, eye low, facing the sink cupboard's first door on the
    // wall x 14; the first named part drawn in the scene.
    send(MessageKind::Size, 0, makeLong(256, 256));
    camera.set(11, 0.5f, -3.7f, 16, 0.5f, -3.7f, 0, 1, 0);
    send(MessageKind::LeftButtonDown, 1, makeLong(128, 128));
    EXPECT_EQ(cabinetDoor1.open, 1);
    send(MessageKind::RightButtonDown, 2, makeLong(128, 128));
    EXPECT_EQ(cabinetDoor1.open, 0);
    // Client y runs downwards: the top row of the view looks above the door.
    send(MessageKind::LeftButtonDown, 1, makeLong(128, 2));
    EXPECT_EQ(cabinetDoor1.open, 0);
}

// createMainWindow and destroyMainWindow under SDL's offscreen driver.
std::vector<RecordedMessage> boxes;
int answer = IDYES;

int answerBox(const char* text, const char* caption, unsigned type)
{
    boxes.push_back({text, caption});
    return (type & 0xF) == MB_YESNO ? answer : IDOK;
}

class MainWindowTest : public ::testing::Test {
protected:
    // Creating the window loads the whole scene: run in the data folder, as
    // the program does, so that every texture file is found.
    void SetUp() override
    {
        // A new window stands the walker at the start pose but, as the
        // program does, lets a jump under way go on: start from a walker at
        // rest, whatever a test before left.
        camera = Camera();
        boxes.clear();
        answer = IDYES;
        setMessageBoxHook(answerBox);
        ASSERT_NE(getcwd(previousFolder, sizeof previousFolder), nullptr);
        ASSERT_EQ(chdir(VARNO_DATA_DIR), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(previousFolder), 0);
        destroyMainWindow();
        drainQueue();
        fullScreen = false;
        windowActive = true;
        setMessageBoxHook(nullptr);
    }

    char previousFolder[4096] = {};
};

// The offscreen display has no 1600 x 1200 mode: that is the refusal path.
TEST_F(MainWindowTest, RefusedFullScreenDeclinedClosesWithoutAWindow)
{
    answer = IDNO;
    EXPECT_FALSE(createMainWindow("VARNO", 1600, 1200, 16, true));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "OPENGL");
    EXPECT_EQ(boxes[0].text, "The Requested Fullscreen Mode Is Not Supported By\n"
                             "Your Video Card. Use Windowed Mode Instead?");
    EXPECT_EQ(boxes[1].caption, "ERROR");
    EXPECT_EQ(boxes[1].text, "Program Will Now Close.");
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(currentWindow(), nullptr);
}

TEST_F(MainWindowTest, RefusedFullScreenAcceptedRunsInAWindowOfThatSize)
{
    answer = IDYES;
    ASSERT_TRUE(createMainWindow("VARNO", 1600, 1200, 16, true));
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "OPENGL");
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_NE(boxes[i].caption, "ERROR") << boxes[i].text;
    EXPECT_FALSE(fullScreen);
    EXPECT_NE(mainWindow, nullptr);
    EXPECT_NE(glContext, nullptr);
    EXPECT_TRUE(windowActive);
    EXPECT_EQ(camera.viewportWidth, 1600);
    EXPECT_EQ(camera.viewportHeight, 1200);
}

TEST_F(MainWindowTest, ContextHasADepthBufferAndNoWritableAlpha)
{
    ASSERT_TRUE(createMainWindow("VARNO", 640, 480, 16, false));
    GLint depth = 0;
    GLint alpha = 0;
    GLboolean mask[4];
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // The offscreen display offers 24 bits and more, so the window has at
    // least 24.
    EXPECT_GE(depth, 24);
    EXPECT_TRUE(alpha == 0 || mask[3] == GL_FALSE);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
}

TEST_F(MainWindowTest, DestroyReleasesEverythingAndASecondCallIsQuiet)
{
    ASSERT_TRUE(createMainWindow("VARNO", 640, 480, 16, false));
    boxes.clear();
    destroyMainWindow();
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(mainDeviceContext, nullptr);
    EXPECT_EQ(glContext, nullptr);
    EXPECT_EQ(currentWindow(), nullptr);
    destroyMainWindow();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(MainWindowTest, ASwitchCreatesTheWindowAgainInTheSameFormat)
{
    ASSERT_TRUE(createMainWindow("VARNO", 800, 600, 16, false));
    GLint firstDepth = 0, depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &firstDepth);
    // Keys held when the old window goes and released before the new one
    // comes: their releases went to the old window, yet they read up.
    keys['W'] = keys[VK_SPACE] = keys[VK_CONTROL] = true;
    destroyMainWindow();
    ASSERT_TRUE(createMainWindow("ORVEL TUTORIALS", 640, 480, 16, false));
    EXPECT_NE(glContext, nullptr);
    EXPECT_EQ(camera.viewportWidth, 640);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(depth, firstDepth) << "the flat's depth precision changed with the window";
    EXPECT_FALSE(keys['W']);
    EXPECT_FALSE(keys[VK_SPACE]);
    EXPECT_FALSE(keys[VK_CONTROL]);
    EXPECT_FALSE(virtualKeyDown('W'));
    for (const auto& box : boxes)
        EXPECT_NE(box.caption, "ERROR") << box.text;
}

// The data set through links to its files, but for those the test writes
// itself (path in the data set, bytes); made afresh in the scratch folder.
fs::path dataSetWith(const char* name, const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& own)
{
    const fs::path data(VARNO_DATA_DIR);
    const fs::path root = fs::path(scratchFolder()) / name;
    fs::remove_all(root);
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
        const fs::path target = root / fs::relative(entry.path(), data);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    for (const auto& [file, bytes] : own) {
        fs::remove(root / file);
        writeRawFile((root / file).string(), bytes);
    }
    return root;
}

// The RGB pixels of the window rectangle [x0, x1) x [y0, y1), row by row from
// the bottom.
std::vector<std::array<unsigned char, 3>> windowPixels(int x0, int y0, int x1, int y1)
{
    std::vector<std::array<unsigned char, 3>> pixels(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

// The user's case: the stereo's picture of its middle unit's top is empty,
// so none of the stereo's pictures load, and the window is switched, which
// makes a new context and loads everything again. The remote's second click
// then shows channel 2's clip on the set's screen, and the set's frame
// around it stays as it was on channel 1: the video texture is the
// television's own, and one of the new context, no other object's.
TEST_F(MainWindowTest, AfterASwitchChannel2ShowsItsClipBesideADamagedStereoPicture)
{
    std::vector<ClipFrame> frames;
    for (int n = 0; n < 10; ++n)
        frames.push_back(codedFrame(n, 80, 48));
    const std::string clip = scratchFolder() + "/channel2.avi";
    writeAviFile(clip, frames, 25, ClipCodec::Dib);
    // The program reads the clip inside a draw, in this process: a reader
    // that never ends on it fails the test here, named.
    ASSERT_TRUE(clipReadsEnd(clip));
    const fs::path folder = dataSetWith("damaged-stereo-picture", {{"Tekstury/Wieza/1midtop.JPG", {}},
                                                                   {"Tekstury/Tv/1.avi", readWholeFile(clip)}});
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_TRUE(createMainWindow(windowTitle, 640, 480, 16, false));
    destroyMainWindow();
    ASSERT_TRUE(createMainWindow(switchedWindowTitle, 640, 480, 16, false));
    ASSERT_EQ(stereo.jpegTextures[Stereo::innerQuadSlot], 0u) << "the stereo's pictures did not load";

    // Face on to the set, 2.5 in front of it, down without waiting for the lift.
    camera.set(4, 1.35f, -6.5f, 4, 1.35f, -9, 0, 1, 0);
    activateObject(pick::remoteControl, 1);
    television.lift = Television::liftEnd;
    drawScene();
    ASSERT_EQ(television.channel, 1);
    // The cabinet's front, and inside it the screen, two pixels in from its edges.
    const WindowPixel frontLow = pixelOf(3.1609, 0.65, -9.0), frontHigh = pixelOf(4.84459, 1.9134, -9.0);
    const WindowPixel screenLow = pixelOf(3.4, 0.8975, -9.0), screenHigh = pixelOf(4.6, 1.7891, -9.0);
    const auto front = [&] { return windowPixels(frontLow.x + 2, frontLow.y + 2, frontHigh.x - 2, frontHigh.y - 2); };
    const auto onScreen = [&](std::size_t i) {
        const int x = frontLow.x + 2 + static_cast<int>(i) % (frontHigh.x - frontLow.x - 4);
        const int y = frontLow.y + 2 + static_cast<int>(i) / (frontHigh.x - frontLow.x - 4);
        return x >= screenLow.x - 2 && x <= screenHigh.x + 2 && y >= screenLow.y - 2 && y <= screenHigh.y + 2;
    };
    const auto stillPicture = front();

    activateObject(pick::remoteControl, 1);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        drawScene();
        EXPECT_EQ(television.channel, 2);
        const auto shown = front();
        long screen = 0, blue = 0, coded = 0, frameChanged = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& p = shown[i];
            if (!onScreen(i)) {
                frameChanged += p != stillPicture[i];
                continue;
            }
            ++screen;
            blue += p[0] == 0 && p[1] == 0 && p[2] == 255;
            coded += p[1] == 200 && p[2] == 30;
        }
        ASSERT_GT(screen, 10000);
        EXPECT_GT(blue, screen * 40 / 100) << "pixels of the blue half of clip 1's frames, of " << screen;
        EXPECT_GT(coded, screen * 20 / 100) << "pixels of the quarter that tells the frame, of " << screen;
        EXPECT_EQ(frameChanged, 0) << "pixels of the set's frame that changed with the channel";
    }
    television.switchOff();
}

// A window that is not ours holds the one window slot: creation fails at the
// window, releases what it made (the class cannot go while that window
// exists) and only then tells why.
TEST_F(MainWindowTest, AFailedWindowIsReleasedBeforeTheReasonIsShown)
{
    ASSERT_TRUE(registerWindowClass(mainWindowProc));
    WindowHandle other = createWindow("other", 64, 64, false, {16, 16, true});
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(createMainWindow("VARNO", 640, 480, 16, false));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "SHUTDOWN ERROR");
    EXPECT_EQ(boxes[0].text, "Could Not Unregister Class.");
    EXPECT_EQ(boxes[1].caption, "ERROR");
    EXPECT_EQ(boxes[1].text, "Window Creation Error.");
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(glContext, nullptr);
    EXPECT_TRUE(destroyWindow(other));
    EXPECT_TRUE(unregisterWindowClass());
}

} // namespace
