// The walker's eye: where it stands and looks, the view size, the frame time
// (the program's only clock) and the jump. Copied whole by value: the keyboard
// handling tries each step on a copy before it moves the real camera.
#pragma once

#include "navigation/vector3.h"

class Camera {
public:
    Vector3 position;   // the eye
    Vector3 viewPoint;  // the point looked at; view direction = viewPoint - position
    Vector3 up;         // (0, 1, 0) for the look-at transform
    int viewportWidth;  // client size in pixels, written by resizeView
    int viewportHeight; // at least 1
    float frameTime;    // previous frame in units of two seconds; written only by frameTick
    bool jumping;
    bool rising;
    float jumpSpeed;
    int jumpStepCount;
    float jumpSpeedStep;
    float jumpRise;     // how far this jump's own rising steps have lifted the eye

    // Leaves the vectors, frameTime, jumping and the viewport as they are (zero
    // for the globals) and puts the jump at rest.
    Camera();

    void set(float eyeX, float eyeY, float eyeZ,
             float viewX, float viewY, float viewZ,
             float upX, float upY, float upZ);
    // Moves eye and view point by step times the horizontal eye-to-view-point
    // offset (not normalised: the distance scales with that offset).
    void walk(float step);
    // Moves sideways by step times the same offset; positive is to the right.
    void strafe(float step);
    void raise(float dy);
    // Turns the view point about the eye by the given radians; each non-zero
    // angle starts from the view direction at entry.
    void rotateView(float ax, float ay, float az);
    // Turns and tilts by the cursor's offset from the view's centre on the
    // screen (the anchor), then puts the cursor back there. After a dialog
    // or a move of the window it only puts the cursor back.
    void mouseLook();
    // Puts the cursor at the anchor, where mouse look reads no turn.
    void centreCursor();
    // Measures frameTime, counts frames and puts the frame rate in the title
    // about once a second.
    void frameTick();
    // One step of a jump; the scene render calls it each frame while jumping.
    // However long the frame, a jump lifts the eye no higher than it can at
    // 30 frames a second: to 2.734375 at most, under the ceiling at 3, and by
    // no more than 1.875 of its own. It ends with the eye at the standing
    // height, and the view point moves with the eye all the way, so the tilt
    // is what it was before the jump.
    void jumpStep();

private:
    // The view's centre in screen coordinates: the client area's place on
    // the screen plus half the view (halved by integer division).
    void anchor(int* x, int* y) const;
};

// The camera the scene is drawn from, and the scratch copy for trial steps.
extern Camera camera;
extern Camera trialCamera;
