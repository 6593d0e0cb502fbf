#pragma once
// The fridge in the kitchen corner, modelled in world coordinates: a body
// x 12.95..14, z -1.1..0, 2.2 high, facing -x, with two doors that swing out
// into the room about the hinge line x = 12.85, z = 0, one degree per drawn
// frame up to 86. Its draw loads the pick names of its doors itself.

#include "textures/textured_object.h"

class Fridge : public TexturedObject {
public:
    static constexpr int openAngle = 86; // degrees, the rest of a full swing
    static constexpr int nightSet = 5;
    static constexpr unsigned lowerDoorName = 330;
    static constexpr unsigned upperDoorName = 340;

    int lowerDoorOpen;  // 1 open, 0 close; written by the click dispatch
    int lowerDoorAngle; // degrees; only the door's draw changes it
    int upperDoorOpen;
    int upperDoorAngle;
    int textureSet;     // 0 day, nightSet night

    // Loads the textures and selects the day set; the doors keep their state.
    void load();
    // Draws the doors under their pick names, then the body and the blended
    // shelves under name 0. Leaves blending off with the blend function
    // (GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR) selected and the shelf texture bound.
    void draw();
    // Each draws and then steps one door in the frame draw prepared (the hinge
    // line through the origin).
    void drawLowerDoor();
    void drawUpperDoor();
};

extern Fridge fridge;
