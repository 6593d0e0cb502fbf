#pragma once
// The cooker against the kitchen wall x = 14, z -5..-4, modelled in world
// coordinates: a body facing -x with an oven door that tilts out about the
// floor-level line x = 13.2, y = 0 (one degree per drawn frame up to 46), four
// knobs on the hob that light four burners at once. Its draw loads the pick
// names of its knobs and its oven door itself.

#include "textures/textured_object.h"

#include <GL/glu.h>

// One burner of the hob. Its flames are drawn flameOffset - 2 above their
// place: an unlit burner keeps them 4 units down, under the floor.
struct Burner {
    int flameOffset; // 2 while lit, -2 while out; set by every cooker draw
    int lit;         // 1 burns, 0 out; written by the click dispatch
};

class Cooker : public TexturedObject {
public:
    static constexpr int openAngle = 46; // degrees, the rest of the oven door
    static constexpr int nightSet = 12;
    static constexpr unsigned knobNames[4] = {350, 360, 370, 380};
    static constexpr unsigned ovenDoorName = 390;

    GLUquadric* flameQuadric; // created by the first load, kept for the program's life
    Burner burners[4];        // in the order of their knobs
    int ovenDoorAngle;        // degrees; only the door's draw changes it
    int ovenDoorOpen;         // 1 open, 0 close; written by the click dispatch
    int textureSet;           // 0 day, nightSet night

    // Loads the textures, creates the flame quadric once and selects the day
    // set; burners and oven door keep their state.
    void load();
    // Draws the knobs and oven door under their names, then the body and the
    // flames under 0. Leaves blending off with the blend function
    // (GL_DST_COLOR, GL_DST_ALPHA) selected, which later draws that enable
    // blending inherit, slot 6 bound and the texture coordinate (1, 1).
    void draw();
    void drawKnob1();
    void drawKnob2();
    void drawKnob3();
    void drawKnob4();
    // Draws and then steps the oven door in the frame draw prepared (the
    // hinge line through the origin).
    void drawOvenDoor();
};

extern Cooker cooker;
