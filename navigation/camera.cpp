#include "navigation/camera.h"

#include "platform/clock.h"
#include "platform/input.h"

#include <cmath>
#include <cstdio>

Camera camera;
Camera trialCamera;

namespace {

// The standing eye height and the height above which a jump stops rising.
// Compared in double precision against the 32-bit eye height, so an eye that
// holds 1.6 as a float (a little more than 1.6) counts as above it.
constexpr double standingHeight = 1.6;
constexpr double jumpCeiling = 2.5;

// Steps of a jump: 16 rising steps at most; each step moves the eye by the
// jump speed x frameTime x 50.
constexpr int risingSteps = 16;
constexpr float jumpScale = 50.0f;
constexpr float restingJumpSpeed = 0.3f;

constexpr float jumpLift(float speed, float frameTime)
{
    return speed * frameTime * jumpScale;
}

// How high a jump may go. Each step moves the eye by its frame time, so one
// slow frame (a stall of the machine) would fling the eye as far as the whole
// jump goes in many frames: through the ceiling and high above the flat. A
// jump therefore goes no higher than it can when no frame is slower than 30 a
// second, which is what a walker sees of it on any ordinary machine:
// - its own rising steps add up to at most what all 16 add up to at that
//   rate, 1.875 (from a sunk eye it rises no more than it would there);
// - it stops rising once the eye is above jumpCeiling, so its last rising
//   step starts below it and ends at most one such step higher: the top,
//   jumpCeiling plus the first and largest step, about 2.73, under the
//   ceiling at 3.
// The limits are the same 32-bit sums of the same steps taken at a frame of
// exactly 1/30 s, and a shorter frame never rounds to a longer step, so with
// frames of 33 ms and less neither limit ever binds, whatever the mix: the
// jump is the one it always was, to the bit. (The frame time is read off a
// clock kept as a 32-bit float, whose rounding lengthens a 33 ms frame past
// 1/30 s only after some two and a quarter hours of running.) The millisecond
// clock makes a steady 30 frames a second of frames of 33 and 34 ms, and a
// 34 ms frame is just slower than that. Where they can bind:
// - the rise limit, only where all 16 rising steps run, which is from an eye
//   sunk below about 0.64 (from higher up the eye passes jumpCeiling first):
//   16 steps of 34 ms add up to 1.9125;
// - the top, at 34 ms only for an eye raised to within 0.0047 below
//   jumpCeiling, whose first step (0.239) ends above it; from the standing
//   height only at frames of 45 ms and longer (22 a second and fewer).
// Where a limit ends a rising step the jump turns at once and comes down by
// the same steps it went up, as it does after passing jumpCeiling; it never
// stands still in the air waiting for the rising steps to run out. The rise
// and sink keys move the eye on their own and are not counted: they may take
// it anywhere, and a jump that finds it above jumpCeiling only comes down. A
// jump never starts or runs while crouched (see handleKeys), so it always
// lands at the standing height.
constexpr float slowestOrdinaryFrameTime = 1.0f / 60; // 30 frames a second

struct JumpLimits {
    float rise; // the most that a jump's own rising steps may add up to
    float top;  // the highest eye height a rising step may reach
};

constexpr JumpLimits ordinaryJumpLimits()
{
    const float speedStep = restingJumpSpeed / risingSteps;
    float speed = restingJumpSpeed;
    float rise = 0;
    float highestRise = 0;
    for (int step = 0; step < risingSteps; ++step) {
        speed -= speedStep;
        rise += jumpLift(speed, slowestOrdinaryFrameTime);
        // The last speed may round to a hair below 0.
        highestRise = rise > highestRise ? rise : highestRise;
    }
    const float firstLift = jumpLift(restingJumpSpeed - speedStep, slowestOrdinaryFrameTime);
    return {highestRise, static_cast<float>(jumpCeiling) + firstLift};
}

constexpr JumpLimits jumpLimits = ordinaryJumpLimits();
static_assert(jumpLimits.top < 3.0f, "a jump stays under the ceiling");

// Mouse look: one thousandth of a radian per pixel; the view point may be at
// most 8 units above or below the eye.
constexpr float pixelsPerRadian = 1000.0f;
constexpr float tiltLimit = 8.0f;

// Frame timer state, kept for the whole run (a window re-creation does not
// reset it).
struct FrameClock {
    float previousClock = 0;
    float frameCount = 0;
    float titleClock = 0;
    // Room for the text with any 32-bit integer.
    char titleBuffer[64] = {};
} frameClock;

} // namespace

Camera::Camera()
    : position(0, 0, 0), viewPoint(0, 0, 0), up(0, 0, 0),
      viewportWidth(0), viewportHeight(0), frameTime(0), jumping(false),
      rising(true), jumpSpeed(restingJumpSpeed), jumpStepCount(0),
      jumpSpeedStep(jumpSpeed / risingSteps), jumpRise(0)
{
}

void Camera::set(float eyeX, float eyeY, float eyeZ,
                 float viewX, float viewY, float viewZ,
                 float upX, float upY, float upZ)
{
    position = Vector3(eyeX, eyeY, eyeZ);
    viewPoint = Vector3(viewX, viewY, viewZ);
    up = Vector3(upX, upY, upZ);
}

void Camera::walk(float step)
{
    const Vector3 d = viewPoint - position;
    position.x += d.x * step;
    position.z += d.z * step;
    viewPoint.x += d.x * step;
    viewPoint.z += d.z * step;
}

void Camera::strafe(float step)
{
    const Vector3 d = viewPoint - position;
    const float sideX = -d.z;
    const float sideZ = d.x;
    position.x += sideX * step;
    position.z += sideZ * step;
    viewPoint.x += sideX * step;
    viewPoint.z += sideZ * step;
}

void Camera::raise(float dy)
{
    position.y += dy;
    viewPoint.y += dy;
}

void Camera::rotateView(float ax, float ay, float az)
{
    const Vector3 v = viewPoint - position;
    if (ax != 0) {
        const float s = std::sin(ax);
        const float c = std::cos(ax);
        viewPoint.z = position.z + s * v.y + c * v.z;
        viewPoint.y = position.y + c * v.y - s * v.z;
    }
    if (ay != 0) {
        const float s = std::sin(ay);
        const float c = std::cos(ay);
        viewPoint.z = position.z + s * v.x + c * v.z;
        viewPoint.x = position.x + c * v.x - s * v.z;
    }
    if (az != 0) {
        const float s = std::sin(az);
        const float c = std::cos(az);
        viewPoint.x = position.x + s * v.y + c * v.x;
        viewPoint.y = position.y + c * v.y - s * v.x;
    }
}

void Camera::anchor(int* x, int* y) const
{
    getClientScreenOrigin(x, y);
    *x += viewportWidth / 2;
    *y += viewportHeight / 2;
}

void Camera::mouseLook()
{
    // The anchor is the view's centre on the screen, wherever the window
    // stands: the selection pass picks exactly what is shown only there.
    int anchorX = 0;
    int anchorY = 0;
    anchor(&anchorX, &anchorY);
    // Where a dialog or a move of our own left the pointer is no turn of
    // the view: it is only taken back.
    const bool displaced = takePointerDisplaced();
    int cursorX = 0;
    int cursorY = 0;
    if (!displaced) {
        getCursorScreenPosition(&cursorX, &cursorY);
        if (cursorX == anchorX && cursorY == anchorY)
            return;
    }
    if (pointerHeldOutside()) {
        // The user holds the title bar (clicked to bring the window back,
        // or dragging it), or the window manager holds the keyboard (moving
        // the window by its keys): the pointer is theirs until they let go,
        // and wherever they let go is no turn.
        notePointerDisplaced();
        return;
    }
    setCursorScreenPosition(anchorX, anchorY);
    if (displaced)
        return;

    const float yaw = static_cast<float>(anchorX - cursorX) / pixelsPerRadian;
    const float pitch = static_cast<float>(anchorY - cursorY) / pixelsPerRadian;
    viewPoint.y += 2 * pitch;
    if (viewPoint.y - position.y > tiltLimit)
        viewPoint.y = position.y + tiltLimit;
    if (viewPoint.y - position.y < -tiltLimit)
        viewPoint.y = position.y - tiltLimit;
    rotateView(0, -yaw, 0);
}

void Camera::centreCursor()
{
    int anchorX = 0;
    int anchorY = 0;
    anchor(&anchorX, &anchorY);
    if (pointerHeldOutside()) {
        notePointerDisplaced(); // the first look after the button comes up
        return;
    }
    setCursorScreenPosition(anchorX, anchorY);
}

void Camera::frameTick()
{
    const double reading = timerMilliseconds() * 0.0005;
    const float clock = static_cast<float>(reading);
    frameTime = static_cast<float>(reading - frameClock.previousClock);
    frameClock.previousClock = clock;
    frameClock.frameCount += 1;
    // Half a time unit is one second.
    if (clock - frameClock.titleClock > 0.5f) {
        frameClock.titleClock = clock;
        std::snprintf(frameClock.titleBuffer, sizeof frameClock.titleBuffer,
                      "Liczba klatek na sekundę: %d", static_cast<int>(frameClock.frameCount));
        setMainWindowTitle(frameClock.titleBuffer);
        frameClock.frameCount = 0;
    }
}

void Camera::jumpStep()
{
    if (position.y > jumpCeiling)
        rising = false;
    if (jumpStepCount <= risingSteps && rising) {
        jumpSpeed -= jumpSpeedStep;
        if (position.y < jumpCeiling) {
            // Only a frame slower than 30 a second meets a limit (see
            // jumpLimits); it ends the step there, and the rise with it.
            float lift = jumpLift(jumpSpeed, frameTime);
            bool limited = false;
            if (jumpRise + lift > jumpLimits.rise) {
                lift = jumpLimits.rise - jumpRise;
                limited = true;
            }
            if (position.y + lift > jumpLimits.top) {
                lift = jumpLimits.top - position.y;
                limited = true;
            }
            raise(lift);
            jumpRise += lift;
            if (limited)
                rising = false;
        }
        ++jumpStepCount;
        if (jumpStepCount == risingSteps) {
            rising = false;
            jumpSpeed -= jumpSpeedStep;
        }
    } else {
        jumpSpeed += jumpSpeedStep;
        if (position.y > standingHeight)
            raise(-(jumpSpeed * frameTime * jumpScale));
        --jumpStepCount;
        if (position.y < standingHeight)
            jumpStepCount = 0;
    }
    if (jumpStepCount == 0) {
        jumping = false;
        rising = true;
        jumpSpeed = restingJumpSpeed;
        jumpRise = 0;
        // The view point lands with the eye, so a jump leaves the view
        // tilted as it found it, however long its last frame was.
        const float landing = static_cast<float>(standingHeight);
        viewPoint.y += landing - position.y;
        position.y = landing;
    }
}
