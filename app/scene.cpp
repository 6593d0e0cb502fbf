#include "app/scene.h"

#include "app/keys.h"
#include "app/pick_names.h"
#include "app/scene_objects.h"
#include "app/scene_table.h"
#include "navigation/camera.h"
#include "navigation/collision.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr SceneTransform T(float x, float y, float z)
{
    return {SceneTransform::translate, x, y, z, 0};
}
constexpr SceneTransform Ry(float degrees)
{
    return {SceneTransform::rotate, degrees, 0, 1, 0};
}
constexpr SceneTransform Rz(float degrees)
{
    return {SceneTransform::rotate, degrees, 0, 0, 1};
}
constexpr SceneTransform S(float x, float y, float z)
{
    return {SceneTransform::scale, x, y, z, 0};
}

// The walker's start pose: in the living room, looking toward the front wall
// (+z). The view point stands 5 units ahead; walking speed scales with that.
constexpr float startEye[3] = {5, 1.6f, -9};
constexpr float startView[3] = {5, 1.6f, -4};

} // namespace

// The order fixes the order in which texture files are read and texture
// names generated.
const SceneLoad sceneLoadOrder[] = {
    {"skyBox", [] { skyBox.load(); }},
    {"grass", [] { grass.load(); }},
    // Places the fish from the generator as it stands (state 1 at the first
    // start), then seeds it from the clock.
    {"aquarium", [] { aquarium.load(); }},
    {"wallClock", [] { wallClock.load(); }},
    {"fireplace", [] { fireplace.load(); }},
    {"cabinetDoor1", [] { cabinetDoor1.load(); }},
    {"glassTable", [] { glassTable.load(); }},
    {"sofa", [] { sofa.load(); }},
    {"carpet", [] { carpet.load(); }},
    {"floorLamp", [] { floorLamp.load(); }},
    {"wallUnit", [] { wallUnit.load(); }},
    {"walls", [] { walls.load(); }},
    {"floorsAndCeiling", [] { floorsAndCeiling.load(); }},
    {"wallShelf1", [] { wallShelf1.load(); }},
    {"wallShelf2", [] { wallShelf2.load(); }},
    {"picture", [] { picture.load(); }},
    {"windowFrame", [] { windowFrame.load(); }},
    {"stereo", [] { stereo.load(); }},
    {"television", [] { television.load(); }},
    {"remoteControl", [] { remoteControl.load(); }},
    {"entranceDoor", [] { entranceDoor.load(); }},
    {"glazedDoor", [] { glazedDoor.load(); }},
    {"shelfUnit", [] { shelfUnit.load(); }},
    {"fridge", [] { fridge.load(); }},
    {"kitchenWorktop", [] { kitchenWorktop.load(); }},
    {"cooker", [] { cooker.load(); }},
    {"dishwasherBody", [] { dishwasherBody.load(); }},
    {"cookerHood", [] { cookerHood.load(); }},
    {"wallCabinet", [] { wallCabinet.load(); }},
    {"ashtray", [] { ashtray.load(); }},
    {"cabinetDoor2", [] { cabinetDoor2.load(); }},
    {"cabinetDoor3", [] { cabinetDoor3.load(); }},
    {"cabinetDoor4", [] { cabinetDoor4.load(); }},
    {"cabinetDoor5", [] { cabinetDoor5.load(); }},
    {"cabinetDoor6", [] { cabinetDoor6.load(); }},
    {"cabinetDoor7", [] { cabinetDoor7.load(); }},
    {"cabinetDoor8", [] { cabinetDoor8.load(); }},
    {"cabinetDoor9", [] { cabinetDoor9.load(); }},
    {"cabinetDoor10", [] { cabinetDoor10.load(); }},
    {"cabinetDoor11", [] { cabinetDoor11.load(); }},
    {"cabinetDoor12", [] { cabinetDoor12.load(); }},
    {"drawer1", [] { drawer1.load(); }},
    {"drawer2", [] { drawer2.load(); }},
    {"drawer3", [] { drawer3.load(); }},
    {"drawer4", [] { drawer4.load(); }},
    {"drawer5", [] { drawer5.load(); }},
    {"drawer6", [] { drawer6.load(); }},
    {"drawer7", [] { drawer7.load(); }},
    {"drawer8", [] { drawer8.load(); }},
    {"drawer9", [] { drawer9.load(); }},
    {"drawer10", [] { drawer10.load(); }},
    {"ceilingFan", [] { ceilingFan.load(); }},
    {"glassPane", [] { glassPane.load(); }},
    {"tap", [] { tap.load(); }},
    {"oakCabinet", [] { oakCabinet.load(); }},
    {"dishwasherFront", [] { dishwasherFront.load(); }},
    {"oakBookcase", [] { oakBookcase.load(); }},
    {"computer", [] { computer.load(); }},
    {"labelledBox", [] { labelledBox.load(); }},
    {"wallLamp1", [] { wallLamp1.load(); }},
    {"wallLamp2", [] { wallLamp2.load(); }},
    {"wallLamp3", [] { wallLamp3.load(); }},
    // Loaded with the others but never drawn.
    {"wallLamp4", [] { wallLamp4.load(); }},
};
const int sceneLoadCount = sizeof sceneLoadOrder / sizeof sceneLoadOrder[0];

// The order is binding beyond depth and blending: no draw restores the current
// colour, the blend function or the bound texture, so each object inherits
// what the one before it left. The first group (sky box to grass) draws under
// name 0 and is the first hit record of every pick.
// A draw takes camera.frameTime at its moment where the object animates with time.
const SceneDraw sceneDrawOrder[] = {
    {"skyBox", {}, pick::none, [] { skyBox.draw(0, 0, 0, 50, 50, 50); }},           // centre 0, 0, 0; size 50, 50, 50
    {"floorsAndCeiling", {}, pick::none, [] { floorsAndCeiling.draw(); }},
    {"walls", {}, pick::none, [] { walls.draw(); }},
    {"kitchenWorktop", {}, pick::none, [] { kitchenWorktop.draw(); }},
    {"grass", {}, pick::none, [] { grass.draw(200); }},            // side 200
    {"cabinetDoor1", {Ry(-90), T(-4, 0.07f, -13.2f), S(1, 0.95f, 1)}, pick::cabinetDoor1, [] { cabinetDoor1.draw(); }},
    {"cabinetDoor2", {Ry(-90), Rz(-180), T(2.8f, -0.88f, -13.2f), S(1, 0.95f, 1)}, pick::cabinetDoor2, [] { cabinetDoor2.draw(); }},
    {"cabinetDoor3", {Ry(-90), T(-7, 1.82f, -13.2f), S(1.2f, 0.8f, 1)}, pick::cabinetDoor3, [] { cabinetDoor3.draw(); }},
    {"cabinetDoor4", {Ry(-90), Rz(-180), T(2.75f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, pick::cabinetDoor4, [] { cabinetDoor4.draw(); }},
    {"cabinetDoor5", {Ry(-90), Rz(-180), T(5.55f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, pick::cabinetDoor5, [] { cabinetDoor5.draw(); }},
    {"cabinetDoor6", {Ry(-90), Rz(-180), T(1.22f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, pick::cabinetDoor6, [] { cabinetDoor6.draw(); }},
    {"cabinetDoor7", {Ry(-90), T(-2.66f, 1.82f, -13.2f), S(1.2f, 0.8f, 1)}, pick::cabinetDoor7, [] { cabinetDoor7.draw(); }},
    {"cabinetDoor8", {Ry(180), T(-2.78f, 0.14f, 0.63f), S(1, 0.95f, 1)}, pick::cabinetDoor8, [] { cabinetDoor8.draw(); }},
    {"cabinetDoor9", {Ry(-90), Rz(-180), T(3.42f, -0.78f, -8.5f), S(1.6f, 0.85f, 1)}, pick::cabinetDoor9, [] { cabinetDoor9.draw(); }},
    {"cabinetDoor10", {Ry(-90), Rz(-180), T(5.18f, -0.78f, -8.5f), S(1.5f, 0.85f, 1)}, pick::cabinetDoor10, [] { cabinetDoor10.draw(); }},
    {"cabinetDoor11", {Ry(-90), T(-6.98f, 0.05f, -8.5f), S(1.5f, 0.85f, 1)}, pick::cabinetDoor11, [] { cabinetDoor11.draw(); }},
    {"cabinetDoor12", {Ry(-90), T(-5.18f, 0.05f, -8.5f), S(1.4f, 0.85f, 1)}, pick::cabinetDoor12, [] { cabinetDoor12.draw(); }},
    {"drawer1", {Ry(180), T(-13.25f, 0.1f, 1.9f), S(1.3f, 1.5f, 1.3f)}, pick::drawer1, [] { drawer1.draw(); }},
    {"drawer2", {Ry(180), T(-13.25f, 0.3f, 1.9f), S(1.3f, 1.5f, 1.3f)}, pick::drawer2, [] { drawer2.draw(); }},
    {"drawer3", {Ry(180), T(-13.25f, 0.5f, 1.9f), S(1.3f, 1.5f, 1.3f)}, pick::drawer3, [] { drawer3.draw(); }},
    {"drawer4", {Ry(180), T(-13.25f, 0.7f, 1.9f), S(1.3f, 1.3f, 1.3f)}, pick::drawer4, [] { drawer4.draw(); }},
    {"drawer5", {Ry(180), T(-8.5f, 0.06f, 3.4f), S(0.5f, 1.7f, 2.3f)}, pick::drawer5, [] { drawer5.draw(); }},
    {"drawer6", {Ry(180), T(-8.5f, 0.3f, 3.4f), S(0.5f, 1.7f, 2.3f)}, pick::drawer6, [] { drawer6.draw(); }},
    {"drawer7", {Ry(180), T(-8.5f, 0.54f, 3.4f), S(0.5f, 1.7f, 2.3f)}, pick::drawer7, [] { drawer7.draw(); }},
    {"drawer8", {Ry(90), T(0.48f, 0.38f, 1.2f)}, pick::drawer8, [] { drawer8.draw(); }},
    {"drawer9", {Ry(90), T(0.48f, 0.52f, 1.2f)}, pick::drawer9, [] { drawer9.draw(); }},
    {"drawer10", {Ry(90), T(0.48f, 0.66f, 1.2f)}, pick::drawer10, [] { drawer10.draw(); }},
    {"remoteControl", {T(4.6f, 0.75f, -4.4f), S(1.5f, 1.5f, 1.5f)}, pick::remoteControl, [] { remoteControl.draw(); }},
    {"ceilingFan", {T(11, 0, -4)}, pick::ceilingFan, [] { ceilingFan.draw(); }},
    {"dishwasherFront", {T(13.22f, 0.18f, -2.8f), Ry(-90), S(1.5f, 3.7f, 1)}, pick::dishwasherFront, [] { dishwasherFront.draw(); }},
    // The tap leaves the blend function with which the window panes blend.
    {"tap", {T(13.8f, 1.2f, -3.45f), Ry(-90), S(1.3f, 1.3f, 1.3f)}, pick::tap, [] { tap.draw(); }},
    {"windowFrame", {T(3.4f, 0.7f, -12.3f)}, pick::none, [] { windowFrame.draw(); }},
    {"windowFrame", {Ry(180), T(-10.6f, 0.7f, 0.2f)}, pick::none, [] { windowFrame.draw(); }},
    {"windowFrame", {Ry(180), T(-6.1f, 0.7f, 0.2f)}, pick::none, [] { windowFrame.draw(); }},
    {"windowFrame", {Ry(180), T(-1.9f, 1, 0.2f), S(1, 0.8f, 1)}, pick::none, [] { windowFrame.draw(); }},
    {"entranceDoor", {Ry(-90), T(-12, 0, -7)}, pick::none, [] { entranceDoor.draw(); }},
    {"glazedDoor", {Ry(180), T(-7.5f, 0, 0)}, pick::none, [] { glazedDoor.draw(); }},
    {"wallCabinet", {T(0, 0, 4.3f)}, pick::none, [] { wallCabinet.draw(); }},
    // Halved along the wall, boards included.
    {"wallCabinet", {S(1, 1, 0.5f)}, pick::none, [] { wallCabinet.draw(); }},
    {"carpet", {}, pick::none, [] { carpet.draw(); }},
    {"wallUnit", {}, pick::none, [] { wallUnit.draw(); }},
    {"fridge", {}, pick::none, [] { fridge.draw(); }},           // pick::fridgeLowerDoor, fridgeUpperDoor inside
    {"sofa", {}, pick::none, [] { sofa.draw(); }},
    {"cooker", {}, pick::none, [] { cooker.draw(); }},           // pick::cookerKnob1 to 4, ovenDoor inside
    {"dishwasherBody", {}, pick::none, [] { dishwasherBody.draw(); }},
    {"ashtray", {}, pick::none, [] { ashtray.draw(camera.frameTime); }},          // frame time
    {"wallCabinet", {}, pick::none, [] { wallCabinet.draw(); }},
    {"cookerHood", {}, pick::none, [] { cookerHood.draw(); }},
    {"wallShelf1", {}, pick::none, [] { wallShelf1.draw(); }},
    {"wallShelf2", {T(0, -0.5f, 0)}, pick::none, [] { wallShelf2.draw(); }},
    {"picture", {}, pick::none, [] { picture.draw(); }},
    {"shelfUnit", {Ry(-90), T(-7, 0, -8.5f)}, pick::none, [] { shelfUnit.draw(); }},
    {"wallClock", {T(11, 2, -6.95f)}, pick::none, [] { wallClock.draw(); }},
    {"oakBookcase", {T(6.18f, 0, -9.7f), Ry(-90)}, pick::none, [] { oakBookcase.draw(camera.frameTime); }},            // frame time; pick::bookcaseDoor1 to bookcaseDrawer4 inside
    // Reseeds the generator from the clock each time; the fires continue from there.
    {"aquarium", {T(6.25f, 1.03f, -9.55f), Ry(-90)}, pick::none, [] { aquarium.draw(camera.frameTime); }},              // frame time
    {"wallShelf1", {T(14.1f, -0.6f, -7.2f), S(2, 1, 1), Ry(180)}, pick::none, [] { wallShelf1.draw(); }},
    {"fireplace", {T(1.1f, 0, -10.2f), Ry(45), S(1.3f, 1.3f, 1.3f)}, pick::none, [] { fireplace.draw(camera.frameTime); }}, // frame time
    {"oakCabinet", {T(0.52f, 0, -7.9f), Ry(90)}, pick::none, [] { oakCabinet.draw(camera.frameTime); }},             // frame time; pick::oakCabinetLeftDoor, RightDoor, Drawer inside
    {"computer", {}, pick::computer, [] { computer.draw(); }},
    {"labelledBox", {T(2.15f, 1.3f, -0.45f), Ry(180)}, pick::none, [] { labelledBox.draw(); }},
    {"wallLamp1", {T(5.7f, 2.3f, -12.35f)}, pick::wallLamp1, [] { wallLamp1.draw(); }},
    {"wallLamp2", {Ry(-180), T(-3.9f, 2.3f, 0.15f)}, pick::wallLamp2, [] { wallLamp2.draw(); }},
    {"wallLamp3", {Ry(-180), T(-8.6f, 2.3f, 0.15f)}, pick::wallLamp3, [] { wallLamp3.draw(); }},
    {"stereo", {T(0.4f, 1.39f, -8), Ry(90)}, pick::stereo, [] { stereo.draw(); }},
    {"television", {}, pick::television, [] { television.draw(camera.frameTime); }},
    {"floorLamp", {}, pick::floorLamp, [] { floorLamp.draw(); }},
    {"glassTable", {}, pick::none, [] { glassTable.draw(); }},
    // Blended, so drawn last.
    {"glassPane", {Ry(-90), T(-7, 0, -8.5f)}, pick::none, [] { glassPane.draw(); }},
};
const int sceneDrawCount = sizeof sceneDrawOrder / sizeof sceneDrawOrder[0];

void applyPlacement(const SceneDraw& row)
{
    for (const SceneTransform& step : row.placement) {
        switch (step.kind) {
        case SceneTransform::end:
            return;
        case SceneTransform::translate:
            glTranslatef(step.a, step.b, step.c);
            break;
        case SceneTransform::rotate:
            glRotatef(step.a, step.b, step.c, step.d);
            break;
        case SceneTransform::scale:
            glScalef(step.a, step.b, step.c);
            break;
        }
    }
}

void drawSceneRow(const SceneDraw& row)
{
    const bool placed = row.placement[0].kind != SceneTransform::end;
    if (placed) {
        glPushMatrix();
        applyPlacement(row);
    }
    if (row.pickName != pick::none)
        glLoadName(row.pickName);
    row.draw();
    if (row.pickName != pick::none)
        glLoadName(pick::none);
    if (placed)
        glPopMatrix();
}

bool initScene()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Back faces, counter-clockwise front faces: never changed afterwards.
    glEnable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    camera.set(startEye[0], startEye[1], startEye[2],
               startView[0], startView[1], startView[2],
               0, 1, 0);
    // The walker starts standing: a crouch held into a new window ends with
    // it, and its release then changes nothing.
    crouched = false;

    glColor3f(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    // No lighting is ever enabled.
    glEnable(GL_COLOR_MATERIAL);
    // Textured faces show their texels; the current colour tints only
    // untextured faces.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);

    // Fog stays off until key F; start and end only matter in linear mode.
    static const GLfloat fogColour[4] = {0.1f, 0.9f, 0.1f, 1.0f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.05f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glFogf(GL_FOG_START, 2);
    glFogf(GL_FOG_END, 50);

    initCollisionBoxes();

    for (int i = 0; i < sceneLoadCount; ++i)
        sceneLoadOrder[i].load();

    // Every load starts its object on the day set; a re-created window keeps
    // the set the user had chosen.
    if (nightMode)
        writeTextureSets(true);
    return true;
}

void beginSceneFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(camera.position.x, camera.position.y, camera.position.z,
              camera.viewPoint.x, camera.viewPoint.y, camera.viewPoint.z,
              camera.up.x, camera.up.y, camera.up.z);

    // The stack holds exactly one name, which each named draw replaces.
    glInitNames();
    glPushName(0);
}

bool drawScene()
{
    beginSceneFrame();
    for (int i = 0; i < sceneDrawCount; ++i)
        drawSceneRow(sceneDrawOrder[i]);

    camera.frameTick();
    if (showCollisionBoxes)
        drawCollisionBoxes();
    // After the timer, so a jump's first step uses the frame time just measured.
    if (camera.jumping)
        camera.jumpStep();
    return true;
}
