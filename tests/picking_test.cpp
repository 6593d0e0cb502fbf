#include "app/pick_names.h"
#include "app/picking.h"
#include "app/scene_objects.h"
#include "app/scene_table.h"
#include "platform/sound.h"
#include "tests/support/gl_test.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <span>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// A square facing the viewer at depth z (the eye looks down -z), covering
// x0..x1, y0..y1 in eye coordinates.
void square(float x0, float x1, float y0, float y1, float z)
{
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
    glEnd();
}

// The background group drawn first under name 0: a wall across the whole
// view at depth 10.
void background()
{
    glLoadIdentity();
    glInitNames();
    glPushName(0);
    square(-100, 100, -100, 100, -10);
}

// Named groups in drawing order; each covers the centre unless off is set.
struct Group {
    GLuint name;
    float z;
    bool off = false;
};

std::vector<Group> groups;

void drawGroups()
{
    background();
    for (const Group& g : groups) {
        glLoadName(g.name);
        if (g.off)
            square(50, 60, 50, 60, g.z); // outside the pick region
        else
            square(-1, 1, -1, 1, g.z);
        glLoadName(0);
    }
}

class Picking : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        groups.clear();
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50, 1, 0.01, 1000);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
    }
    unsigned pickCentre() { return selectName(128, 128, drawGroups); }
};

struct NearestCase {
    const char* what;
    std::vector<Group> groups;
    unsigned expected;
};

// The click acts on what is nearest under the cursor, whatever the drawing
// order; an unnamed surface in front (a wall, plain furniture) takes the
// click and nothing happens.
const NearestCase nearestCases[] = {
    {"nearer drawn second", {{10, -5}, {20, -2}}, 20},
    {"nearer drawn first", {{20, -2}, {10, -5}}, 20},
    {"behind the background wall", {{20, -50}}, 0},
    {"one in front of the wall, one behind", {{20, -50}, {30, -5}}, 30},
    {"outside the region gives no record", {{10, -5, true}, {40, -5}}, 40},
    {"unnamed surface in front", {{10, -5, true}, {0, -3}, {40, -5}}, 0},
    {"unnamed surface behind", {{0, -8}, {40, -5}}, 40},
    {"equal depths: the first drawn", {{50, -5}, {60, -5}}, 50},
};

class PickingNearest : public Picking, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(PickingNearest, ClickActsOnTheNearestHit)
{
    groups = GetParam().groups;
    EXPECT_EQ(pickCentre(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Picking, PickingNearest, ::testing::ValuesIn(nearestCases));

TEST_F(Picking, BackgroundAloneOrNothingPicksNothing)
{
    EXPECT_EQ(pickCentre(), 0u);
    EXPECT_EQ(selectName(128, 128, [] {}), 0u);
}

struct RecordCountCase {
    int namedGroups; // each a record after the background's, nearer than it
    unsigned expected;
};

// Eight records fill the 32-word buffer; a ninth overflows it and the click
// does nothing.
const RecordCountCase recordCountCases[] = {
    {1, 100}, {7, 100}, {8, 0}, {12, 0},
};

class PickingRecords : public Picking, public ::testing::WithParamInterface<RecordCountCase> {};

TEST_P(PickingRecords, MoreThanEightRecordsAreIgnored)
{
    for (int i = 0; i < GetParam().namedGroups; ++i)
        groups.push_back({static_cast<GLuint>(100 + 10 * i), -5});
    EXPECT_EQ(pickCentre(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Picking, PickingRecords, ::testing::ValuesIn(recordCountCases));

TEST_F(Picking, RegionFollowsTheCursorWithYDownwards)
{
    // A square in the upper left quarter of the view.
    auto draw = [] {
        background();
        glLoadName(70);
        square(-4, -0.5f, 0.5f, 4, -5);
        glLoadName(0);
    };
    EXPECT_EQ(selectName(64, 64, draw), 70u);   // client y 64 is near the top
    EXPECT_EQ(selectName(64, 192, draw), 0u);   // bottom left
    EXPECT_EQ(selectName(192, 64, draw), 0u);   // top right
}

TEST_F(Picking, ProjectionAndMatrixModeAreRestored)
{
    GLfloat before[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    groups = {{10, -5}};
    pickCentre();
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLint renderMode = 0;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    EXPECT_EQ(renderMode, GL_RENDER);
}

// A scene row draws under its pick name at its placement: the square at the
// origin only reaches the pick region once the row's translation moves it.
void originSquare()
{
    square(-0.5f, 0.5f, -0.5f, 0.5f, 0);
}

TEST_F(Picking, SceneRowDrawsUnderItsNameAtItsPlacement)
{
    static const SceneDraw placed{"probe", {{SceneTransform::translate, 3, 0, -5, 0}}, 40, originSquare};
    static const SceneDraw centred{"probe", {{SceneTransform::translate, 0, 0, -5, 0}}, 40, originSquare};
    EXPECT_EQ(selectName(128, 128, [] { background(); drawSceneRow(placed); }), 0u);
    EXPECT_EQ(selectName(128, 128, [] { background(); drawSceneRow(centred); }), 40u);

    // The row restores the model-view matrix and leaves name 0 in force:
    // a square drawn after it is part of a name-0 record.
    GLfloat before[16], after[16];
    glLoadIdentity();
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    drawSceneRow(centred);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    static const SceneDraw offside{"probe", {{SceneTransform::translate, 30, 0, -5, 0}}, 60, originSquare};
    EXPECT_EQ(selectName(128, 128, [] {
                  background();
                  drawSceneRow(offside);
                  square(-1, 1, -1, 1, -5);
              }),
              0u);
}

// --- the dispatch of a picked name ---

// One row of the dispatch that switches parts on with the left button and
// off with the right. state() is 1 when every field of the row is on, 0 when
// every one is off, and -1 for a mix; clear() switches them off.
struct SwitchRow {
    unsigned name;
    int (*state)();
    void (*clear)();
};

int flag(int value)
{
    return value == 1 ? 1 : value == 0 ? 0 : -1;
}

int both(int a, int b)
{
    return a == b ? a : -1;
}

#define SIMPLE(name, field) {name, [] { return flag(field); }, [] { field = 0; }}

const SwitchRow switchRows[] = {
    SIMPLE(pick::cabinetDoor1, cabinetDoor1.open), SIMPLE(pick::cabinetDoor2, cabinetDoor2.open), SIMPLE(pick::cabinetDoor3, cabinetDoor3.open),
    SIMPLE(pick::cabinetDoor4, cabinetDoor4.open), SIMPLE(pick::cabinetDoor5, cabinetDoor5.open), SIMPLE(pick::cabinetDoor6, cabinetDoor6.open),
    SIMPLE(pick::cabinetDoor7, cabinetDoor7.open), SIMPLE(pick::cabinetDoor8, cabinetDoor8.open), SIMPLE(pick::cabinetDoor9, cabinetDoor9.open),
    SIMPLE(pick::cabinetDoor10, cabinetDoor10.open), SIMPLE(pick::cabinetDoor11, cabinetDoor11.open), SIMPLE(pick::cabinetDoor12, cabinetDoor12.open),
    SIMPLE(pick::drawer1, drawer1.open), SIMPLE(pick::drawer2, drawer2.open), SIMPLE(pick::drawer3, drawer3.open),
    SIMPLE(pick::drawer4, drawer4.open), SIMPLE(pick::drawer5, drawer5.open), SIMPLE(pick::drawer6, drawer6.open),
    SIMPLE(pick::drawer7, drawer7.open), SIMPLE(pick::drawer8, drawer8.open), SIMPLE(pick::drawer9, drawer9.open),
    SIMPLE(pick::drawer10, drawer10.open),
    SIMPLE(pick::ceilingFan, ceilingFan.spinning),
    {pick::floorLamp, [] { return both(flag(floorLamp.switchFlag), flag(floorsAndCeiling.floorLampFlag)); },
     [] { floorLamp.switchFlag = floorsAndCeiling.floorLampFlag = 0; }},
    SIMPLE(pick::tap, tap.running),
    SIMPLE(pick::dishwasherFront, dishwasherFront.open),
    // A lit wall lamp shows shade slot 0, a switched one slot 3.
    {pick::wallLamp1, [] { return both(both(flag(wallLamp1.switchFlag), flag(walls.lampFlag1)), flag(wallLamp1.shadeOffset / 3)); },
     [] { wallLamp1.switchFlag = wallLamp1.shadeOffset = walls.lampFlag1 = 0; }},
    {pick::wallLamp2, [] { return both(both(flag(wallLamp2.switchFlag), flag(walls.lampFlag2)), flag(wallLamp2.shadeOffset / 3)); },
     [] { wallLamp2.switchFlag = wallLamp2.shadeOffset = walls.lampFlag2 = 0; }},
    {pick::wallLamp3, [] { return both(both(flag(wallLamp3.switchFlag), flag(walls.lampFlag3)), flag(wallLamp3.shadeOffset / 3)); },
     [] { wallLamp3.switchFlag = wallLamp3.shadeOffset = walls.lampFlag3 = 0; }},
    SIMPLE(pick::fridgeLowerDoor, fridge.lowerDoorOpen), SIMPLE(pick::fridgeUpperDoor, fridge.upperDoorOpen),
    SIMPLE(pick::cookerKnob1, cooker.burners[0].lit), SIMPLE(pick::cookerKnob2, cooker.burners[1].lit),
    SIMPLE(pick::cookerKnob3, cooker.burners[2].lit), SIMPLE(pick::cookerKnob4, cooker.burners[3].lit),
    SIMPLE(pick::ovenDoor, cooker.ovenDoorOpen),
    SIMPLE(pick::bookcaseDoor1, oakBookcase.doorOpen[0]), SIMPLE(pick::bookcaseDoor2, oakBookcase.doorOpen[1]),
    SIMPLE(pick::bookcaseDoor3, oakBookcase.doorOpen[2]), SIMPLE(pick::bookcaseDoor4, oakBookcase.doorOpen[3]),
    SIMPLE(pick::bookcaseDrawer1, oakBookcase.drawerOpen[0]), SIMPLE(pick::bookcaseDrawer2, oakBookcase.drawerOpen[1]),
    SIMPLE(pick::bookcaseDrawer3, oakBookcase.drawerOpen[2]), SIMPLE(pick::bookcaseDrawer4, oakBookcase.drawerOpen[3]),
};

// The oak cabinet's parts toggle on either button.
const SwitchRow toggleRows[] = {
    SIMPLE(pick::oakCabinetLeftDoor, oakCabinet.leftDoorOpen),
    SIMPLE(pick::oakCabinetRightDoor, oakCabinet.rightDoorOpen),
    SIMPLE(pick::oakCabinetDrawer, oakCabinet.drawerOpen),
};

#undef SIMPLE

// The dispatch touches the television's video texture: it needs a context.
class Dispatch : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        clearAll();
    }
    void TearDown() override
    {
        clearAll();
        GlTest::TearDown();
    }
    static void clearAll()
    {
        for (const SwitchRow& row : switchRows)
            row.clear();
        for (const SwitchRow& row : toggleRows)
            row.clear();
        soundChannel.stop();
        stereo.track = 0;
        television.switchedOn = 0;
        television.channel = 0;
        television.channelChanged = false;
        computer.screenImage = 0;
    }
    // A click: the button, and the state the row must be in after it.
    struct Click {
        int button;
        int state;
    };
    // Clicks every row's name in turn with the buttons; after the first click
    // every other row must still be off.
    static void expectClicks(std::span<const SwitchRow> rows, std::initializer_list<Click> clicks)
    {
        for (const SwitchRow& row : rows) {
            SCOPED_TRACE(row.name);
            bool first = true;
            for (const Click& click : clicks) {
                activateObject(row.name, click.button);
                EXPECT_EQ(row.state(), click.state) << "after button " << click.button;
                if (first)
                    expectOthersOff(row.name);
                first = false;
            }
        }
    }
    // Every row other than the one named is still off.
    static void expectOthersOff(unsigned name)
    {
        for (const SwitchRow& row : switchRows) {
            if (row.name != name) {
                EXPECT_EQ(row.state(), 0) << "name " << row.name << " changed by a click on " << name;
            }
        }
        for (const SwitchRow& row : toggleRows) {
            if (row.name != name) {
                EXPECT_EQ(row.state(), 0) << "name " << row.name << " changed by a click on " << name;
            }
        }
        if (name != pick::stereo) {
            EXPECT_EQ(stereo.track, 0);
        }
        if (name != 20) {
            EXPECT_EQ(television.channel, 0);
        }
        if (name != 800) {
            EXPECT_EQ(computer.screenImage, 0);
        }
    }
};

TEST_F(Dispatch, LeftSwitchesOnRightSwitchesOffAndRepeatingChangesNothing)
{
    // Only the low byte of the button counts: 0x102 is a left click, 0x100 a right one.
    expectClicks(switchRows, {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {0x102, 1}, {0x100, 0}});
}

TEST_F(Dispatch, TheOakCabinetTogglesOnEitherButton)
{
    expectClicks(toggleRows, {{1, 1}, {1, 0}, {0, 1}, {0, 0}});
}

TEST_F(Dispatch, StereoPlaysTracksOneToFourInTurnAndRightStops)
{
    // The tracks are read from the data folder.
    char previousFolder[4096];
    ASSERT_NE(getcwd(previousFolder, sizeof previousFolder), nullptr);
    ASSERT_EQ(chdir(VARNO_DATA_DIR), 0);
    for (int expected : {1, 2, 3, 4, 1}) {
        activateObject(pick::stereo, 1);
        EXPECT_EQ(stereo.track, expected);
        EXPECT_TRUE(soundChannel.playing());
        expectOthersOff(10);
    }
    activateObject(pick::stereo, 0);
    EXPECT_FALSE(soundChannel.playing());
    EXPECT_EQ(stereo.track, 1) << "stopping keeps the track";
    ASSERT_EQ(chdir(previousFolder), 0);
}

TEST_F(Dispatch, RemoteStepsTheChannelsAndRightSwitchesOff)
{
    for (int expected : {1, 2, 3, 4, 1, 2}) {
        television.channelChanged = false;
        activateObject(pick::remoteControl, 1);
        EXPECT_EQ(television.switchedOn, 1);
        EXPECT_EQ(television.channel, expected);
        EXPECT_TRUE(television.channelChanged);
        expectOthersOff(20);
    }
    activateObject(pick::remoteControl, 0);
    EXPECT_EQ(television.switchedOn, 0);
    EXPECT_EQ(television.channel, 0);
    activateObject(pick::remoteControl, 1);
    EXPECT_EQ(television.channel, 1);
}

TEST_F(Dispatch, ComputerShowsPicturesOneToFourInTurnAndRightBlanks)
{
    for (int expected : {1, 2, 3, 4, 1}) {
        activateObject(pick::computer, 1);
        EXPECT_EQ(computer.screenImage, expected);
        expectOthersOff(800);
    }
    activateObject(pick::computer, 0);
    EXPECT_EQ(computer.screenImage, 0);
    activateObject(pick::computer, 1);
    EXPECT_EQ(computer.screenImage, 1);
}

TEST_F(Dispatch, OtherNamesDoNothing)
{
    // 0 is everything unnamed, 30 the television itself.
    for (unsigned name : {0u, 5u, 30u, 35u, 41u, 265u, 410u, 700u, 790u, 810u, 1000u, 0xFFFFFFFFu}) {
        activateObject(name, 1);
        activateObject(name, 0);
        expectOthersOff(0);
    }
    EXPECT_FALSE(television.channelChanged);
}

} // namespace
