#pragma once

#include "textures/textured_object.h"

// The tall oak wall unit of the living room, 3.0367 wide, 2.5 high and 0.8
// deep: on the left a column of four drawers under three shelves of ring
// binders, on the right two cupboards with two doors each under the open
// compartment that holds the aquarium. A left click opens a door or drawer, a
// right click closes it; they move with the frame time.
class OakBookcase : public TexturedObject {
public:
    static constexpr int doorCount = 4;
    static constexpr int drawerCount = 4;
    // Pick names: doors 1 to 4, then drawers 1 (bottom) to 4 (top).
    static constexpr unsigned firstDoorName = 710;
    static constexpr unsigned firstDrawerName = 750;
    static constexpr unsigned nameStep = 10;

    // Doors turn 100 degrees per frame-time unit and stop at the first angle
    // past 80; drawers slide 1 unit per frame-time unit and stop at the first
    // offset past 0.4. An ordinary frame's step is not clamped, so a part
    // rests up to one step past its bound, and a closing one up to one step
    // below 0; a long frame's step ends at 80, 0.4 or 0 (objects/timed_step.h).
    static constexpr float doorSpeed = 100.0f;
    static constexpr float doorLimit = 80.0f;
    static constexpr float drawerLimit = 0.4f;
    static constexpr float drawerPitch = 0.25f;

    static constexpr int leftFrontSlot = 0;
    static constexpr int rightFrontSlot = 1;
    static constexpr int drawerFrontSlot = 2;
    static constexpr int oakSlot = 3;
    static constexpr int binderTopSlot = 8;
    static constexpr int nightSet = 9;

    unsigned char doorOpen[doorCount];
    unsigned char drawerOpen[drawerCount];
    float doorAngle[doorCount];
    float drawerOffset[drawerCount];
    int textureSet;

    // Names and loads the 18 textures (day, then night) and shuts every door
    // and drawer: after a window re-creation the bookcase starts shut, by day.
    void load();
    // Steps the doors and drawers by frameTime and draws the bookcase, loading
    // the pick names of its doors and drawers and 0 for the rest. Leaves name 0
    // loaded, texturing on, the binder-top texture bound and the colour black.
    void draw(float frameTime);

    void drawDoor1(float frameTime);
    void drawDoor2(float frameTime);
    void drawDoor3(float frameTime);
    void drawDoor4(float frameTime);
    void drawDrawer1(float frameTime);
    void drawDrawer2(float frameTime);
    void drawDrawer3(float frameTime);
    void drawDrawer4(float frameTime);
    void drawBody();
    void drawBinder(int spineSlot);

private:
    void stepDoor(int door, float frameTime);
    void drawDoorBox(int frontSlot);
    void drawDrawer(int drawer, float frameTime);
};

extern OakBookcase oakBookcase;
