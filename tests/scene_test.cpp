#include "app/keys.h"
#include "app/picking.h"
#include "app/scene.h"
#include "app/scene_table.h"
#include "navigation/camera.h"
#include "navigation/collision.h"
#include "tests/support/gl_test.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class Scene : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50, 1, 0.01, 1000);
        glMatrixMode(GL_MODELVIEW);
        showCollisionBoxes = false;
    }
    void TearDown() override
    {
        showCollisionBoxes = false;
        camera = Camera();
        GlTest::TearDown();
    }
};

TEST_F(Scene, SetUpPutsTheWalkerAtTheStartAndFixesTheState)
{
    camera.set(1, 2, 3, 4, 5, 6, 0, 0, 1);
    collisionBoxes[16] = {};
    ASSERT_TRUE(initScene());

    EXPECT_EQ(camera.position.x, 5.0f);
    EXPECT_EQ(camera.position.y, 1.6f);
    EXPECT_EQ(camera.position.z, -9.0f);
    EXPECT_EQ(camera.viewPoint.z, -4.0f);
    EXPECT_EQ(camera.up.y, 1.0f);
    EXPECT_EQ(collisionBoxes[16].maximum.z, -7.2000003f);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_FOG_MODE, &value);
    EXPECT_EQ(value, GL_EXP2);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_DECAL);
    GLfloat f[4];
    glGetFloatv(GL_FOG_DENSITY, f);
    EXPECT_FLOAT_EQ(f[0], 0.05f);
    glGetFloatv(GL_FOG_COLOR, f);
    EXPECT_FLOAT_EQ(f[0], 0.1f);
    EXPECT_FLOAT_EQ(f[1], 0.9f);
    EXPECT_FLOAT_EQ(f[2], 0.1f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, f);
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_FLOAT_EQ(f[3], 1.0f);
}

TEST_F(Scene, RenderEndsWithTheFrameTimerAndTheJumpStep)
{
    initScene();
    camera.frameTime = 0;
    camera.jumping = true;
    ASSERT_TRUE(drawScene());
    // The timer ran before the jump step, which used the time it measured.
    EXPECT_GT(camera.frameTime, 0.0f);
    EXPECT_GT(camera.position.y, 1.6f);
    EXPECT_EQ(camera.jumpStepCount, 1);
}

TEST_F(Scene, SelectionPassHoldsExactlyOneName)
{
    initScene();
    static GLint depth = -1;
    selectName(128, 128, [] {
        drawScene();
        glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
    });
    EXPECT_EQ(depth, 1);
}

TEST_F(Scene, BoxViewIsDrawnAfterTheObjectsWhenShown)
{
    initScene();
    EXPECT_TRUE(captureLines([] { drawScene(); }).empty());
    showCollisionBoxes = true;
    const auto lines = captureLines([] { drawScene(); });
    ASSERT_FALSE(lines.empty());
    for (const FeedbackLine& line : lines)
        EXPECT_EQ(line.from.b, 1.0f);
}

int loadIndex(const char* instance)
{
    for (int i = 0; i < sceneLoadCount; ++i)
        if (std::string(sceneLoadOrder[i].instance) == instance)
            return i;
    return -1;
}

std::vector<int> drawIndices(const char* instance)
{
    std::vector<int> rows;
    for (int i = 0; i < sceneDrawCount; ++i)
        if (std::string(sceneDrawOrder[i].instance) == instance)
            rows.push_back(i);
    return rows;
}

TEST(SceneTables, EveryInstanceLoadedOnceAndDrawnUnderItsOwnName)
{
    std::set<std::string> loaded;
    for (int i = 0; i < sceneLoadCount; ++i) {
        EXPECT_TRUE(loaded.insert(sceneLoadOrder[i].instance).second) << sceneLoadOrder[i].instance;
        EXPECT_NE(sceneLoadOrder[i].load, nullptr) << sceneLoadOrder[i].instance;
    }
    std::set<GLuint> names;
    for (int i = 0; i < sceneDrawCount; ++i) {
        const SceneDraw& row = sceneDrawOrder[i];
        EXPECT_TRUE(loaded.count(row.instance)) << row.instance << " is drawn but not loaded";
        EXPECT_NE(row.draw, nullptr) << row.instance;
        if (row.pickName != 0) {
            EXPECT_TRUE(names.insert(row.pickName).second) << row.pickName;
            EXPECT_EQ(row.pickName % 10, 0u);
        }
    }
    // 10, 20, 30, the twelve doors, the ten drawers, fan, floor lamp, tap,
    // dishwasher, three wall lamps and the computer.
    EXPECT_EQ(names.size(), 33u);
    // Loaded with the other lamps, never drawn.
    EXPECT_EQ(loadIndex("wallLamp4"), sceneLoadCount - 1);
    EXPECT_TRUE(drawIndices("wallLamp4").empty());
    // Three instances are drawn at several places.
    EXPECT_EQ(drawIndices("windowFrame").size(), 4u);
    EXPECT_EQ(drawIndices("wallCabinet").size(), 3u);
    EXPECT_EQ(drawIndices("wallShelf1").size(), 2u);
}

// What the two orders keep: the stereo, the television and the remote load one
// after another (the order in which their files are read and their texture
// names made), and the television draws right after the stereo; the tap
// leaves the blend function of the window panes; the background group comes
// first; the blended pane last.
TEST(SceneTables, NeighboursThatObjectsRelyOnStayTogether)
{
    EXPECT_EQ(loadIndex("skyBox"), 0);
    EXPECT_EQ(loadIndex("television"), loadIndex("stereo") + 1);
    EXPECT_EQ(loadIndex("remoteControl"), loadIndex("television") + 1);
    EXPECT_EQ(loadIndex("wallLamp1"), sceneLoadCount - 4);
    EXPECT_LT(loadIndex("cabinetDoor1"), loadIndex("cabinetDoor2"));

    const char* background[] = {"skyBox", "floorsAndCeiling", "walls", "kitchenWorktop", "grass"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(sceneDrawOrder[i].instance, background[i]);
        EXPECT_EQ(sceneDrawOrder[i].pickName, 0u);
        EXPECT_EQ(sceneDrawOrder[i].placement[0].kind, SceneTransform::end);
    }
    EXPECT_EQ(drawIndices("television"), std::vector<int>{drawIndices("stereo")[0] + 1});
    EXPECT_EQ(drawIndices("windowFrame")[0], drawIndices("tap")[0] + 1);
    EXPECT_STREQ(sceneDrawOrder[sceneDrawCount - 1].instance, "glassPane");
    // Doors and drawers draw in number order under 30 + 10 N and 150 + 10 N.
    for (int n = 1; n <= 12; ++n) {
        const std::string door = "cabinetDoor" + std::to_string(n);
        ASSERT_EQ(drawIndices(door.c_str()).size(), 1u) << door;
        EXPECT_EQ(sceneDrawOrder[drawIndices(door.c_str())[0]].pickName, static_cast<GLuint>(30 + 10 * n));
        EXPECT_EQ(drawIndices(door.c_str())[0], 4 + n);
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string drawer = "drawer" + std::to_string(n);
        ASSERT_EQ(drawIndices(drawer.c_str()).size(), 1u) << drawer;
        EXPECT_EQ(sceneDrawOrder[drawIndices(drawer.c_str())[0]].pickName, static_cast<GLuint>(150 + 10 * n));
        EXPECT_EQ(drawIndices(drawer.c_str())[0], 16 + n);
    }
}

// Every object placed in a frame of its own has its origin inside the flat or
// on its walls (x -0.5..14.5, z -13..0.5, y -1..3): catches a sign or order
// slip in a placement. The wall cabinet and the first wall shelf are modelled
// in place and only shifted or stretched, so their origin says nothing.
TEST_F(Scene, PlacementsPutEveryObjectInTheFlat)
{
    for (int i = 0; i < sceneDrawCount; ++i) {
        const SceneDraw& row = sceneDrawOrder[i];
        if (row.placement[0].kind == SceneTransform::end
            || std::string(row.instance) == "wallCabinet" || std::string(row.instance) == "wallShelf1")
            continue;
        glLoadIdentity();
        applyPlacement(row);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        SCOPED_TRACE(row.instance);
        EXPECT_GE(m[12], -0.5f);
        EXPECT_LE(m[12], 14.5f);
        EXPECT_GE(m[13], -1.0f);
        EXPECT_LE(m[13], 3.0f);
        EXPECT_GE(m[14], -13.0f);
        EXPECT_LE(m[14], 0.5f);
    }
}

} // namespace
