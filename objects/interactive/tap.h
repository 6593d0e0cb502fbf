#pragma once
// The kitchen tap over the sink: a square spout with a bent mouth, two X-shaped
// handles, and while it runs a translucent stream under the mouth and a water
// surface in the basin that rises 0.0005 per drawn frame, sinking again after
// the tap is shut.

#include "textures/textured_object.h"

#include <GL/glu.h>

class Tap : public TexturedObject {
public:
    static constexpr float levelStep = 0.0005f;
    static constexpr float fullLevel = 0.1f;
    static constexpr int nightSet = 3;

    GLUquadric* handleQuadric; // first rod of each handle
    GLUquadric* streamQuadric; // second rod of each handle, and the stream
    float waterLevel;          // 0 empty, just above 0.1 full; only draw changes it
    float streamOffset;        // 2 after a draw in which the water rose, -2 after one in which it sank
    int running;               // 1 runs, 0 shut; written by the click dispatch
    int textureSet;            // 0 day, nightSet night

    // Loads the textures, creates the quadrics once and selects the day set;
    // the water and the running flag carry on.
    void load();
    // Draws the tap and steps the water. Leaves blending off with the blend
    // function (GL_DST_COLOR, GL_DST_ALPHA) selected, which later draws that
    // enable blending inherit, slot set + 0 bound and the texture coordinate
    // (0, 0).
    void draw();
};

extern Tap tap;
