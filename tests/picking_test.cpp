#include "app/picking.h"
#include "app/scene_table.h"
#include "tests/support/gl_test.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(Picking, SecondRecordInDrawingOrderNotTheNearest)
{
    groups = {{10, -5}, {20, -2}};
    EXPECT_EQ(pickCentre(), 10u);
}

TEST_F(Picking, ObjectBehindTheBackgroundWallIsStillPicked)
{
    groups = {{20, -50}}; // behind the wall at depth 10
    EXPECT_EQ(pickCentre(), 20u);
}

TEST_F(Picking, GroupsOutsideTheRegionGiveNoRecord)
{
    groups = {{10, -5, true}, {40, -5}};
    EXPECT_EQ(pickCentre(), 40u);
}

TEST_F(Picking, UnnamedObjectBetweenNamedOnesGivesName0)
{
    groups = {{10, -5, true}, {0, -5}, {40, -5}};
    EXPECT_EQ(pickCentre(), 0u);
}

TEST_F(Picking, BackgroundAloneOrNothingPicksNothing)
{
    EXPECT_EQ(pickCentre(), 0u);
    EXPECT_EQ(selectName(128, 128, [] {}), 0u);
}

struct RecordCountCase {
    int namedGroups; // each a record after the background's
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
    static const SceneDraw absent{"probe", {{SceneTransform::translate, 0, 0, -5, 0}}, 50, nullptr};
    EXPECT_EQ(selectName(128, 128, [] { background(); drawSceneRow(placed); }), 0u);
    EXPECT_EQ(selectName(128, 128, [] { background(); drawSceneRow(centred); }), 40u);
    EXPECT_EQ(selectName(128, 128, [] { background(); drawSceneRow(absent); }), 0u);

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

} // namespace
