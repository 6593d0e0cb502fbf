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
    // Each object's night value is the slot offset of its night twins; most
    // classes have as many day textures. Objects without night twins (the floor
    // lamp, the wall lamps, the glass pane) keep theirs.
    fireplace.textureSet = night ? 8 : 0;
    computer.textureSet = night ? 4 : 0;
    television.textureSet = night ? 6 : 0;
    floorsAndCeiling.textureSet = night ? 4 : 0;
    labelledBox.textureSet = night ? 2 : 0;
    sofa.textureSet = night ? 1 : 0;
    oakCabinet.textureSet = night ? 4 : 0;
    oakBookcase.textureSet = night ? 9 : 0;
    walls.textureSet = night ? 5 : 0;
    carpet.textureSet = night ? 1 : 0;
    wallUnit.textureSet = night ? 2 : 0;
    windowFrame.textureSet = night ? 2 : 0;
    entranceDoor.textureSet = night ? 2 : 0;
    wallClock.textureSet = night ? 1 : 0;
    drawer1.textureSet = night ? 3 : 0;
    drawer2.textureSet = night ? 3 : 0;
    drawer3.textureSet = night ? 3 : 0;
    drawer4.textureSet = night ? 3 : 0;
    drawer5.textureSet = night ? 3 : 0;
    drawer6.textureSet = night ? 3 : 0;
    drawer7.textureSet = night ? 3 : 0;
    drawer8.textureSet = night ? 3 : 0;
    drawer9.textureSet = night ? 3 : 0;
    drawer10.textureSet = night ? 3 : 0;
    glazedDoor.textureSet = night ? 2 : 0;
    cabinetDoor1.textureSet = night ? 2 : 0;
    cabinetDoor2.textureSet = night ? 2 : 0;
    cabinetDoor3.textureSet = night ? 2 : 0;
    cabinetDoor4.textureSet = night ? 2 : 0;
    cabinetDoor5.textureSet = night ? 2 : 0;
    cabinetDoor6.textureSet = night ? 2 : 0;
    cabinetDoor7.textureSet = night ? 2 : 0;
    cabinetDoor8.textureSet = night ? 2 : 0;
    cabinetDoor9.textureSet = night ? 2 : 0;
    cabinetDoor10.textureSet = night ? 2 : 0;
    cabinetDoor11.textureSet = night ? 2 : 0;
    cabinetDoor12.textureSet = night ? 2 : 0;
    shelfUnit.textureSet = night ? 1 : 0;
    glassTable.textureSet = night ? 2 : 0;
    grass.textureSet = night ? 1 : 0;
    skyBox.textureSet = night ? 6 : 0;
    tap.textureSet = night ? 3 : 0;
    picture.textureSet = night ? 1 : 0;
    cookerHood.textureSet = night ? 3 : 0;
    wallShelf1.textureSet = night ? 1 : 0;
    wallShelf2.textureSet = night ? 1 : 0;
    wallCabinet.textureSet = night ? 1 : 0;
    dishwasherBody.textureSet = night ? 3 : 0;
    dishwasherFront.textureSet = night ? 2 : 0;
    ashtray.textureSet = night ? 3 : 0;
    remoteControl.textureSet = night ? 3 : 0;
    ceilingFan.textureSet = night ? 1 : 0;
    kitchenWorktop.textureSet = night ? 3 : 0;
    stereo.textureSet = night ? 6 : 0;
    fridge.textureSet = night ? 5 : 0;
    cooker.textureSet = night ? 12 : 0;
}
