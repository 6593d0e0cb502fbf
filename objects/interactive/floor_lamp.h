#pragma once
// The standing lamp of the living room: a disc foot, a pole 1.8 high and three
// arms with small shades, each with a glow underneath, and three translucent
// light cones down to the floor. A left click hides the cones and the lowest
// glow (4 units down, under the floor), a right click shows them again. The
// lamp places itself at (0.9, 0, -6.4) and has no night textures.

#include "textures/textured_object.h"

class FloorLamp : public TexturedObject {
public:
    int coneOffset; // 2 while switchFlag is 0, -2 while it is 1; set by every draw
    int switchFlag; // 0 cones shown, 1 hidden; written by the click dispatch together
                    // with the parquet flag of the floors

    // Loads the textures. The switch flag is kept, so that after a new window
    // the lamp agrees with the parquet picture, which keeps its flag too.
    void load();
    // Draws the whole lamp. Leaves blending off with the blend function
    // (GL_SRC_ALPHA, GL_ONE) selected, slot 0 bound and the texture
    // coordinate (1, 1).
    void draw();
};

extern FloorLamp floorLamp;
