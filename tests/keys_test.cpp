#include "app/keys.h"
#include "app/main_window.h"
#include "app/scene.h"
#include "app/scene_objects.h"
#include "navigation/camera.h"
#include "navigation/collision.h"
#include "platform/input_test_hooks.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <ostream>

namespace {

bool heldKeys[256];

bool heldKey(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && heldKeys[virtualKey];
}

// Keyboard handling on a real context (fog and texturing are OpenGL state),
// the key-state query answered from heldKeys, the walker at the start pose.
class HandleKeys : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        std::fill(std::begin(heldKeys), std::end(heldKeys), false);
        std::fill(std::begin(keys), std::end(keys), false);
        setKeyStateHook(heldKey);
        fogKeyArmed = textureKeyArmed = boxKeyArmed = nightKeyArmed = true;
        crouched = false;
        showCollisionBoxes = false;
        nightMode = false;
        speedFactor = 3;
        initCollisionBoxes();
        camera = Camera();
        camera.set(5, 1.6f, -9, 5, 1.6f, -4, 0, 1, 0);
        camera.frameTime = 0.1f; // a step of 0.5 x 0.1 x 3 = 0.15
    }
    void TearDown() override
    {
        setKeyStateHook(nullptr);
        std::fill(std::begin(keys), std::end(keys), false);
        crouched = false;
        speedFactor = 0;
        camera = Camera(); // no jump under way for the tests after
        GlTest::TearDown();
    }
    void hold(std::initializer_list<int> codes)
    {
        for (int code : codes)
            heldKeys[code] = true;
    }
};

struct MoveCase {
    const char* name;
    std::initializer_list<int> held;
    Vector3 position;
    Vector3 viewPoint;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Walking and strafing cover 5 x the step (the view point is 5 units ahead);
// turning is the step in radians; rising the step itself.
const MoveCase moveCases[] = {
    {"forwardW", {'W'}, {5, 1.6f, -8.25f}, {5, 1.6f, -3.25f}},
    {"forwardUpArrow", {38}, {5, 1.6f, -8.25f}, {5, 1.6f, -3.25f}},
    {"backS", {'S'}, {5, 1.6f, -9.75f}, {5, 1.6f, -4.75f}},
    {"backDownArrow", {40}, {5, 1.6f, -9.75f}, {5, 1.6f, -4.75f}},
    {"forwardAndBackCancel", {'W', 'S'}, {5, 1.6f, -9}, {5, 1.6f, -4}},
    {"strafeLeftA", {'A'}, {5.75f, 1.6f, -9}, {5.75f, 1.6f, -4}},
    {"strafeRightD", {'D'}, {4.25f, 1.6f, -9}, {4.25f, 1.6f, -4}},
    {"riseC", {'C'}, {5, 1.75f, -9}, {5, 1.75f, -4}},
    {"sinkV", {'V'}, {5, 1.45f, -9}, {5, 1.45f, -4}},
    {"turnLeft", {37}, {5, 1.6f, -9}, {5 + 5 * 0.14943813f, 1.6f, -9 + 5 * 0.98877108f}},
    {"turnRight", {39}, {5, 1.6f, -9}, {5 - 5 * 0.14943813f, 1.6f, -9 + 5 * 0.98877108f}},
    {"otherKeysDoNothing", {'Q', 'E', 9}, {5, 1.6f, -9}, {5, 1.6f, -4}},
};

class HandleKeysMove : public HandleKeys, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(HandleKeysMove, MovesTheCamera)
{
    hold(GetParam().held);
    handleKeys();
    EXPECT_NEAR(camera.position.x, GetParam().position.x, 1e-5);
    EXPECT_NEAR(camera.position.y, GetParam().position.y, 1e-5);
    EXPECT_NEAR(camera.position.z, GetParam().position.z, 1e-5);
    EXPECT_NEAR(camera.viewPoint.x, GetParam().viewPoint.x, 1e-5);
    EXPECT_NEAR(camera.viewPoint.y, GetParam().viewPoint.y, 1e-5);
    EXPECT_NEAR(camera.viewPoint.z, GetParam().viewPoint.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(HandleKeys, HandleKeysMove, ::testing::ValuesIn(moveCases),
                         NamedAfterName());

TEST_F(HandleKeys, StepIntoABoxIsRefusedWhole)
{
    // Facing the back wall (box 0 reaches z -12.4): a step of 0.75 from
    // z -11.7 would end at -12.45 and is refused; from -11.6 it ends at -12.35.
    camera.set(5, 1.6f, -11.7f, 5, 1.6f, -16.7f, 0, 1, 0);
    hold({'W'});
    handleKeys();
    EXPECT_EQ(camera.position.z, -11.7f);
    camera.set(5, 1.6f, -11.6f, 5, 1.6f, -16.6f, 0, 1, 0);
    handleKeys();
    EXPECT_NEAR(camera.position.z, -12.35f, 1e-5);
}

// Walk and strafe steps of any length, as a long frame makes them: a step
// that enters a box at its end or on the way is refused whole; one that
// neither crosses nor ends in a box is taken. Points are floor-plan x, z; the
// walker looks 5 units ahead, so a step covers 3.75 units per second of frame.
struct LongStepCase {
    const char* name;
    int key;              // 'W', 'S', 'A' or 'D'
    float fromX, fromZ;
    float toX, toZ;
    bool taken;
};

void PrintTo(const LongStepCase& c, std::ostream* os) { *os << c.name; }

const LongStepCase longStepCases[] = {
    // Through each box with free floor (or the outside) on its far side.
    {"throughTheBackWall", 'W', 3, -11, 3, -16.6f, false},
    {"throughTheWallAtXZero", 'W', 3, -9.5f, -4, -9.5f, false},
    {"throughTheHallWall", 'W', 5, -11, 16, -11, false},
    {"throughTheKitchenWall", 'W', 11, -3, 21, -3, false},
    {"throughTheWindowWall", 'W', 5, -2, 5, 4, false},
    {"throughTheGlassTable", 'W', 5, -6, 5, -2, false},
    {"alongTheSofa", 'W', 0.8f, -2.5f, 0.8f, -7.5f, false},
    {"sidewaysThroughTheShelfUnit", 'D', 7.5f, -4, 10, -4, false},
    {"backThroughTheOakCabinet", 'S', 0.35f, -7.5f, 0.35f, -9.5f, false},
    {"sidewaysThroughTheBookcase", 'A', 6.6f, -7, 6.6f, -11, false},
    // From the start pose toward the window over a frame of 4.3 s.
    {"fromTheStartPoseThroughTableAndWindow", 'W', 5, -9, 5, 7.125f, false},
    {"endsJustShortOfTheTable", 'W', 5, -6, 5, -5.11f, true},
    {"grazesTheTableCorner", 'W', 3.5f, -4.62f, 4.5f, -5.62f, true},
    {"cutsTheTableCorner", 'W', 3.5f, -4.58f, 4.5f, -5.58f, false},
    {"alongTheShelfUnitsSide", 'W', 8.35f, -6.5f, 8.35f, -2.5f, true},
    {"throughThePassageToTheKitchen", 'D', 7.5f, -1, 10.5f, -1, true},
    {"fromThePassageIntoTheShelfUnit", 'W', 7.5f, -0.5f, 10.5f, -3.5f, false},
    // A walker inside a box is never trapped in it.
    {"outOfTheTableHeStandsIn", 'W', 5, -4, 5, -2, true},
    {"withinTheTableHeStandsIn", 'W', 5, -4, 5, -3.5f, true},
    {"fromTheTableThroughTheWindowWall", 'W', 5, -4, 5, 4, false},
};

class HandleKeysLongStep : public HandleKeys, public ::testing::WithParamInterface<LongStepCase> {};

TEST_P(HandleKeysLongStep, RefusesAStepThatEntersABoxAnywhere)
{
    const LongStepCase& p = GetParam();
    const float moveX = p.toX - p.fromX;
    const float moveZ = p.toZ - p.fromZ;
    const float length = std::hypot(moveX, moveZ);
    const float ux = moveX / length;
    const float uz = moveZ / length;
    // The view direction that makes the key move along (ux, uz).
    float dirX = ux, dirZ = uz;
    if (p.key == 'S') {
        dirX = -ux;
        dirZ = -uz;
    } else if (p.key == 'D') {
        dirX = uz;
        dirZ = -ux;
    } else if (p.key == 'A') {
        dirX = -uz;
        dirZ = ux;
    }
    camera.set(p.fromX, 1.6f, p.fromZ, p.fromX + 5 * dirX, 1.6f, p.fromZ + 5 * dirZ, 0, 1, 0);
    // step = 0.5 x frameTime x 3 of the 5-unit view distance.
    camera.frameTime = length / 7.5f;
    SCOPED_TRACE(testing::Message() << "a frame of " << camera.frameTime * 2 << " s");
    hold({p.key});
    handleKeys();
    if (p.taken) {
        EXPECT_NEAR(camera.position.x, p.toX, 1e-4);
        EXPECT_NEAR(camera.position.z, p.toZ, 1e-4);
    } else {
        EXPECT_EQ(camera.position.x, p.fromX);
        EXPECT_EQ(camera.position.z, p.fromZ);
    }
}

INSTANTIATE_TEST_SUITE_P(HandleKeys, HandleKeysLongStep, ::testing::ValuesIn(longStepCases),
                         NamedAfterName());

TEST_F(HandleKeys, ShiftSlowsTheNextFrame)
{
    hold({'W', 16});
    handleKeys(); // still 3 in this frame
    EXPECT_NEAR(camera.position.z, -8.25f, 1e-5);
    EXPECT_EQ(speedFactor, 1.0f);
    handleKeys();
    EXPECT_NEAR(camera.position.z, -8.0f, 1e-5);
    heldKeys[16] = false;
    handleKeys();
    EXPECT_EQ(speedFactor, 3.0f);
}

TEST_F(HandleKeys, FirstFrameMovesNothing)
{
    speedFactor = 0;
    hold({'W', 'D', 'C', 37});
    handleKeys();
    EXPECT_EQ(camera.position.x, 5.0f);
    EXPECT_EQ(camera.position.y, 1.6f);
    EXPECT_EQ(camera.position.z, -9.0f);
    EXPECT_EQ(camera.viewPoint.x, 5.0f);
}

TEST_F(HandleKeys, CrouchLowersAndLiftsFromWhereverTheEyeIs)
{
    camera.raise(1.0f); // eye at 2.6
    keys[17] = true;
    handleKeys();
    EXPECT_TRUE(crouched);
    EXPECT_NEAR(camera.position.y, 1.4f, 1e-6);
    EXPECT_NEAR(camera.viewPoint.y, 1.4f, 1e-6);
    handleKeys(); // held: no second crouch
    EXPECT_NEAR(camera.position.y, 1.4f, 1e-6);
    keys[17] = false;
    handleKeys();
    EXPECT_FALSE(crouched);
    EXPECT_NEAR(camera.position.y, 2.6f, 1e-6);
}

TEST_F(HandleKeys, SpaceStartsAJump)
{
    keys[32] = true;
    handleKeys();
    EXPECT_TRUE(camera.jumping);
}

TEST_F(HandleKeys, NoJumpWhileCrouched)
{
    keys[17] = true;
    keys[32] = true;
    handleKeys();
    EXPECT_TRUE(crouched);
    EXPECT_FALSE(camera.jumping);
    // Releasing Ctrl with Space still held: the eye comes up, then jumps.
    keys[17] = false;
    handleKeys();
    EXPECT_FALSE(crouched);
    EXPECT_NEAR(camera.position.y, 1.6f, 1e-6);
    EXPECT_TRUE(camera.jumping);
}

TEST_F(HandleKeys, CrouchDuringAJumpWaitsForTheLanding)
{
    // Whatever the order of Ctrl and Space, the eye never ends a crouch
    // depth above the standing height.
    keys[32] = true;
    handleKeys();
    ASSERT_TRUE(camera.jumping);
    keys[32] = false;
    camera.frameTime = 1.0f / 120;
    camera.jumpStep();
    keys[17] = true;
    handleKeys();
    EXPECT_FALSE(crouched);
    while (camera.jumping)
        camera.jumpStep();
    EXPECT_EQ(camera.position.y, 1.6f);
    handleKeys(); // landed: the held Ctrl crouches now
    EXPECT_TRUE(crouched);
    keys[17] = false;
    handleKeys();
    EXPECT_NEAR(camera.position.y, 1.6f, 1e-6);
}

// --- the keys that act once per press ---

struct ToggleCase {
    const char* name;
    int key;
    bool* armed;
    bool (*state)();
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

const ToggleCase toggleCases[] = {
    {"fogF", 'F', &fogKeyArmed, [] { return glIsEnabled(GL_FOG) == GL_TRUE; }},
    {"texturingT", 'T', &textureKeyArmed, [] { return glIsEnabled(GL_TEXTURE_2D) == GL_TRUE; }},
    {"boxViewB", 'B', &boxKeyArmed, [] { return showCollisionBoxes; }},
    {"nightM", 'M', &nightKeyArmed, [] { return nightMode; }},
};

class HandleKeysToggle : public HandleKeys, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(HandleKeysToggle, ActsOncePerPress)
{
    const ToggleCase& t = GetParam();
    const bool initial = t.state();
    heldKeys[t.key] = true;
    handleKeys();
    EXPECT_NE(t.state(), initial);
    EXPECT_FALSE(*t.armed);
    handleKeys(); // still held
    EXPECT_NE(t.state(), initial);

    // Released while another window has the focus: the latch stays cleared
    // and the next press does nothing.
    heldKeys[t.key] = false;
    handleKeys();
    heldKeys[t.key] = true;
    handleKeys();
    EXPECT_NE(t.state(), initial);

    // The key-up in the main window re-arms it; the next press switches back.
    *t.armed = true;
    handleKeys();
    EXPECT_EQ(t.state(), initial);
    EXPECT_FALSE(*t.armed);
}

TEST_P(HandleKeysToggle, ArmedLatchWithoutTheKeyDoesNothing)
{
    const ToggleCase& t = GetParam();
    const bool initial = t.state();
    handleKeys();
    EXPECT_EQ(t.state(), initial);
    EXPECT_TRUE(*t.armed);
}

INSTANTIATE_TEST_SUITE_P(HandleKeys, HandleKeysToggle, ::testing::ValuesIn(toggleCases),
                         NamedAfterName());

// --- the night table ---

struct NightRow {
    const char* instance;
    int* textureSet;
    int night;
};

// Every instance with night twins and the slot offset that selects them.
const NightRow nightRows[] = {
    {"fireplace", &fireplace.textureSet, 8},
    {"computer", &computer.textureSet, 4},
    {"television", &television.textureSet, 6},
    {"floorsAndCeiling", &floorsAndCeiling.textureSet, 4},
    {"labelledBox", &labelledBox.textureSet, 2},
    {"sofa", &sofa.textureSet, 1},
    {"oakCabinet", &oakCabinet.textureSet, 4},
    {"oakBookcase", &oakBookcase.textureSet, 9},
    {"walls", &walls.textureSet, 5},
    {"carpet", &carpet.textureSet, 1},
    {"wallUnit", &wallUnit.textureSet, 2},
    {"windowFrame", &windowFrame.textureSet, 2},
    {"entranceDoor", &entranceDoor.textureSet, 2},
    {"wallClock", &wallClock.textureSet, 1},
    {"drawer1", &drawer1.textureSet, 3},
    {"drawer2", &drawer2.textureSet, 3},
    {"drawer3", &drawer3.textureSet, 3},
    {"drawer4", &drawer4.textureSet, 3},
    {"drawer5", &drawer5.textureSet, 3},
    {"drawer6", &drawer6.textureSet, 3},
    {"drawer7", &drawer7.textureSet, 3},
    {"drawer8", &drawer8.textureSet, 3},
    {"drawer9", &drawer9.textureSet, 3},
    {"drawer10", &drawer10.textureSet, 3},
    {"glazedDoor", &glazedDoor.textureSet, 2},
    {"cabinetDoor1", &cabinetDoor1.textureSet, 2},
    {"cabinetDoor2", &cabinetDoor2.textureSet, 2},
    {"cabinetDoor3", &cabinetDoor3.textureSet, 2},
    {"cabinetDoor4", &cabinetDoor4.textureSet, 2},
    {"cabinetDoor5", &cabinetDoor5.textureSet, 2},
    {"cabinetDoor6", &cabinetDoor6.textureSet, 2},
    {"cabinetDoor7", &cabinetDoor7.textureSet, 2},
    {"cabinetDoor8", &cabinetDoor8.textureSet, 2},
    {"cabinetDoor9", &cabinetDoor9.textureSet, 2},
    {"cabinetDoor10", &cabinetDoor10.textureSet, 2},
    {"cabinetDoor11", &cabinetDoor11.textureSet, 2},
    {"cabinetDoor12", &cabinetDoor12.textureSet, 2},
    {"shelfUnit", &shelfUnit.textureSet, 1},
    {"glassTable", &glassTable.textureSet, 2},
    {"grass", &grass.textureSet, 1},
    {"skyBox", &skyBox.textureSet, 6},
    {"tap", &tap.textureSet, 3},
    {"picture", &picture.textureSet, 1},
    {"cookerHood", &cookerHood.textureSet, 3},
    {"wallShelf1", &wallShelf1.textureSet, 1},
    {"wallShelf2", &wallShelf2.textureSet, 1},
    {"wallCabinet", &wallCabinet.textureSet, 1},
    {"dishwasherBody", &dishwasherBody.textureSet, 3},
    {"dishwasherFront", &dishwasherFront.textureSet, 2},
    {"ashtray", &ashtray.textureSet, 3},
    {"remoteControl", &remoteControl.textureSet, 3},
    {"ceilingFan", &ceilingFan.textureSet, 1},
    {"kitchenWorktop", &kitchenWorktop.textureSet, 3},
    {"stereo", &stereo.textureSet, 6},
    {"fridge", &fridge.textureSet, 5},
    {"cooker", &cooker.textureSet, 12},
};

void expectNightSets(bool night)
{
    for (const NightRow& row : nightRows)
        EXPECT_EQ(*row.textureSet, night ? row.night : 0) << row.instance;
}

TEST_F(HandleKeys, NightKeyWritesEveryNightValueAndDayKeyZero)
{
    EXPECT_EQ(std::size(nightRows), 56u);
    for (const NightRow& row : nightRows)
        *row.textureSet = 0;

    heldKeys['M'] = true;
    handleKeys();
    EXPECT_TRUE(nightMode);
    expectNightSets(true);
    // Held: nothing more; released in the window and pressed again: day.
    handleKeys();
    expectNightSets(true);
    heldKeys['M'] = false;
    nightKeyArmed = true;
    handleKeys();
    heldKeys['M'] = true;
    handleKeys();
    EXPECT_FALSE(nightMode);
    expectNightSets(false);
}

// Every load puts its object back on the day set; a window re-created while
// the night set is chosen still shows the night set.
TEST_F(HandleKeys, ASceneSetUpKeepsTheChosenSet)
{
    for (bool night : {true, false}) {
        nightMode = night;
        initScene();
        expectNightSets(night);
    }
    nightMode = false;
}

} // namespace
