#include "app/scene.h"

#include "app/keys.h"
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
    {"skyBox", nullptr},
    {"grass", nullptr},
    {"aquarium", nullptr},
    {"wallClock", nullptr},
    {"fireplace", nullptr},
    {"cabinetDoor1", nullptr},
    {"glassTable", nullptr},
    {"sofa", nullptr},
    {"carpet", nullptr},
    {"floorLamp", nullptr},
    {"wallUnit", nullptr},
    {"walls", nullptr},
    {"floorsAndCeiling", nullptr},
    {"wallShelf1", nullptr},
    {"wallShelf2", nullptr},
    {"picture", nullptr},
    {"windowFrame", nullptr},
    // The stereo leaves a texture of its own bound for the television's load.
    {"stereo", nullptr},
    {"television", nullptr},
    {"remoteControl", nullptr},
    {"entranceDoor", nullptr},
    {"glazedDoor", nullptr},
    {"shelfUnit", nullptr},
    {"fridge", nullptr},
    {"kitchenWorktop", nullptr},
    {"cooker", nullptr},
    {"dishwasherBody", nullptr},
    {"cookerHood", nullptr},
    {"wallCabinet", nullptr},
    {"ashtray", nullptr},
    {"cabinetDoor2", nullptr},
    {"cabinetDoor3", nullptr},
    {"cabinetDoor4", nullptr},
    {"cabinetDoor5", nullptr},
    {"cabinetDoor6", nullptr},
    {"cabinetDoor7", nullptr},
    {"cabinetDoor8", nullptr},
    {"cabinetDoor9", nullptr},
    {"cabinetDoor10", nullptr},
    {"cabinetDoor11", nullptr},
    {"cabinetDoor12", nullptr},
    {"drawer1", nullptr},
    {"drawer2", nullptr},
    {"drawer3", nullptr},
    {"drawer4", nullptr},
    {"drawer5", nullptr},
    {"drawer6", nullptr},
    {"drawer7", nullptr},
    {"drawer8", nullptr},
    {"drawer9", nullptr},
    {"drawer10", nullptr},
    {"ceilingFan", nullptr},
    {"glassPane", nullptr},
    {"tap", nullptr},
    {"oakCabinet", nullptr},
    {"dishwasherFront", nullptr},
    {"oakBookcase", nullptr},
    {"computer", nullptr},
    {"labelledBox", nullptr},
    {"wallLamp1", nullptr},
    {"wallLamp2", nullptr},
    {"wallLamp3", nullptr},
    // Loaded with the others but never drawn.
    {"wallLamp4", nullptr},
};
const int sceneLoadCount = sizeof sceneLoadOrder / sizeof sceneLoadOrder[0];

// The order is binding beyond depth and blending: no draw restores the current
// colour, the blend function or the bound texture, so each object inherits
// what the one before it left. The first group (sky box to grass) draws under
// name 0 and is the first hit record of every pick.
// A draw takes camera.frameTime at its moment where the object animates with time.
const SceneDraw sceneDrawOrder[] = {
    {"skyBox", {}, 0, nullptr},           // centre 0, 0, 0; size 50, 50, 50
    {"floorsAndCeiling", {}, 0, nullptr},
    {"walls", {}, 0, nullptr},
    {"kitchenWorktop", {}, 0, nullptr},
    {"grass", {}, 0, nullptr},            // side 200
    {"cabinetDoor1", {Ry(-90), T(-4, 0.07f, -13.2f), S(1, 0.95f, 1)}, 40, nullptr},
    {"cabinetDoor2", {Ry(-90), Rz(-180), T(2.8f, -0.88f, -13.2f), S(1, 0.95f, 1)}, 50, nullptr},
    {"cabinetDoor3", {Ry(-90), T(-7, 1.82f, -13.2f), S(1.2f, 0.8f, 1)}, 60, nullptr},
    {"cabinetDoor4", {Ry(-90), Rz(-180), T(2.75f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, 70, nullptr},
    {"cabinetDoor5", {Ry(-90), Rz(-180), T(5.55f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, 80, nullptr},
    {"cabinetDoor6", {Ry(-90), Rz(-180), T(1.22f, -2.5f, -13.2f), S(1.2f, 0.8f, 1)}, 90, nullptr},
    {"cabinetDoor7", {Ry(-90), T(-2.66f, 1.82f, -13.2f), S(1.2f, 0.8f, 1)}, 100, nullptr},
    {"cabinetDoor8", {Ry(180), T(-2.78f, 0.14f, 0.63f), S(1, 0.95f, 1)}, 110, nullptr},
    {"cabinetDoor9", {Ry(-90), Rz(-180), T(3.42f, -0.78f, -8.5f), S(1.6f, 0.85f, 1)}, 120, nullptr},
    {"cabinetDoor10", {Ry(-90), Rz(-180), T(5.18f, -0.78f, -8.5f), S(1.5f, 0.85f, 1)}, 130, nullptr},
    {"cabinetDoor11", {Ry(-90), T(-6.98f, 0.05f, -8.5f), S(1.5f, 0.85f, 1)}, 140, nullptr},
    {"cabinetDoor12", {Ry(-90), T(-5.18f, 0.05f, -8.5f), S(1.4f, 0.85f, 1)}, 150, nullptr},
    {"drawer1", {Ry(180), T(-13.25f, 0.1f, 1.9f), S(1.3f, 1.5f, 1.3f)}, 160, nullptr},
    {"drawer2", {Ry(180), T(-13.25f, 0.3f, 1.9f), S(1.3f, 1.5f, 1.3f)}, 170, nullptr},
    {"drawer3", {Ry(180), T(-13.25f, 0.5f, 1.9f), S(1.3f, 1.5f, 1.3f)}, 180, nullptr},
    {"drawer4", {Ry(180), T(-13.25f, 0.7f, 1.9f), S(1.3f, 1.3f, 1.3f)}, 190, nullptr},
    {"drawer5", {Ry(180), T(-8.5f, 0.06f, 3.4f), S(0.5f, 1.7f, 2.3f)}, 200, nullptr},
    {"drawer6", {Ry(180), T(-8.5f, 0.3f, 3.4f), S(0.5f, 1.7f, 2.3f)}, 210, nullptr},
    {"drawer7", {Ry(180), T(-8.5f, 0.54f, 3.4f), S(0.5f, 1.7f, 2.3f)}, 220, nullptr},
    {"drawer8", {Ry(90), T(0.48f, 0.38f, 1.2f)}, 230, nullptr},
    {"drawer9", {Ry(90), T(0.48f, 0.52f, 1.2f)}, 240, nullptr},
    {"drawer10", {Ry(90), T(0.48f, 0.66f, 1.2f)}, 250, nullptr},
    {"remoteControl", {T(4.6f, 0.75f, -4.4f), S(1.5f, 1.5f, 1.5f)}, 20, nullptr},
    {"ceilingFan", {T(11, 0, -4)}, 260, nullptr},
    {"dishwasherFront", {T(13.22f, 0.18f, -2.8f), Ry(-90), S(1.5f, 3.7f, 1)}, 290, nullptr},
    // The tap leaves the blend function with which the window panes blend.
    {"tap", {T(13.8f, 1.2f, -3.45f), Ry(-90), S(1.3f, 1.3f, 1.3f)}, 280, nullptr},
    {"windowFrame", {T(3.4f, 0.7f, -12.3f)}, 0, nullptr},
    {"windowFrame", {Ry(180), T(-10.6f, 0.7f, 0.2f)}, 0, nullptr},
    {"windowFrame", {Ry(180), T(-6.1f, 0.7f, 0.2f)}, 0, nullptr},
    {"windowFrame", {Ry(180), T(-1.9f, 1, 0.2f), S(1, 0.8f, 1)}, 0, nullptr},
    {"entranceDoor", {Ry(-90), T(-12, 0, -7)}, 0, nullptr},
    {"glazedDoor", {Ry(180), T(-7.5f, 0, 0)}, 0, nullptr},
    {"wallCabinet", {T(0, 0, 4.3f)}, 0, nullptr},
    // Halved along the wall, boards included.
    {"wallCabinet", {S(1, 1, 0.5f)}, 0, nullptr},
    {"carpet", {}, 0, nullptr},
    {"wallUnit", {}, 0, nullptr},
    {"fridge", {}, 0, nullptr},           // names 330, 340 inside
    {"sofa", {}, 0, nullptr},
    {"cooker", {}, 0, nullptr},           // names 350 to 390 inside
    {"dishwasherBody", {}, 0, nullptr},
    {"ashtray", {}, 0, nullptr},          // frame time
    {"wallCabinet", {}, 0, nullptr},
    {"cookerHood", {}, 0, nullptr},
    {"wallShelf1", {}, 0, nullptr},
    {"wallShelf2", {T(0, -0.5f, 0)}, 0, nullptr},
    {"picture", {}, 0, nullptr},
    {"shelfUnit", {Ry(-90), T(-7, 0, -8.5f)}, 0, nullptr},
    {"wallClock", {T(11, 2, -6.95f)}, 0, nullptr},
    {"oakBookcase", {T(6.18f, 0, -9.7f), Ry(-90)}, 0, nullptr},            // frame time; 710 to 780 inside
    {"aquarium", {T(6.25f, 1.03f, -9.55f), Ry(-90)}, 0, nullptr},          // frame time
    {"wallShelf1", {T(14.1f, -0.6f, -7.2f), S(2, 1, 1), Ry(180)}, 0, nullptr},
    {"fireplace", {T(1.1f, 0, -10.2f), Ry(45), S(1.3f, 1.3f, 1.3f)}, 0, nullptr}, // frame time
    {"oakCabinet", {T(0.52f, 0, -7.9f), Ry(90)}, 0, nullptr},             // frame time; 400, 500, 600 inside
    {"computer", {}, 800, nullptr},
    {"labelledBox", {T(2.15f, 1.3f, -0.45f), Ry(180)}, 0, nullptr},
    {"wallLamp1", {T(5.7f, 2.3f, -12.35f)}, 300, nullptr},
    {"wallLamp2", {Ry(-180), T(-3.9f, 2.3f, 0.15f)}, 310, nullptr},
    {"wallLamp3", {Ry(-180), T(-8.6f, 2.3f, 0.15f)}, 320, nullptr},
    // The television uploads its video into the texture the stereo leaves bound.
    {"stereo", {T(0.4f, 1.39f, -8), Ry(90)}, 10, nullptr},
    {"television", {}, 30, nullptr},      // frame time
    {"floorLamp", {}, 270, nullptr},
    {"glassTable", {}, 0, nullptr},
    // Blended, so drawn last.
    {"glassPane", {Ry(-90), T(-7, 0, -8.5f)}, 0, nullptr},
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
    if (!row.draw)
        return;
    const bool placed = row.placement[0].kind != SceneTransform::end;
    if (placed) {
        glPushMatrix();
        applyPlacement(row);
    }
    if (row.pickName != 0)
        glLoadName(row.pickName);
    row.draw();
    if (row.pickName != 0)
        glLoadName(0);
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

    for (int i = 0; i < sceneLoadCount; ++i) {
        if (sceneLoadOrder[i].load)
            sceneLoadOrder[i].load();
    }

    // Every load starts its object on the day set; a re-created window keeps
    // the set the user had chosen.
    if (nightMode)
        writeTextureSets(true);
    return true;
}

bool drawScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(camera.position.x, camera.position.y, camera.position.z,
              camera.viewPoint.x, camera.viewPoint.y, camera.viewPoint.z,
              camera.up.x, camera.up.y, camera.up.z);

    // The stack holds exactly one name, which each named draw replaces.
    glInitNames();
    glPushName(0);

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
