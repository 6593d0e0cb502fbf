// Animation of the doors, drawers and water that step once per drawn frame:
// positions after a number of draws, the rest values, and a click during a
// motion. A click always runs one draw with the old flag first (the selection
// pass) before the flag changes; the tables spell that draw out.

#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include "objects/interactive/cabinet_door.h"
#include "objects/interactive/cooker.h"
#include "objects/interactive/dishwasher_front.h"
#include "objects/interactive/drawer.h"
#include "objects/interactive/fridge.h"
#include "objects/interactive/tap.h"

#include <GL/gl.h>

namespace {

struct Segment {
    int open; // the flag during these draws
    int draws;
};

constexpr int maxSegments = 3;

// ---------------------------------------------------------------------------
// Hinged parts that turn one whole degree per draw.

enum class Swinging { cabinetDoor, fridgeLowerDoor, fridgeUpperDoor, ovenDoor };

struct SwingCase {
    const char* label;
    Swinging part;
    int startAngle;
    Segment segments[maxSegments];
    int expectedAngle;
};

struct SwingAccess {
    int* open;
    int* angle;
    void (*draw)();
};

SwingAccess swingAccess(Swinging part)
{
    switch (part) {
    case Swinging::cabinetDoor:
        return {&cabinetDoor5.open, &cabinetDoor5.angle, [] {
                    glPushMatrix();
                    cabinetDoor5.draw();
                    glPopMatrix();
                }};
    case Swinging::fridgeLowerDoor:
        return {&fridge.lowerDoorOpen, &fridge.lowerDoorAngle, [] { fridge.draw(); }};
    case Swinging::fridgeUpperDoor:
        return {&fridge.upperDoorOpen, &fridge.upperDoorAngle, [] { fridge.draw(); }};
    case Swinging::ovenDoor:
        return {&cooker.ovenDoorOpen, &cooker.ovenDoorAngle, [] { cooker.draw(); }};
    }
    return {};
}

void PrintTo(const SwingCase& c, std::ostream* out) { *out << c.label; }

class KitchenSwingTest : public GlTest, public ::testing::WithParamInterface<SwingCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cooker.load(); // creates the flame quadric
    }
};

TEST_P(KitchenSwingTest, AngleAfterDraws)
{
    const SwingCase& c = GetParam();
    const SwingAccess part = swingAccess(c.part);
    *part.angle = c.startAngle;
    for (const Segment& segment : c.segments) {
        *part.open = segment.open;
        for (int i = 0; i < segment.draws; ++i)
            part.draw();
    }
    EXPECT_EQ(*part.angle, c.expectedAngle);
    *part.open = 0;
    *part.angle = 0;
}

const SwingCase swingCases[] = {
    // A left click on a closed door: the selection pass leaves it at 0, then
    // one degree per frame up to 88, where it stays.
    {"doorClickLeavesClosedInSelectionPass", Swinging::cabinetDoor, 0, {{0, 1}, {1, 1}}, 1},
    {"doorOneShortOfOpen", Swinging::cabinetDoor, 0, {{0, 1}, {1, 87}}, 87},
    {"doorOpensIn88Draws", Swinging::cabinetDoor, 0, {{0, 1}, {1, 88}}, 88},
    {"doorRestsAt88", Swinging::cabinetDoor, 0, {{1, 300}}, 88},
    {"door87StepsTo88", Swinging::cabinetDoor, 87, {{1, 1}}, 88},
    {"doorOpenStaysOpen", Swinging::cabinetDoor, 88, {{1, 5}}, 88},
    {"doorClosedStaysClosed", Swinging::cabinetDoor, 0, {{0, 5}}, 0},
    // A right click on a door opening at 40: the selection pass takes it to
    // 41, then 41 draws bring it back to exactly 0.
    {"doorReversedAt40OneShort", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 40}}, 1},
    {"doorReversedAt40Closes", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 41}}, 0},
    {"doorNeverBelowZero", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 200}}, 0},
    {"doorReopenedWhileClosing", Swinging::cabinetDoor, 88, {{0, 30}, {0, 1}, {1, 10}}, 67},
    // The fridge doors rest at exactly 86, the oven door at exactly 46.
    {"fridgeLowerClickLeavesShutInSelectionPass", Swinging::fridgeLowerDoor, 0, {{0, 1}, {1, 1}}, 1},
    {"fridgeLowerOneShortOfOpen", Swinging::fridgeLowerDoor, 0, {{1, 85}}, 85},
    {"fridgeLowerOpensIn86", Swinging::fridgeLowerDoor, 0, {{1, 86}}, 86},
    {"fridgeLowerRestsAt86", Swinging::fridgeLowerDoor, 0, {{1, 300}}, 86},
    {"fridgeLowerClosesIn86", Swinging::fridgeLowerDoor, 86, {{0, 86}}, 0},
    {"fridgeLowerNeverBelowZero", Swinging::fridgeLowerDoor, 86, {{0, 300}}, 0},
    {"fridgeUpperOpensIn86", Swinging::fridgeUpperDoor, 0, {{1, 86}}, 86},
    {"fridgeUpperRestsAt86", Swinging::fridgeUpperDoor, 0, {{1, 300}}, 86},
    {"fridgeUpperReversedMidway", Swinging::fridgeUpperDoor, 0, {{1, 30}, {1, 1}, {0, 10}}, 21},
    {"fridgeUpperReversedCloses", Swinging::fridgeUpperDoor, 0, {{1, 30}, {1, 1}, {0, 31}}, 0},
    {"ovenClickLeavesShutInSelectionPass", Swinging::ovenDoor, 0, {{0, 1}, {1, 1}}, 1},
    {"ovenOneShortOfOpen", Swinging::ovenDoor, 0, {{1, 45}}, 45},
    {"ovenOpensIn46", Swinging::ovenDoor, 0, {{1, 46}}, 46},
    {"ovenRestsAt46", Swinging::ovenDoor, 0, {{1, 300}}, 46},
    {"ovenClosesIn46", Swinging::ovenDoor, 46, {{0, 46}}, 0},
    {"ovenNeverBelowZero", Swinging::ovenDoor, 46, {{0, 300}}, 0},
    {"ovenReopenedWhileClosing", Swinging::ovenDoor, 46, {{0, 20}, {0, 1}, {1, 5}}, 30},
};

using KitchenMotionTest = GlTest;

TEST_F(KitchenMotionTest, FridgeDoorsMoveIndependently)
{
    fridge.lowerDoorOpen = 1;
    fridge.upperDoorOpen = 0;
    fridge.upperDoorAngle = 50;
    for (int i = 0; i < 10; ++i)
        fridge.draw();
    EXPECT_EQ(fridge.lowerDoorAngle, 10);
    EXPECT_EQ(fridge.upperDoorAngle, 40);
    fridge.lowerDoorOpen = 0;
    fridge.lowerDoorAngle = 0;
    fridge.upperDoorAngle = 0;
}

INSTANTIATE_TEST_SUITE_P(Swings, KitchenSwingTest, ::testing::ValuesIn(swingCases),
                         NamedAfterLabel());

// ---------------------------------------------------------------------------
// Boxes that slide 0.01 per draw: double-precision steps stored as floats, so
// the rest values are the floats the sums land on.

enum class Sliding { drawer, dishwasherFront };

struct SlideCase {
    const char* label;
    Sliding part;
    float startSlide;
    Segment segments[maxSegments];
    float expectedSlide; // compared exactly
};

struct SlideAccess {
    int* open;
    float* slide;
    void (*draw)();
};

SlideAccess slideAccess(Sliding part)
{
    switch (part) {
    case Sliding::drawer:
        return {&drawer6.open, &drawer6.slide, [] { drawer6.draw(); }};
    case Sliding::dishwasherFront:
        return {&dishwasherFront.open, &dishwasherFront.slide, [] { dishwasherFront.draw(); }};
    }
    return {};
}

void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.label; }

class KitchenSlideTest : public GlTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(KitchenSlideTest, SlideAfterDraws)
{
    const SlideCase& c = GetParam();
    const SlideAccess part = slideAccess(c.part);
    *part.slide = c.startSlide;
    for (const Segment& segment : c.segments) {
        *part.open = segment.open;
        for (int i = 0; i < segment.draws; ++i)
            part.draw();
    }
    EXPECT_EQ(*part.slide, c.expectedSlide);
    *part.open = 0;
    *part.slide = 0;
}

constexpr float openRest = 0.45999986f;
constexpr float closedRest = -0.0099999960f;
constexpr float nearestToBound = 0.449999988f; // the float nearest 0.45

const SlideCase slideCases[] = {
    {"drawerClosedStays", Sliding::drawer, 0, {{0, 10}}, 0},
    {"drawerOneShortOfOpen", Sliding::drawer, 0, {{1, 45}}, 0.449999869f},
    {"drawerOpensIn46", Sliding::drawer, 0, {{1, 46}}, openRest},
    {"drawerRestsOpen", Sliding::drawer, 0, {{1, 300}}, openRest},
    {"drawerOneShortOfClosed", Sliding::drawer, 0, {{1, 46}, {0, 46}}, 3.50177287e-09f},
    {"drawerClosesOneStepBelowZero", Sliding::drawer, 0, {{1, 46}, {0, 47}}, closedRest},
    {"drawerRestsClosed", Sliding::drawer, 0, {{1, 46}, {0, 300}}, closedRest},
    {"drawerReopensIn47", Sliding::drawer, 0, {{1, 46}, {0, 47}, {1, 47}}, openRest},
    {"drawerReopenOneShort", Sliding::drawer, 0, {{1, 46}, {0, 47}, {1, 46}}, 0.449999869f},
    // Opening for 20 frames, then a right click: its selection pass takes one
    // more step out, and 22 steps back in end one step below 0.
    {"drawerReversedMidway", Sliding::drawer, 0, {{1, 20}, {1, 1}, {0, 21}}, 3.50177287e-09f},
    {"drawerReversedMidwayCloses", Sliding::drawer, 0, {{1, 20}, {1, 1}, {0, 22}}, closedRest},
    // 0.449999988 lies below the double 0.45: a drawer still steps.
    {"drawerStepsAtNearestFloatToBound", Sliding::drawer, nearestToBound, {{1, 1}}, 0.459999979f},
    {"dishwasherOneShortOfOpen", Sliding::dishwasherFront, 0, {{1, 45}}, 0.449999869f},
    {"dishwasherOpensIn46", Sliding::dishwasherFront, 0, {{1, 46}}, openRest},
    {"dishwasherRestsOpen", Sliding::dishwasherFront, 0, {{1, 300}}, openRest},
    {"dishwasherClosesOneStepBelowZero", Sliding::dishwasherFront, 0, {{1, 46}, {0, 47}}, closedRest},
    {"dishwasherReopensIn47", Sliding::dishwasherFront, 0, {{1, 46}, {0, 47}, {1, 47}}, openRest},
    {"dishwasherReversedMidway", Sliding::dishwasherFront, 0, {{1, 20}, {1, 1}, {0, 22}}, closedRest},
    // ... but compared as a float it is not below 0.45f: the front stays.
    {"dishwasherStopsAtNearestFloatToBound", Sliding::dishwasherFront, nearestToBound, {{1, 1}}, nearestToBound},
};

INSTANTIATE_TEST_SUITE_P(Slides, KitchenSlideTest, ::testing::ValuesIn(slideCases),
                         NamedAfterLabel());

// ---------------------------------------------------------------------------
// The tap's water: 0.0005 per draw in single precision, and the stream shown
// (offset 2) after a draw in which it rose, hidden (-2) after one in which it
// sank.

struct WaterCase {
    const char* label;
    float startLevel;
    float startOffset;
    Segment segments[maxSegments]; // open: the running flag
    float expectedLevel;           // compared exactly
    float expectedOffset;
};

void PrintTo(const WaterCase& c, std::ostream* out) { *out << c.label; }

class KitchenWaterTest : public GlTest, public ::testing::WithParamInterface<WaterCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        tap.load(); // creates the quadrics
    }
};

TEST_P(KitchenWaterTest, LevelAndStreamAfterDraws)
{
    const WaterCase& c = GetParam();
    tap.waterLevel = c.startLevel;
    tap.streamOffset = c.startOffset;
    for (const Segment& segment : c.segments) {
        tap.running = segment.open;
        for (int i = 0; i < segment.draws; ++i)
            tap.draw();
    }
    EXPECT_EQ(tap.waterLevel, c.expectedLevel);
    EXPECT_EQ(tap.streamOffset, c.expectedOffset);
    tap.running = 0;
    tap.waterLevel = 0;
    tap.streamOffset = 0;
}

constexpr float fullLevel = 0.10000011f;
constexpr float emptiedLevel = -1.74622983e-09f;

const WaterCase waterCases[] = {
    {"nothingMovesBeforeTheFirstClick", 0, 0, {{0, 10}}, 0, 0},
    {"clickLeavesEmptyInSelectionPass", 0, 0, {{0, 1}, {1, 1}}, 0.0005f, 2},
    {"oneShortOfFull", 0, 0, {{1, 199}}, 0.0995001122f, 2},
    {"fullAfter200", 0, 0, {{1, 200}}, fullLevel, 2},
    {"fullRunningTapStays", 0, 0, {{1, 400}}, fullLevel, 2},
    {"emptiedAfter200", fullLevel, 2, {{0, 200}}, emptiedLevel, -2},
    {"emptyShutTapStays", fullLevel, 2, {{0, 400}}, emptiedLevel, -2},
    {"shutHalfwayHidesTheStreamAtOnce", fullLevel, 2, {{0, 1}}, 0.0995001122f, -2},
    // A right click while rising: one more step up in the selection pass, then
    // down from there.
    {"shutWhileRising", 0, 0, {{1, 50}, {1, 1}, {0, 1}}, 0.0249999855f, -2},
    {"shutWhileRisingEmpties", 0, 0, {{1, 50}, {1, 1}, {0, 51}}, emptiedLevel, -2},
    // A left click while sinking shows the stream again and raises the level.
    {"startedWhileSinking", fullLevel, 2, {{0, 100}, {0, 0}, {1, 30}}, 0.0650000423f, 2},
};

INSTANTIATE_TEST_SUITE_P(Water, KitchenWaterTest, ::testing::ValuesIn(waterCases),
                         NamedAfterLabel());

} // namespace
