#pragma once

#include "textures/textured_object.h"

#include <GL/glu.h>

// The three-bladed fan under the kitchen ceiling: a triangular hub 2.5 above
// the floor on a rod up to the ceiling, blades 0.9 long. While it runs it
// turns 3 degrees clockwise (seen from above) per drawn frame.
class CeilingFan : public TexturedObject {
public:
    static constexpr int turnStep = 3;
    // The angle is kept within one turn so that it never overflows however
    // long the fan runs; the picture is the same.
    static constexpr int fullTurn = 360;

    GLUquadric* rodQuadric;
    int angle;
    int spinning;
    int textureSet;

    // Names and loads the day and night textures, selects the day set and
    // creates the quadric on the first call. The angle and the motion are kept.
    void load();
    // Draws the fan at the angle reached by the previous draws, then turns it
    // on while it runs. Leaves slot textureSet bound and the texture
    // coordinate (1, 1) current.
    void draw();
};

extern CeilingFan ceilingFan;
