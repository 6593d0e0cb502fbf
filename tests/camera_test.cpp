#include "navigation/camera.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/input_test_hooks.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A camera at the walker's start pose: eye (5, 1.6, -9) looking 5 units ahead
// toward +z.
Camera startCamera(float frameTime = 0)
{
    Camera c;
    c.set(5, 1.6f, -9, 5, 1.6f, -4, 0, 1, 0);
    c.frameTime = frameTime;
    return c;
}

struct MoveCase {
    const char* name;
    void (*move)(Camera&);
    Vector3 position;
    Vector3 viewPoint;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase moveCases[] = {
    // The step scales with the 5-unit eye-to-view-point distance.
    {"walk", [](Camera& c) { c.walk(0.1f); }, {5, 1.6f, -8.5f}, {5, 1.6f, -3.5f}},
    {"walkBack", [](Camera& c) { c.walk(-0.1f); }, {5, 1.6f, -9.5f}, {5, 1.6f, -4.5f}},
    {"walkZero", [](Camera& c) { c.walk(0); }, {5, 1.6f, -9}, {5, 1.6f, -4}},
    // Looking along +z, the walker's right is -x.
    {"strafeRight", [](Camera& c) { c.strafe(0.1f); }, {4.5f, 1.6f, -9}, {4.5f, 1.6f, -4}},
    {"strafeLeft", [](Camera& c) { c.strafe(-0.1f); }, {5.5f, 1.6f, -9}, {5.5f, 1.6f, -4}},
    {"raise", [](Camera& c) { c.raise(0.25f); }, {5, 1.85f, -9}, {5, 1.85f, -4}},
    {"rotateNothing", [](Camera& c) { c.rotateView(0, 0, 0); }, {5, 1.6f, -9}, {5, 1.6f, -4}},
    // A positive turn about y turns right: from +z toward -x.
    {"turnRight", [](Camera& c) { c.rotateView(0, std::numbers::pi_v<float> / 2, 0); }, {5, 1.6f, -9}, {0, 1.6f, -9}},
    {"turnLeft", [](Camera& c) { c.rotateView(0, -std::numbers::pi_v<float> / 2, 0); }, {5, 1.6f, -9}, {10, 1.6f, -9}},
    // Tilting about x: the view point swings from +z toward -y.
    {"tiltX", [](Camera& c) { c.rotateView(std::numbers::pi_v<float> / 2, 0, 0); }, {5, 1.6f, -9}, {5, -3.4f, -9}},
};

class CameraMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CameraMove, MovesEyeAndViewPoint)
{
    Camera c = startCamera();
    GetParam().move(c);
    EXPECT_NEAR(c.position.x, GetParam().position.x, 1e-5);
    EXPECT_NEAR(c.position.y, GetParam().position.y, 1e-5);
    EXPECT_NEAR(c.position.z, GetParam().position.z, 1e-5);
    EXPECT_NEAR(c.viewPoint.x, GetParam().viewPoint.x, 1e-5);
    EXPECT_NEAR(c.viewPoint.y, GetParam().viewPoint.y, 1e-5);
    EXPECT_NEAR(c.viewPoint.z, GetParam().viewPoint.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraMove, ::testing::ValuesIn(moveCases),
                         NamedAfterName());

TEST(Camera, RotationsStartFromTheViewDirectionAtEntry)
{
    // Two angles at once: the y turn is computed from the direction before the
    // x turn, so x keeps the tilted height and the y turn's x and z.
    Camera c = startCamera();
    c.rotateView(0.3f, 0.2f, 0);
    const float s = std::sin(0.2f);
    const float co = std::cos(0.2f);
    EXPECT_FLOAT_EQ(c.viewPoint.z, -9 + co * 5);
    EXPECT_FLOAT_EQ(c.viewPoint.x, 5 - s * 5);
    EXPECT_FLOAT_EQ(c.viewPoint.y, 1.6f - std::sin(0.3f) * 5);
}

TEST(Camera, ConstructedAtRestWithTheJumpSpeedStep)
{
    Camera c;
    EXPECT_TRUE(c.rising);
    EXPECT_FALSE(c.jumping);
    EXPECT_EQ(c.jumpSpeed, 0.3f);
    EXPECT_EQ(c.jumpSpeedStep, 0.01875f);
    EXPECT_EQ(c.jumpStepCount, 0);
    EXPECT_EQ(c.frameTime, 0.0f);
}

// --- mouse look through the cursor hooks ---

struct FakeCursor {
    int x = 0, y = 0;
    int sets = 0;
} cursor;

class MouseLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        cursor = {};
        // Starts from a window that has not moved since the last look and
        // no box or change of focus since.
        int x = 0;
        int y = 0;
        getClientScreenOrigin(&x, &y);
        takePointerDisplaced();
        setCursorHooks([](int* x, int* y) { *x = cursor.x; *y = cursor.y; },
                       [](int x, int y) { cursor.x = x; cursor.y = y; ++cursor.sets; });
    }
    void TearDown() override
    {
        setCursorHooks(nullptr, nullptr);
        setPointerHeldOutsideHook(nullptr);
    }

    // After a look that only took the pointer back to the view's centre, the
    // next look turns again.
    static void expectRecentredWithoutATurnAndTurningAgain(Camera& c)
    {
        EXPECT_EQ(cursor.x, 320);
        EXPECT_EQ(cursor.y, 240);
        EXPECT_EQ(c.viewPoint.x, 5.0f);
        EXPECT_EQ(c.viewPoint.y, 1.6f);
        EXPECT_EQ(c.viewPoint.z, -4.0f);
        cursor.x = 330;
        c.mouseLook();
        EXPECT_NEAR(c.viewPoint.x, 5 - std::sin(0.01f) * 5, 1e-5);
    }

    Camera view()
    {
        Camera c = startCamera();
        c.viewportWidth = 641; // the anchor is halved by integer division
        c.viewportHeight = 480;
        return c;
    }
};

TEST_F(MouseLook, CursorOnTheAnchorChangesNothing)
{
    Camera c = view();
    cursor.x = 320;
    cursor.y = 240;
    c.mouseLook();
    EXPECT_EQ(cursor.sets, 0);
    EXPECT_EQ(c.viewPoint.x, 5.0f);
    EXPECT_EQ(c.viewPoint.y, 1.6f);
    EXPECT_EQ(c.viewPoint.z, -4.0f);
}

TEST_F(MouseLook, TurnsAndTiltsByAThousandthPerPixelAndRecentres)
{
    Camera c = view();
    cursor.x = 330; // 10 pixels right: turn right by 0.01
    cursor.y = 230; // 10 pixels up: the view point rises by 2 x 0.01
    c.mouseLook();
    EXPECT_EQ(cursor.sets, 1);
    EXPECT_EQ(cursor.x, 320);
    EXPECT_EQ(cursor.y, 240);
    EXPECT_NEAR(c.viewPoint.y, 1.62f, 1e-6);
    EXPECT_NEAR(c.viewPoint.x, 5 - std::sin(0.01f) * 5, 1e-5);
    EXPECT_NEAR(c.viewPoint.z, -9 + std::cos(0.01f) * 5, 1e-5);
}

TEST_F(MouseLook, TiltStopsEightUnitsAboveOrBelowTheEye)
{
    Camera c = view();
    cursor.x = 320;
    cursor.y = 240 - 10000;
    c.mouseLook();
    EXPECT_FLOAT_EQ(c.viewPoint.y - c.position.y, 8);
    cursor.y = 240 - 500;
    c.mouseLook();
    EXPECT_FLOAT_EQ(c.viewPoint.y - c.position.y, 8);
    cursor.y = 240 + 20000;
    c.mouseLook();
    EXPECT_FLOAT_EQ(c.viewPoint.y - c.position.y, -8);
}

// Under a window manager the client area starts below the title bar, and the
// user may move the window anywhere: the anchor is the view's centre there.
TEST_F(MouseLook, AnchorsAtTheViewCentreWhereverTheWindowStands)
{
    static int originY;
    originY = 437;
    setClientOriginHook([](int* x, int* y) { *x = 500; *y = originY; });
    Camera c = view();
    // The window moved: the first look only takes the pointer to the new
    // centre, wherever it was.
    cursor.x = 320;
    cursor.y = 240;
    c.mouseLook();
    EXPECT_EQ(cursor.x, 820);
    EXPECT_EQ(cursor.y, 677);
    EXPECT_EQ(c.viewPoint.x, 5.0f);
    EXPECT_EQ(c.viewPoint.y, 1.6f);
    c.mouseLook();
    EXPECT_EQ(cursor.sets, 1);
    cursor.x = 830; // 10 pixels right of the anchor, 10 up
    cursor.y = 667;
    c.mouseLook();
    EXPECT_EQ(cursor.x, 820);
    EXPECT_EQ(cursor.y, 677);
    EXPECT_NEAR(c.viewPoint.y, 1.62f, 1e-6);
    EXPECT_NEAR(c.viewPoint.x, 5 - std::sin(0.01f) * 5, 1e-5);
    c.centreCursor();
    EXPECT_EQ(cursor.x, 820);
    EXPECT_EQ(cursor.y, 677);
    // Moved again, by a title bar's height: the same.
    originY = 400;
    const Vector3 before = c.viewPoint;
    cursor.y = 667;
    c.mouseLook();
    EXPECT_EQ(cursor.x, 820);
    EXPECT_EQ(cursor.y, 640);
    EXPECT_EQ(c.viewPoint.x, before.x);
    EXPECT_EQ(c.viewPoint.y, before.y);
    setClientOriginHook(nullptr);
}

// After a dialog or a move of the window, the pointer is wherever that left
// it: the first look only takes it back, and the next turns again.
TEST_F(MouseLook, FirstLookAfterThePointerWasDisplacedOnlyRecentres)
{
    Camera c = view();
    notePointerDisplaced();
    cursor.x = 900;
    cursor.y = 100;
    c.mouseLook();
    expectRecentredWithoutATurnAndTurningAgain(c);
}

// A press on the window manager's title bar gives the window the focus back
// while the button is still down: moving the pointer then would drag the
// window along with it. It is left where the hand holds it, and where the
// hand lets go is no turn.
TEST_F(MouseLook, WhileAButtonPressedOutsideTheViewIsDownThePointerIsLeftAlone)
{
    static bool held;
    held = true;
    setPointerHeldOutsideHook([] { return held; });
    Camera c = view();
    cursor.x = 320;
    cursor.y = -18; // on the title bar
    c.centreCursor(); // as the focus comes back
    c.mouseLook();
    cursor.y = -10; // the window manager follows the hand
    c.mouseLook();
    EXPECT_EQ(cursor.sets, 0);
    held = false;
    cursor.y = -25;
    c.mouseLook();
    EXPECT_EQ(cursor.sets, 1);
    expectRecentredWithoutATurnAndTurningAgain(c);
}

TEST_F(MouseLook, MinimisedViewAnchorsAtTheScreenCorner)
{
    Camera c = view();
    c.viewportWidth = 0;
    c.viewportHeight = 1;
    cursor.x = 5;
    cursor.y = 0;
    c.mouseLook();
    EXPECT_EQ(cursor.x, 0);
    EXPECT_EQ(cursor.y, 0);
    // The cursor was right of the anchor: a turn to the right.
    EXPECT_NEAR(c.viewPoint.x, 5 - std::sin(0.005f) * 5, 1e-5);
}

// --- the jump ---

struct JumpTrace {
    std::vector<float> heights; // eye height after each step
    std::vector<float> speeds;  // jump speed used by each step
    int steps = 0;
};

JumpTrace runJump(Camera& c, int limit = 1000)
{
    JumpTrace trace;
    c.jumping = true;
    while (c.jumping && trace.steps < limit) {
        c.jumpStep();
        trace.heights.push_back(c.position.y);
        trace.speeds.push_back(c.jumpSpeed);
        ++trace.steps;
    }
    return trace;
}

TEST(CameraJump, RisesWithFallingSpeedsAndLandsAtStandingHeight)
{
    Camera c = startCamera(1.0f / 120); // 60 frames per second in units of two seconds
    const JumpTrace trace = runJump(c);
    ASSERT_FALSE(c.jumping);
    // Rising speeds 0.28125, 0.2625, ... each step lifts by speed x frameTime x 50.
    EXPECT_FLOAT_EQ(trace.speeds[0], 0.28125f);
    EXPECT_FLOAT_EQ(trace.speeds[1], 0.2625f);
    EXPECT_NEAR(trace.heights[0], 1.6f + 0.28125f / 120 * 50, 1e-6);
    EXPECT_NEAR(trace.heights[1], trace.heights[0] + 0.2625f / 120 * 50, 1e-6);
    // It peaks a little above 2.5 and takes 26 steps at 60 frames per second.
    float peak = 0;
    for (float h : trace.heights)
        peak = std::max(peak, h);
    EXPECT_GT(peak, 2.5f);
    EXPECT_LT(peak, 2.6f);
    EXPECT_EQ(trace.steps, 26);
    EXPECT_EQ(c.position.y, 1.6f);
    EXPECT_TRUE(c.rising);
    EXPECT_EQ(c.jumpSpeed, 0.3f);
    EXPECT_EQ(c.jumpStepCount, 0);
}

TEST(CameraJump, UncappedRiseTotalsAHundredAndTwelveAndAHalfFrameTimes)
{
    // A tiny frame time never reaches 2.5: all 16 rising steps run with
    // speeds 0.28125 down to 0.
    const float frameTime = 1e-4f;
    Camera c = startCamera(frameTime);
    c.jumping = true;
    for (int i = 0; i < 16; ++i)
        c.jumpStep();
    EXPECT_FALSE(c.rising);
    EXPECT_NEAR(c.position.y - 1.6f, 112.5f * frameTime, 1e-5);
    // Falling starts with speed 0, then 0.01875.
    const float before = c.position.y;
    c.jumpStep();
    // 32-bit sums of the step leave a few ulp of rounding.
    EXPECT_NEAR(c.jumpSpeed, 0, 1e-6);
    EXPECT_NEAR(c.position.y, before, 1e-6);
    c.jumpStep();
    EXPECT_NEAR(c.jumpSpeed, 0.01875f, 1e-6);
}

struct JumpStartCase {
    const char* name;
    float startHeight;
    float frameTime;
    bool firstStepRises;
};

void PrintTo(const JumpStartCase& c, std::ostream* os) { *os << c.name; }

const JumpStartCase jumpStartCases[] = {
    {"standing", 1.6f, 1.0f / 120, true},
    {"aboveTheCeilingOfTheJump", 2.8f, 1.0f / 120, false},
    {"afterSinking", 0.5f, 1.0f / 120, true},
    {"hugeFrameTime", 1.6f, 2.0f, true},
};

class CameraJumpStart : public ::testing::TestWithParam<JumpStartCase> {};

TEST_P(CameraJumpStart, AlwaysLandsAtStandingHeight)
{
    const JumpStartCase& p = GetParam();
    Camera c = startCamera(p.frameTime);
    c.raise(p.startHeight - 1.6f);
    const float start = c.position.y;
    const JumpTrace trace = runJump(c);
    ASSERT_FALSE(c.jumping) << "jump never ended";
    EXPECT_EQ(c.position.y, 1.6f);
    if (trace.steps > 1) {
        EXPECT_EQ(trace.heights[0] > start, p.firstStepRises);
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraJumpStart, ::testing::ValuesIn(jumpStartCases),
                         NamedAfterName());

// A jump at a frame rate, or with one long frame among them: the view point
// comes down with the eye, so the tilt and the horizontal view are what they
// were before the jump. Frame times are in units of two seconds.
struct JumpTiltCase {
    const char* name;
    float frameTime;     // every step's frame
    int longStep;        // the step whose frame lasts longFrameTime, or -1
    float longFrameTime;
};

void PrintTo(const JumpTiltCase& c, std::ostream* os) { *os << c.name; }

const JumpTiltCase jumpTiltCases[] = {
    {"at30FramesASecond", 1.0f / 60, -1, 0},
    {"at60FramesASecond", 1.0f / 120, -1, 0},
    {"at144FramesASecond", 1.0f / 288, -1, 0},
    {"twoSecondFrameRising", 1.0f / 120, 3, 1.0f},
    {"twoSecondFrameFalling", 1.0f / 120, 20, 1.0f},
    {"twoSecondFrameFirst", 1.0f / 120, 0, 1.0f},
};

class CameraJumpTilt : public ::testing::TestWithParam<JumpTiltCase> {};

TEST_P(CameraJumpTilt, LandsAtStandingHeightWithTheTiltItHad)
{
    const JumpTiltCase& p = GetParam();
    for (const float tilt : {-2.5f, 0.0f, 1.5f}) {
        SCOPED_TRACE(tilt);
        Camera c = startCamera(p.frameTime);
        c.viewPoint.y += tilt;
        const Vector3 view = c.viewPoint - c.position;
        c.jumping = true;
        for (int step = 0; c.jumping && step < 1000; ++step) {
            c.frameTime = step == p.longStep ? p.longFrameTime : p.frameTime;
            c.jumpStep();
        }
        ASSERT_FALSE(c.jumping) << "jump never ended";
        EXPECT_EQ(c.position.y, 1.6f);
        const Vector3 after = c.viewPoint - c.position;
        EXPECT_NEAR(after.y, view.y, 1e-5);
        EXPECT_EQ(after.x, view.x);
        EXPECT_EQ(after.z, view.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraJumpTilt, ::testing::ValuesIn(jumpTiltCases),
                         NamedAfterName());

// A jump across one long frame (a stall of the machine) at points of a jump
// otherwise at 60 frames a second, and whole jumps at ordinary frame rates.
// The eye never goes higher than a jump goes at 30 frames a second: 2.734375
// (2.5 plus the first step at that rate) from the standing height, 1.875 above
// a sunk eye; at ordinary rates the highest point is the one a jump always
// reached. Every jump lands at the standing height, and the view point moves
// with the eye at every step. Frame times are in units of two seconds.
struct JumpHeightCase {
    const char* name;
    float startHeight;
    float frameTime;     // every step's frame
    int longStep;        // the step whose frame lasts longFrameTime, or -1
    float longFrameTime;
    float highest;       // the highest eye height, the start included
};

void PrintTo(const JumpHeightCase& c, std::ostream* os) { *os << c.name; }

constexpr float at60 = 1.0f / 120;
// At 60 frames a second the jump rises for 13 steps, the last from 2.49 to
// 2.514, and lands after 13 more.
constexpr int midRise = 6;
constexpr int lastRise = 12;
constexpr int atTheTop = 13;
constexpr int midFall = 19;
constexpr float jumpTop = 2.734375f;
constexpr float highestAt60 = 2.5140624f;

const JumpHeightCase jumpHeightCases[] = {
    {"at30FramesASecond", 1.6f, 1.0f / 60, -1, 0, 2.6156249f},
    {"at60FramesASecond", 1.6f, at60, -1, 0, highestAt60},
    {"at144FramesASecond", 1.6f, 1.0f / 288, -1, 0, 1.99062502f},
    {"halfSecondFrameAtTheStart", 1.6f, at60, 0, 0.25f, jumpTop},
    {"halfSecondFrameMidRise", 1.6f, at60, midRise, 0.25f, jumpTop},
    {"halfSecondFrameLastRise", 1.6f, at60, lastRise, 0.25f, jumpTop},
    {"halfSecondFrameAtTheTop", 1.6f, at60, atTheTop, 0.25f, highestAt60},
    {"halfSecondFrameMidFall", 1.6f, at60, midFall, 0.25f, highestAt60},
    {"twoSecondFrameAtTheStart", 1.6f, at60, 0, 1.0f, jumpTop},
    {"twoSecondFrameMidRise", 1.6f, at60, midRise, 1.0f, jumpTop},
    {"twoSecondFrameLastRise", 1.6f, at60, lastRise, 1.0f, jumpTop},
    {"twoSecondFrameAtTheTop", 1.6f, at60, atTheTop, 1.0f, highestAt60},
    {"twoSecondFrameMidFall", 1.6f, at60, midFall, 1.0f, highestAt60},
    {"fiveSecondFrameAtTheStart", 1.6f, at60, 0, 2.5f, jumpTop},
    {"fiveSecondFrameMidRise", 1.6f, at60, midRise, 2.5f, jumpTop},
    {"fiveSecondFrameLastRise", 1.6f, at60, lastRise, 2.5f, jumpTop},
    {"fiveSecondFrameAtTheTop", 1.6f, at60, atTheTop, 2.5f, highestAt60},
    {"fiveSecondFrameMidFall", 1.6f, at60, midFall, 2.5f, highestAt60},
    // After sinking: at 30 frames a second all 16 rising steps lift the eye
    // by 1.875, and no long frame lifts it further.
    {"sunkAt30FramesASecond", 0.5f, 1.0f / 60, -1, 0, 2.375f},
    {"sunkTwoSecondFrameAtTheStart", 0.5f, at60, 0, 1.0f, 2.375f},
    {"sunkTwoSecondFrameMidRise", 0.5f, at60, midRise, 1.0f, 2.375f},
    // After rising: just below 2.5 a long frame still stops at the top; above
    // it the jump only comes down.
    {"raisedFiveSecondFrameAtTheStart", 2.4f, at60, 0, 2.5f, jumpTop},
    {"aboveTheTopFiveSecondFrameAtTheStart", 2.8f, at60, 0, 2.5f, 2.8f},
};

class CameraJumpHeight : public ::testing::TestWithParam<JumpHeightCase> {};

TEST_P(CameraJumpHeight, StaysUnderItsTopAndLandsWithTheTiltItHad)
{
    const JumpHeightCase& p = GetParam();
    const float tilt = 1.5f;
    Camera c = startCamera(p.frameTime);
    c.raise(p.startHeight - 1.6f);
    c.viewPoint.y += tilt;
    float highest = c.position.y;
    c.jumping = true;
    for (int step = 0; c.jumping && step < 1000; ++step) {
        c.frameTime = step == p.longStep ? p.longFrameTime : p.frameTime;
        c.jumpStep();
        highest = std::max(highest, c.position.y);
        ASSERT_NEAR(c.viewPoint.y - c.position.y, tilt, 1e-5) << "step " << step;
    }
    ASSERT_FALSE(c.jumping) << "jump never ended";
    // At ordinary rates the jump is the one it always was, to the bit.
    if (p.longStep < 0)
        EXPECT_EQ(highest, p.highest);
    else
        EXPECT_FLOAT_EQ(highest, p.highest);
    EXPECT_EQ(c.position.y, 1.6f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraJumpHeight, ::testing::ValuesIn(jumpHeightCases),
                         NamedAfterName());

// The jump as the walker's own steps make it, with no limit on a long frame:
// the reference a jump at 30 frames a second and faster must match to the bit.
// Its landing brings the view point down with the eye, as the program does.
void plainJumpStep(Camera& c)
{
    if (c.position.y > 2.5)
        c.rising = false;
    if (c.jumpStepCount <= 16 && c.rising) {
        c.jumpSpeed -= c.jumpSpeedStep;
        if (c.position.y < 2.5)
            c.raise(c.jumpSpeed * c.frameTime * 50);
        if (++c.jumpStepCount == 16) {
            c.rising = false;
            c.jumpSpeed -= c.jumpSpeedStep;
        }
    } else {
        c.jumpSpeed += c.jumpSpeedStep;
        if (c.position.y > 1.6)
            c.raise(-(c.jumpSpeed * c.frameTime * 50));
        --c.jumpStepCount;
        if (c.position.y < 1.6)
            c.jumpStepCount = 0;
    }
    if (c.jumpStepCount == 0) {
        c.jumping = false;
        c.rising = true;
        c.jumpSpeed = 0.3f;
        c.viewPoint.y += 1.6f - c.position.y;
        c.position.y = 1.6f;
    }
}

// Whole jumps at steady frame rates from every height the keys leave the eye
// at: sunk with V, standing, raised with C. The eye moves at every step until
// it lands; it may stand only at the turn, on the last rising step and the
// first falling one, whose speeds are 0 (at 144 a second from the standing
// height both leave the eye where it was). It never goes above the jump's top
// or below where it started before the landing, lands at the standing height,
// and keeps its tilt. At 30 a second and faster it is the plain jump, step by
// step, to the bit.
struct SteadyJumpCase {
    int framesPerSecond;
    float startHeight;
};

void PrintTo(const SteadyJumpCase& c, std::ostream* os)
{
    *os << c.framesPerSecond << " a second from " << c.startHeight;
}

std::vector<SteadyJumpCase> steadyJumpCases()
{
    std::vector<SteadyJumpCase> cases;
    for (int rate : {10, 15, 20, 25, 30, 60, 144})
        for (float height : {-0.7f, 0.0f, 0.6f, 1.6f, 2.4f})
            cases.push_back({rate, height});
    return cases;
}

class CameraSteadyJump : public ::testing::TestWithParam<SteadyJumpCase> {};

TEST_P(CameraSteadyJump, MovesEveryStepAndLandsWithTheTilt)
{
    const SteadyJumpCase& p = GetParam();
    const float tilt = -0.75f;
    // Frame times are in units of two seconds.
    Camera c = startCamera(1.0f / (2.0f * static_cast<float>(p.framesPerSecond)));
    c.raise(p.startHeight - 1.6f);
    c.viewPoint.y += tilt;
    const float start = c.position.y;
    // 2.5 plus the first rising step at 30 a second, and 1.875 of the jump's
    // own: the most a jump goes up. The eye adds up its steps apart from the
    // jump's own count of them, which may round a last digit higher.
    const float top = std::nextafter(std::max(start, std::min(2.734375f, start + 1.875f)), 3.0f);
    Camera plain = c;
    const bool ordinaryRate = p.framesPerSecond >= 30;
    // The eye's height after each step before the landing.
    std::vector<float> heights;
    c.jumping = plain.jumping = true;
    for (int step = 0; step < 100; ++step) {
        c.jumpStep();
        if (ordinaryRate) {
            plainJumpStep(plain);
            ASSERT_EQ(c.position.y, plain.position.y) << "step " << step;
            ASSERT_EQ(c.jumping, plain.jumping) << "step " << step;
        }
        if (!c.jumping)
            break;
        heights.push_back(c.position.y);
    }
    ASSERT_FALSE(c.jumping) << "the jump never landed";
    EXPECT_EQ(c.position.y, 1.6f);
    EXPECT_NEAR(c.viewPoint.y - c.position.y, tilt, 1e-5);

    const float highest = heights.empty() ? start : *std::max_element(heights.begin(), heights.end());
    std::vector<int> stillSteps;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], top) << "step " << i;
        EXPECT_GE(heights[i], start) << "step " << i;
        if (heights[i] == (i == 0 ? start : heights[i - 1]))
            stillSteps.push_back(static_cast<int>(i));
    }
    std::ostringstream trace;
    for (float h : heights)
        trace << ' ' << h;
    SCOPED_TRACE("heights before the landing:" + trace.str());
    ASSERT_LE(stillSteps.size(), 2u) << "the eye stood still for " << stillSteps.size() << " steps";
    for (int i : stillSteps)
        EXPECT_EQ(heights[static_cast<std::size_t>(i)], highest) << "it stood still below its top at step " << i;
    if (stillSteps.size() == 2) {
        EXPECT_EQ(stillSteps[1], stillSteps[0] + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraSteadyJump, ::testing::ValuesIn(steadyJumpCases()),
                         [](const ::testing::TestParamInfo<SteadyJumpCase>& info) {
                             const float h = info.param.startHeight;
                             const char* from = h < -0.5f ? "SunkBelowTheFloor"
                                                : h < 0.5f ? "SunkToTheFloor"
                                                : h < 1.0f ? "SunkToKneeHeight"
                                                : h < 2.0f ? "Standing"
                                                           : "Raised";
                             return "at" + std::to_string(info.param.framesPerSecond) + from;
                         });

// Jump after jump: each goes as high as the first and lands with the tilt.
TEST(CameraJump, TwentyJumpsInARowKeepTheTiltAndTheirHeight)
{
    Camera c = startCamera(1.0f / 120);
    c.viewPoint.y -= 1;
    float firstTop = 0;
    for (int jump = 0; jump < 20; ++jump) {
        SCOPED_TRACE(jump);
        const JumpTrace trace = runJump(c);
        ASSERT_FALSE(c.jumping);
        const float top = *std::max_element(trace.heights.begin(), trace.heights.end());
        if (jump == 0)
            firstTop = top;
        EXPECT_EQ(top, firstTop);
        EXPECT_EQ(trace.steps, 26);
    }
    EXPECT_EQ(firstTop, highestAt60);
    EXPECT_EQ(c.position.y, 1.6f);
    EXPECT_NEAR(c.viewPoint.y, 0.6f, 1e-4);
}

// --- the frame timer ---

TEST(CameraFrameTick, MeasuresTheFrameInUnitsOfTwoSecondsAndWritesTheTitle)
{
    // Between the two ticks lie the 100 ms slept and at most what the whole
    // measure took (a loaded machine may take long to wake the test).
    Camera c = startCamera();
    const auto before = std::chrono::steady_clock::now();
    c.frameTick();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c.frameTick();
    const double outerMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(c.frameTime, 0.0495f);
    EXPECT_LE(c.frameTime, outerMs * 0.0005 + 0.001);

    // The count is the program's, not this camera's: frames that earlier tests
    // drew within the last second count too. A title write zeroes it.
    setMainWindowTitle("");
    const auto zeroDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (lastMainWindowTitle()[0] == '\0' && std::chrono::steady_clock::now() < zeroDeadline) {
        c.frameTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(lastMainWindowTitle()[0], '\0');

    // Within about a second the title shows the frames counted since the last write.
    setMainWindowTitle("");
    int ticks = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    bool written = false;
    while (std::chrono::steady_clock::now() < deadline) {
        c.frameTick();
        ++ticks;
        if (lastMainWindowTitle()[0] != '\0') {
            written = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(written);
    int shown = -1;
    ASSERT_EQ(std::sscanf(lastMainWindowTitle(), "Liczba klatek na sekundę: %d", &shown), 1)
        << lastMainWindowTitle();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, ticks + 2);
}

// The timer's zero is program start, not boot: a clock of 32-bit floats fed
// from it keeps its precision however long the machine has been up.
TEST(CameraFrameTick, TheTimerCountsFromProgramStart)
{
    // Read before the uptime, so a slow moment between the two readings can
    // only widen the margin.
    const std::uint32_t first = timerMilliseconds();
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // Field 22, the start time in clock ticks after boot, follows the command
    // name in parentheses.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i)
        fields >> field;
    double startTicks = 0;
    fields >> startTicks;
    ASSERT_GT(uptime, 0);
    const double runningMs = (uptime - startTicks / sysconf(_SC_CLK_TCK)) * 1000;
    // Zero comes with the program's static set-up, after the process began;
    // both kernel readings are in hundredths of a second.
    EXPECT_LE(first, runningMs + 20);
    // And it counts milliseconds.
    const auto before = std::chrono::steady_clock::now();
    const std::uint32_t start = timerMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint32_t end = timerMilliseconds();
    const double outerMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(end - start, 99u);
    EXPECT_LE(end - start, outerMs + 1);
}

} // namespace
