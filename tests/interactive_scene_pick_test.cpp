// Clicks on the interactive furniture in the whole scene: the scene loaded from
// the generated data set, the walker placed in front of an object, and pickAt
// at the object's projected window position reaching that object's state. Also
// the extra step that the selection pass gives every moving part, and what a
// window re-creation (initScene run again) keeps and resets.

#include "app/keys.h"
#include "app/main_window.h"
#include "app/pick_names.h"
#include "app/picking.h"
#include "app/scene.h"
#include "app/scene_objects.h"
#include "app/scene_table.h"
#include "navigation/camera.h"
#include "platform/immediate_capture.h"
#include "tests/support/gl_test.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScenePickTest : public DataFolderGlTest {
protected:
    void SetUp() override
    {
        DataFolderGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetState();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50, 1, 0.01, 1000);
        glMatrixMode(GL_MODELVIEW);
        ASSERT_TRUE(initScene());
        EXPECT_TRUE(recordedMessages().empty()) << recordedMessages().front().text;
    }
    void TearDown() override
    {
        resetState();
        camera = Camera();
        DataFolderGlTest::TearDown();
    }

    // Closes and switches off everything a click may have changed, so that
    // later tests find the globals as at program start.
    static void resetState()
    {
        CabinetDoor* doors[] = {&cabinetDoor1, &cabinetDoor2, &cabinetDoor3, &cabinetDoor4,
                                &cabinetDoor5, &cabinetDoor6, &cabinetDoor7, &cabinetDoor8,
                                &cabinetDoor9, &cabinetDoor10, &cabinetDoor11, &cabinetDoor12};
        for (CabinetDoor* door : doors)
            door->open = door->angle = 0;
        Drawer* drawers[] = {&drawer1, &drawer2, &drawer3, &drawer4, &drawer5,
                             &drawer6, &drawer7, &drawer8, &drawer9, &drawer10};
        for (Drawer* drawer : drawers) {
            drawer->open = 0;
            drawer->slide = 0;
        }
        fridge.lowerDoorOpen = fridge.lowerDoorAngle = fridge.upperDoorOpen = fridge.upperDoorAngle = 0;
        for (Burner& burner : cooker.burners)
            burner.lit = 0;
        cooker.ovenDoorOpen = cooker.ovenDoorAngle = 0;
        WallLamp* lamps[] = {&wallLamp1, &wallLamp2, &wallLamp3, &wallLamp4};
        for (WallLamp* lamp : lamps)
            lamp->switchFlag = lamp->shadeOffset = 0;
        walls.lampFlag1 = walls.lampFlag2 = walls.lampFlag3 = 0;
        floorLamp.switchFlag = 0;
        floorsAndCeiling.floorLampFlag = 0;
        ceilingFan.spinning = ceilingFan.angle = 0;
        tap.running = 0;
        tap.waterLevel = tap.streamOffset = 0;
        dishwasherFront.open = 0;
        dishwasherFront.slide = 0;
        computer.screenImage = 0;
        oakCabinet.leftDoorOpen = oakCabinet.rightDoorOpen = oakCabinet.drawerOpen = 0;
        oakCabinet.leftDoorAngle = oakCabinet.rightDoorAngle = oakCabinet.drawerOffset = 0;
        for (int i = 0; i < 4; ++i) {
            oakBookcase.doorOpen[i] = oakBookcase.drawerOpen[i] = 0;
            oakBookcase.doorAngle[i] = oakBookcase.drawerOffset[i] = 0;
        }
        nightMode = false;
    }
};

struct Vec {
    double x, y, z;
};

// Where pickAt's selection pass sees a world point: its own perspective (45
// degrees, 0.1 to 100) over the current viewport, in client coordinates with
// y downwards.
bool clientPosition(const Vec& p, int* x, int* y)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(viewport[2]) / viewport[3], 0.1, 100.0);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(camera.position.x, camera.position.y, camera.position.z,
              camera.viewPoint.x, camera.viewPoint.y, camera.viewPoint.z,
              camera.up.x, camera.up.y, camera.up.z);
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glPopMatrix();
    GLdouble wx, wy, wz;
    if (!gluProject(p.x, p.y, p.z, modelView, projection, viewport, &wx, &wy, &wz))
        return false;
    *x = static_cast<int>(wx + 0.5);
    *y = viewport[3] - static_cast<int>(wy + 0.5);
    return *x > 0 && *x < viewport[2] && *y > 0 && *y < viewport[3] && wz > 0 && wz < 1;
}

// The whole selection buffer of a pass over the scene with a pick region of
// side `side` at (x, y), as pickAt's pass makes it; its last word is the
// pass's record count.
std::vector<GLuint> selectionRecords(int x, int y, double side)
{
    std::vector<GLuint> buffer(4096, 0xDEADBEEF);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, side, side, viewport);
    gluPerspective(45.0, static_cast<double>(viewport[2]) / viewport[3], 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    drawScene();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    buffer.push_back(static_cast<GLuint>(hits));
    return buffer;
}

// The names of every hit record of a selection pass at (x, y), for messages.
std::string hitRecords(int x, int y)
{
    const std::vector<GLuint> buffer = selectionRecords(x, y, 0.5);
    const GLint hits = static_cast<GLint>(buffer.back());
    std::string text = "records:";
    for (GLint i = 0, at = 0; i < hits && at + 3 < static_cast<GLint>(buffer.size()) - 1; ++i) {
        const GLuint count = buffer[at];
        text += ' ';
        text += count ? std::to_string(buffer[at + 3 + count - 1]) : std::string("-");
        at += 3 + static_cast<GLint>(count);
    }
    return text;
}

struct PickCase {
    const char* what;
    Vec eye;
    Vec look;   // the view point
    Vec target; // a point on the part's visible face
    std::function<int()> state;
    int afterLeft;
    int afterRight;
};

TEST_F(ScenePickTest, ClickAtAnObjectsPlaceReachesItsState)
{
    const PickCase cases[] = {
        // The living-room side of the shelf unit that divides the flat; the
        // walker looks past the door, which lies off the view's centre.
        {"shelf-unit cabinet door (cabinetDoor11)", {6.3, 1.2, -6.0}, {8.5, 0.9, -6.2}, {8.5, 0.45, -6.6},
         [] { return cabinetDoor11.open; }, 1, 0},
        {"fridge, lower door", {10.8, 1.3, -0.7}, {12.85, 1.3, -0.4}, {12.85, 0.6, -0.6},
         [] { return fridge.lowerDoorOpen; }, 1, 0},
        {"fridge, upper door", {10.8, 1.3, -0.7}, {12.85, 1.5, -0.4}, {12.85, 1.85, -0.5},
         [] { return fridge.upperDoorOpen; }, 1, 0},
        // Seen from above the hob, the first knob along the edge z = -4.
        {"cooker, first knob", {12.4, 1.7, -4.1}, {13.4, 1.0, -4.3}, {13.4, 0.99, -4.1},
         [] { return cooker.burners[0].lit; }, 1, 0},
        {"oak bookcase, second drawer", {4.2, 1.0, -10.0}, {6.18, 0.6, -9.8}, {6.18, 0.375, -10.1},
         [] { return static_cast<int>(oakBookcase.drawerOpen[1]); }, 1, 0},
        // The system unit under the desk top: a click on any part of the
        // computer shows the next picture.
        {"computer, system unit", {1.9, 0.7, -2.6}, {2.1, 0.4, -0.5}, {1.98, 0.24, -0.5},
         [] { return computer.screenImage; }, 1, 0},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        camera.set(static_cast<float>(c.eye.x), static_cast<float>(c.eye.y), static_cast<float>(c.eye.z),
                   static_cast<float>(c.look.x), static_cast<float>(c.look.y), static_cast<float>(c.look.z),
                   0, 1, 0);
        int x = 0, y = 0;
        ASSERT_TRUE(clientPosition(c.target, &x, &y));
        // Off the centre, so that the position and its y flip count.
        EXPECT_TRUE(x != 128 || y != 128);
        ASSERT_EQ(c.state(), 0);
        pickAt(x, y, 1);
        EXPECT_EQ(c.state(), c.afterLeft) << "left click at " << x << ", " << y << "; " << hitRecords(x, y);
        pickAt(x, y, 0);
        EXPECT_EQ(c.state(), c.afterRight) << "right click at " << x << ", " << y << "; " << hitRecords(x, y);
        // The same place with y upwards is elsewhere in the picture: a click
        // there misses the part.
        pickAt(x, 256 - y, 1);
        EXPECT_EQ(c.state(), c.afterRight) << "click at " << x << ", " << 256 - y << "; " << hitRecords(x, 256 - y);
        resetState();
    }
}

// The selection pass draws the whole scene with the state from before the
// click: a door that is opening takes one more step, the clicked door does not
// move yet, and the new state shows from the next frame on.
TEST_F(ScenePickTest, SelectionPassStepsEveryMovingPartOnceBeforeTheClickActs)
{
    camera.set(6.3f, 1.2f, -6.0f, 8.5f, 0.9f, -6.2f, 0, 1, 0);
    int x = 0, y = 0;
    ASSERT_TRUE(clientPosition({8.5, 0.45, -6.6}, &x, &y));

    cabinetDoor3.open = 1;
    cabinetDoor3.angle = 10;
    drawer2.open = 0;
    drawer2.slide = 0.2f;
    tap.running = 1;
    ceilingFan.spinning = 1;
    ceilingFan.angle = 357;
    fridge.upperDoorOpen = 1;
    cooker.ovenDoorOpen = 1;
    camera.frameTime = 0.01f;
    oakBookcase.doorOpen[0] = 1;

    pickAt(x, y, 1);

    EXPECT_EQ(cabinetDoor11.open, 1);
    EXPECT_EQ(cabinetDoor11.angle, 0); // drawn once more under the old flag
    EXPECT_EQ(cabinetDoor3.angle, 11);
    EXPECT_EQ(drawer2.slide, 0.19f);
    EXPECT_EQ(tap.waterLevel, 0.0005f);
    EXPECT_EQ(ceilingFan.angle, 0);
    EXPECT_EQ(fridge.upperDoorAngle, 1);
    EXPECT_EQ(cooker.ovenDoorAngle, 1);
    // The frame-time parts move by the frame time measured before the pass.
    EXPECT_EQ(oakBookcase.doorAngle[0], 1.0f);

    drawScene();
    EXPECT_EQ(cabinetDoor11.angle, 1);
    EXPECT_EQ(cabinetDoor3.angle, 12);

    // A right click during the swing: one more step open, then back.
    pickAt(x, y, 0);
    EXPECT_EQ(cabinetDoor11.open, 0);
    EXPECT_EQ(cabinetDoor11.angle, 2);
    drawScene();
    EXPECT_EQ(cabinetDoor11.angle, 1);
}

// A window re-creation runs initScene again: the kitchen furniture, the fan
// and the lamps keep what the user did to them, each lamp agreeing with its
// shade and its wall section or parquet picture; the oak furniture and the
// computer start over; everything returns to its day textures.
TEST_F(ScenePickTest, NewWindowKeepsOrResetsEachObjectAndTheLampsAgree)
{
    activateObject(pick::cabinetDoor9, 1);
    for (int i = 0; i < 30; ++i)
        drawScene();
    activateObject(pick::drawer8, 1);
    activateObject(pick::fridgeLowerDoor, 1);
    activateObject(pick::cookerKnob1, 1);
    activateObject(pick::ceilingFan, 1);
    activateObject(pick::tap, 1);
    activateObject(pick::dishwasherFront, 1);
    activateObject(pick::wallLamp1, 1); // wall lamp 1 switched
    activateObject(pick::wallLamp2, 1);
    activateObject(pick::wallLamp2, 0); // wall lamp 2 back to lit
    activateObject(pick::floorLamp, 1); // floor lamp switched
    activateObject(pick::oakCabinetLeftDoor, 1);
    activateObject(pick::bookcaseDoor2, 1);
    activateObject(pick::computer, 1);
    drawScene();
    writeTextureSets(true);
    const int doorAngle = cabinetDoor9.angle;
    const float drawerSlide = drawer8.slide;
    const int fanAngle = ceilingFan.angle;
    const float level = tap.waterLevel;
    ASSERT_GT(doorAngle, 0);
    ASSERT_GT(oakCabinet.leftDoorAngle, 0.0f);

    initScene();
    EXPECT_TRUE(recordedMessages().empty());

    EXPECT_EQ(cabinetDoor9.open, 1);
    EXPECT_EQ(cabinetDoor9.angle, doorAngle);
    EXPECT_EQ(cabinetDoor9.textureSet, 0);
    EXPECT_EQ(drawer8.open, 1);
    EXPECT_EQ(drawer8.slide, drawerSlide);
    EXPECT_EQ(fridge.lowerDoorOpen, 1);
    EXPECT_EQ(cooker.burners[0].lit, 1);
    EXPECT_EQ(ceilingFan.spinning, 1);
    EXPECT_EQ(ceilingFan.angle, fanAngle);
    EXPECT_EQ(tap.running, 1);
    EXPECT_EQ(tap.waterLevel, level);
    EXPECT_EQ(dishwasherFront.open, 1);

    EXPECT_EQ(wallLamp1.switchFlag, 1);
    EXPECT_EQ(wallLamp1.shadeOffset, 3);
    EXPECT_EQ(walls.lampFlag1, 1);
    EXPECT_EQ(wallLamp2.switchFlag, 0);
    EXPECT_EQ(wallLamp2.shadeOffset, 0);
    EXPECT_EQ(walls.lampFlag2, 0);
    EXPECT_EQ(floorLamp.switchFlag, 1);
    EXPECT_EQ(floorsAndCeiling.floorLampFlag, 1);

    EXPECT_EQ(oakCabinet.leftDoorOpen, 0);
    EXPECT_EQ(oakCabinet.leftDoorAngle, 0.0f);
    EXPECT_EQ(oakBookcase.doorOpen[1], 0);
    EXPECT_EQ(oakBookcase.doorAngle[1], 0.0f);
    EXPECT_EQ(computer.screenImage, 0);
}

// A point of a drawer's front panel in world coordinates: the row's placement,
// the drawer's slide and its turn, applied to the panel point (x, y) on the
// front face (z 0.03 in the box's own frame); also one step out of the face.
struct DrawerFace {
    Vec point;
    Vec outward;
};

DrawerFace drawerFace(const char* instance, const Drawer& drawer, double x, double y)
{
    const SceneDraw* row = nullptr;
    for (int i = 0; i < sceneDrawCount; ++i)
        if (std::string(sceneDrawOrder[i].instance) == instance)
            row = &sceneDrawOrder[i];
    EXPECT_NE(row, nullptr) << instance;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (row)
        applyPlacement(*row);
    glTranslatef(drawer.slide, 0, 0);
    glRotatef(90, 0, 1, 0);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    auto apply = [&](double px, double py, double pz) {
        return Vec{m[0] * px + m[4] * py + m[8] * pz + m[12], m[1] * px + m[5] * py + m[9] * pz + m[13],
                   m[2] * px + m[6] * py + m[10] * pz + m[14]};
    };
    const Vec point = apply(x, y, 0.03);
    const Vec ahead = apply(x, y, 1.03);
    return {point, {ahead.x - point.x, ahead.y - point.y, ahead.z - point.z}};
}

struct DrawerClickCase {
    const char* instance;
    Drawer* drawer;
    unsigned name;
};

// Standing in front of each drawer stack and clicking the middle of a
// drawer's front reaches that drawer, closed or pulled out, and no other:
// the drawer below or above it never answers, whatever the drawing order.
TEST_F(ScenePickTest, ClickActsOnTheDrawerUnderThePointer)
{
    const DrawerClickCase cases[] = {
        {"drawer1", &drawer1, pick::drawer1}, {"drawer2", &drawer2, pick::drawer2}, {"drawer3", &drawer3, pick::drawer3},
        {"drawer4", &drawer4, pick::drawer4}, {"drawer5", &drawer5, pick::drawer5}, {"drawer6", &drawer6, pick::drawer6},
        {"drawer7", &drawer7, pick::drawer7}, {"drawer8", &drawer8, pick::drawer8}, {"drawer9", &drawer9, pick::drawer9},
        {"drawer10", &drawer10, pick::drawer10},
    };
    Drawer* all[] = {&drawer1, &drawer2, &drawer3, &drawer4, &drawer5,
                     &drawer6, &drawer7, &drawer8, &drawer9, &drawer10};
    for (const DrawerClickCase& c : cases) {
        SCOPED_TRACE(c.instance);
        const DrawerFace face = drawerFace(c.instance, *c.drawer, 0.3, 0.07);
        // A standing walker half a metre back, looking a little down at it.
        const Vec eye{face.point.x + 1.1 * face.outward.x, 1.6, face.point.z + 1.1 * face.outward.z};
        camera.set(static_cast<float>(eye.x), static_cast<float>(eye.y), static_cast<float>(eye.z),
                   static_cast<float>(face.point.x), static_cast<float>(face.point.y - 0.2),
                   static_cast<float>(face.point.z), 0, 1, 0);
        int x = 0, y = 0;
        ASSERT_TRUE(clientPosition(face.point, &x, &y));
        pickAt(x, y, 1);
        for (Drawer* other : all)
            EXPECT_EQ(other->open, other == c.drawer ? 1 : 0)
                << "left click at " << x << ", " << y << "; " << hitRecords(x, y);

        // Pulled out all the way, its front is nearer: a right click there
        // pushes it back.
        for (int i = 0; i < 60; ++i)
            drawScene();
        const DrawerFace out = drawerFace(c.instance, *c.drawer, 0.3, 0.07);
        ASSERT_TRUE(clientPosition(out.point, &x, &y));
        pickAt(x, y, 0);
        EXPECT_EQ(c.drawer->open, 0) << "right click at " << x << ", " << y << "; " << hitRecords(x, y);
        resetState();
    }
}

// Key T switches texturing off for the whole view: no row of the drawing
// order switches it on again, and with texturing on none leaves it off.
TEST_F(ScenePickTest, EveryRowLeavesTexturingAsItFoundIt)
{
    for (const bool on : {false, true}) {
        for (int i = 0; i < sceneDrawCount; ++i) {
            if (on)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
            drawSceneRow(sceneDrawOrder[i]);
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, on) << sceneDrawOrder[i].instance;
        }
    }
    glEnable(GL_TEXTURE_2D);
}

// A crouch held into a new window: the scene set-up stands the walker up, and
// the release that follows finds him standing and changes nothing.
TEST_F(ScenePickTest, NewWindowStandsTheWalkerUp)
{
    camera.frameTime = 0.01f;
    keys[VK_CONTROL] = true;
    handleKeys();
    ASSERT_TRUE(crouched);
    ASSERT_TRUE(initScene());
    const float standing = camera.position.y;
    EXPECT_FALSE(crouched);
    keys[VK_CONTROL] = false;
    handleKeys();
    EXPECT_EQ(camera.position.y, standing);
}

// The selection pass's immediate-mode calls are gathered and sent as vertex
// arrays (a leak in the driver's immediate mode under selection): the hit
// records are the same as the plain calls give, over the whole scene.
TEST_F(ScenePickTest, GatheredSelectionGivesTheSameRecordsAsPlainCalls)
{
    auto records = [](int x, int y) { return selectionRecords(x, y, 8); };
    const struct {
        Vec eye, look;
    } poses[] = {
        {{6.3, 1.2, -6.0}, {8.5, 0.9, -6.2}},  // the shelf unit
        {{10.8, 1.3, -0.7}, {12.85, 1.3, -0.4}}, // the fridge and the kitchen
        {{1.9, 0.7, -2.6}, {2.1, 0.4, -0.5}},    // the desk and the computer
        {{4.2, 1.0, -10.0}, {6.18, 0.6, -9.8}},  // the oak bookcase
    };
    int hitsSeen = 0;
    for (const auto& pose : poses) {
        for (const auto& [x, y] : {std::pair{128, 128}, std::pair{40, 200}, std::pair{220, 30}}) {
            camera.set(static_cast<float>(pose.eye.x), static_cast<float>(pose.eye.y),
                       static_cast<float>(pose.eye.z), static_cast<float>(pose.look.x),
                       static_cast<float>(pose.look.y), static_cast<float>(pose.look.z), 0, 1, 0);
            // Both passes start from the same moving parts: the pass steps them.
            camera.frameTime = 0;
            setSelectionCapture(false);
            const std::vector<GLuint> plain = records(x, y);
            setSelectionCapture(true);
            const std::vector<GLuint> gathered = records(x, y);
            EXPECT_EQ(plain, gathered) << "at " << x << ", " << y;
            hitsSeen += static_cast<int>(plain.back());
        }
    }
    EXPECT_GT(hitsSeen, 12);
}

// The vertex array that carries the gathered calls is the pass's own: the
// client-array state the program had before the pass is there after it.
TEST_F(ScenePickTest, GatheredSelectionGivesBackTheClientArrayState)
{
    const GLfloat texels[2] = {0, 0};
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texels);
    glDisableClientState(GL_VERTEX_ARRAY);
    setSelectionCapture(true);
    EXPECT_GT(selectionRecords(128, 128, 8).back(), 0u);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, texels);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace
