#pragma once

#include "textures/textured_object.h"

// The desktop computer at the desk by the window wall: a system unit on the
// floor, a keyboard at desk height and the monitor. It places its parts in
// world coordinates itself. A left click shows the next of four pictures on
// the screen, a right click turns it black.
class Computer : public TexturedObject {
public:
    static constexpr int caseFrontSlot = 0;
    static constexpr int keyboardSlot = 1;
    static constexpr int caseSideSlot = 2;
    static constexpr int casingSlot = 3;
    static constexpr int nightSet = 4;
    static constexpr int pictureCount = 4; // screen images 1 to 4; 0 is black

    int screenImage;
    int textureSet;

    // Names and loads the case textures (day, then night) and the five screen
    // images; the screen starts black, by day, after every window creation.
    void load();
    // Draws the system unit, the keyboard and the monitor, each under its own
    // transform. Leaves the screen image bound and the colour (1, 0.364964,
    // 0.364964) of the monitor meshes current.
    void draw();

    void drawSystemUnit();
    // The keyboard's edges show the case-side texture that drawSystemUnit,
    // drawn just before it, leaves bound.
    void drawKeyboard();
    void drawMonitor();
};

extern Computer computer;
