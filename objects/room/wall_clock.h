#pragma once
// A square wall clock whose hands show this machine's local time of day,
// read on every draw. Model frame: the dial x 0..0.5, y 0..0.5 in z 0 facing
// +z, the case reaching back to z -0.05, the hands turning about (0.25, 0.25).

#include "platform/clock.h"
#include "textures/textured_object.h"

class WallClock : public TexturedObject {
public:
    // 0 for the day dial, nightSet for the night dial.
    int textureSet;
    // The time read by the latest draw.
    TimeOfDay systemTime;

    static constexpr int nightSet = 1;

    void load();
    // Draws in the caller's frame without a push of its own. Leaves the
    // colour black, texturing on (whatever it was on entry) and the dial
    // texture bound.
    void draw();
    // The second, hour and minute hands for the given time, in black,
    // untextured; texturing is switched on again at the end.
    void drawHands(TimeOfDay time);
};

extern WallClock wallClock;
