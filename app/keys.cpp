#include "app/keys.h"

#include "app/main_window.h"
#include "app/scene_objects.h"
#include "navigation/camera.h"
#include "navigation/collision.h"
#include "platform/input.h"

#include <GL/gl.h>

namespace {

// Role of each entry of keyCodes.
enum KeyEntry {
    forward1, forward2, back1, back2,
    turnLeft1, turnLeft2, turnRight1, turnRight2,
    strafeLeft1, strafeLeft2, strafeRight1, strafeRight2,
    riseKey, sinkKey, walkSlowlyKey, crouchKey, jumpKey,
};

constexpr int noKey = 9999;

// The keys that act once per press; read through the key-state query.
constexpr int fogKey = 'F';
constexpr int textureKey = 'T';
constexpr int boxKey = 'B';
constexpr int nightKey = 'M';

bool entryDown(int entry)
{
    return keyStateDown(keyCodes[entry]);
}

// The crouch and jump entries are read from the window procedure's key flags.
bool keyFlag(int entry)
{
    const int code = keyCodes[entry];
    return code >= 0 && code < 256 && keys[code];
}

// Tries the step on trialCamera first. A step that enters a box, at its end
// or anywhere on the way (a long frame makes a long step), is refused whole,
// so the walker neither slides along the obstacle nor passes through it.
void tryStep(void (Camera::*move)(float), float step)
{
    trialCamera = camera;
    (trialCamera.*move)(step);
    if (!stepCollides(collisionBoxCount, camera.position, trialCamera.position))
        (camera.*move)(step);
}

// Flips an OpenGL capability once per press of its key.
void toggleCapability(int key, bool& armed, GLenum capability)
{
    if (!keyStateDown(key) || !armed)
        return;
    if (glIsEnabled(capability))
        glDisable(capability);
    else
        glEnable(capability);
    armed = false;
}

// Every instance with night twins and its night value, the slot offset of
// those twins (for most classes the count of its day textures), in the order
// of the classes. The aquarium, the floor lamp, the wall lamps and the glass
// pane have no night twins and no row.
struct NightRow {
    int* textureSet;
    int night;
};

constexpr NightRow nightRows[] = {
    {&fireplace.textureSet, 8},
    {&computer.textureSet, 4},
    {&television.textureSet, 6},
    {&floorsAndCeiling.textureSet, 4},
    {&labelledBox.textureSet, 2},
    {&sofa.textureSet, 1},
    {&oakCabinet.textureSet, 4},
    {&oakBookcase.textureSet, 9},
    {&walls.textureSet, 5},
    {&carpet.textureSet, 1},
    {&wallUnit.textureSet, 2},
    {&windowFrame.textureSet, 2},
    {&entranceDoor.textureSet, 2},
    {&wallClock.textureSet, 1},
    {&drawer1.textureSet, 3},
    {&drawer2.textureSet, 3},
    {&drawer3.textureSet, 3},
    {&drawer4.textureSet, 3},
    {&drawer5.textureSet, 3},
    {&drawer6.textureSet, 3},
    {&drawer7.textureSet, 3},
    {&drawer8.textureSet, 3},
    {&drawer9.textureSet, 3},
    {&drawer10.textureSet, 3},
    {&glazedDoor.textureSet, 2},
    {&cabinetDoor1.textureSet, 2},
    {&cabinetDoor2.textureSet, 2},
    {&cabinetDoor3.textureSet, 2},
    {&cabinetDoor4.textureSet, 2},
    {&cabinetDoor5.textureSet, 2},
    {&cabinetDoor6.textureSet, 2},
    {&cabinetDoor7.textureSet, 2},
    {&cabinetDoor8.textureSet, 2},
    {&cabinetDoor9.textureSet, 2},
    {&cabinetDoor10.textureSet, 2},
    {&cabinetDoor11.textureSet, 2},
    {&cabinetDoor12.textureSet, 2},
    {&shelfUnit.textureSet, 1},
    {&glassTable.textureSet, 2},
    {&grass.textureSet, 1},
    {&skyBox.textureSet, 6},
    {&tap.textureSet, 3},
    {&picture.textureSet, 1},
    {&cookerHood.textureSet, 3},
    {&wallShelf1.textureSet, 1},
    {&wallShelf2.textureSet, 1},
    {&wallCabinet.textureSet, 1},
    {&dishwasherBody.textureSet, 3},
    {&dishwasherFront.textureSet, 2},
    {&ashtray.textureSet, 3},
    {&remoteControl.textureSet, 3},
    {&ceilingFan.textureSet, 1},
    {&kitchenWorktop.textureSet, 3},
    {&stereo.textureSet, 6},
    {&fridge.textureSet, 5},
    {&cooker.textureSet, 12},
};

} // namespace

const int keyCodes[keyCodeCount] = {
    'W',        // forward
    VK_UP,      // forward
    'S',        // back
    VK_DOWN,    // back
    VK_LEFT,    // turn left
    noKey,      // turn left
    VK_RIGHT,   // turn right
    noKey,      // turn right
    'A',        // strafe left
    noKey,      // strafe left
    'D',        // strafe right
    noKey,      // strafe right
    'C',        // rise
    'V',        // sink
    VK_SHIFT,   // walk slowly
    VK_CONTROL, // crouch
    VK_SPACE,   // jump
};

float baseStep = 0.5f;
// 0 until the first frame has read Shift: the first frame moves nothing.
float speedFactor = 0;
float crouchDepth = 1.2f;
bool crouched = false;
bool showCollisionBoxes = false;
bool nightMode = false;

void handleKeys()
{
    const float step = baseStep * camera.frameTime * speedFactor;

    if (entryDown(forward1) || entryDown(forward2))
        tryStep(&Camera::walk, step);
    if (entryDown(back1) || entryDown(back2))
        tryStep(&Camera::walk, -step);
    // A turn angle in radians equal to the step.
    if (entryDown(turnLeft1) || entryDown(turnLeft2))
        camera.rotateView(0, -step, 0);
    if (entryDown(turnRight1) || entryDown(turnRight2))
        camera.rotateView(0, step, 0);
    if (entryDown(strafeLeft1) || entryDown(strafeLeft2))
        tryStep(&Camera::strafe, -step);
    if (entryDown(strafeRight1) || entryDown(strafeRight2))
        tryStep(&Camera::strafe, step);
    if (entryDown(riseKey))
        camera.raise(step);
    if (entryDown(sinkKey))
        camera.raise(-step);

    speedFactor = entryDown(walkSlowlyKey) ? 1.0f : 3.0f;

    // A jump ends with the eye at the standing height whatever crouching did,
    // so crouching and jumping exclude each other: no crouch begins during a
    // jump (a held Ctrl crouches after the landing) and no jump begins while
    // crouched. Otherwise releasing Ctrl after such a landing would leave the
    // eye a crouch depth above the standing height.
    if (keyFlag(crouchKey) && !crouched && !camera.jumping) {
        camera.position.y -= crouchDepth;
        camera.viewPoint.y -= crouchDepth;
        crouched = true;
    }
    if (!keyFlag(crouchKey) && crouched) {
        camera.position.y += crouchDepth;
        camera.viewPoint.y += crouchDepth;
        crouched = false;
    }
    if (keyFlag(jumpKey) && !crouched)
        camera.jumping = true;

    toggleCapability(fogKey, fogKeyArmed, GL_FOG);
    toggleCapability(textureKey, textureKeyArmed, GL_TEXTURE_2D);
    if (keyStateDown(boxKey) && boxKeyArmed) {
        showCollisionBoxes = !showCollisionBoxes;
        boxKeyArmed = false;
    }
    if (keyStateDown(nightKey) && nightKeyArmed) {
        nightMode = !nightMode;
        writeTextureSets(nightMode);
        nightKeyArmed = false;
    }
}

void writeTextureSets(bool night)
{
    for (const NightRow& row : nightRows)
        *row.textureSet = night ? row.night : 0;
}
