#pragma once

#include "textures/textured_object.h"

// The low oak cabinet under the stereo: two hinged doors below, a drawer
// above, on four feet. Each part has its own pick name and reverses on a
// click with either button; the parts move with the frame time, so they keep
// their pace at any frame rate.
class OakCabinet : public TexturedObject {
public:
    static constexpr unsigned leftDoorName = 400;
    static constexpr unsigned rightDoorName = 500;
    static constexpr unsigned drawerName = 600;

    // Doors turn 100 degrees per frame-time unit (50 a second) and stop at the
    // first angle past 100; the drawer slides 1 unit per frame-time unit and
    // stops at the first offset past 0.4. An ordinary frame's step is not
    // clamped: a part rests up to one step past its bound, or below 0 when
    // closed; a long frame's step ends at 100, 0.4 or 0 (objects/timed_step.h).
    static constexpr double doorSpeed = 100.0;
    static constexpr double doorLimit = 100.0;
    static constexpr float drawerLimit = 0.4f;

    static constexpr int leftFrontSlot = 0;
    static constexpr int rightFrontSlot = 1;
    static constexpr int drawerFrontSlot = 2;
    static constexpr int oakSlot = 3;

    float leftDoorAngle;
    float rightDoorAngle;
    float drawerOffset;
    int textureSet;
    unsigned char leftDoorOpen;
    unsigned char rightDoorOpen;
    unsigned char drawerOpen;

    // Names and loads the eight textures (day, then night) and closes
    // everything: after a window re-creation the cabinet starts closed, by day.
    void load();
    // Steps the moving parts by frameTime and draws the cabinet, loading the
    // pick names of its parts and 0 for the rest; leaves name 0 loaded and the
    // plain oak texture bound.
    void draw(float frameTime);

    void drawLeftDoor(float frameTime);
    void drawRightDoor(float frameTime);
    void drawDrawer(float frameTime);
    void drawBody();
    void drawFeet();
    void drawFoot();

private:
    void drawDoorLeaf(int frontSlot);
};

extern OakCabinet oakCabinet;
