#pragma once
// A drawer: a left click slides it out, a right click back in, 0.01 per drawn
// frame. The scene places it so that its front faces +x of its frame.

#include "textures/textured_object.h"

class Drawer : public TexturedObject {
public:
    static constexpr double slideStep = 0.01;
    static constexpr double openBound = 0.45; // compared in double precision
    static constexpr int nightSet = 3;

    int open;       // 1 slide out, 0 slide in; written by the click dispatch
    float slide;    // how far the box stands out; only draw changes it
    int textureSet; // 0 day, nightSet night

    // Loads the textures and selects the day set; the drawer keeps its place.
    void load();
    // Draws the box at the slide the previous draw left and steps the slide.
    void draw();
};

extern Drawer drawer1;
extern Drawer drawer2;
extern Drawer drawer3;
extern Drawer drawer4;
extern Drawer drawer5;
extern Drawer drawer6;
extern Drawer drawer7;
extern Drawer drawer8;
extern Drawer drawer9;
extern Drawer drawer10;
