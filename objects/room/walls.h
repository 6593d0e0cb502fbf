#pragma once
// Every wall of the flat, with its window and door openings, corner strips
// and skirting boards, in world coordinates (floor y 0, ceiling y 3, the
// window wall at z 0, the flat at negative z). Three sections behind the
// wall lamps change their picture with the lamps.

#include "textures/textured_object.h"

class Walls : public TexturedObject {
public:
    static constexpr int nightSet = 5;

    int textureSet; // 0 day, nightSet night
    // Follow wall lamps 1, 2 and 3: 0 while the lamp is lit (as at start), 1
    // once a click has put it out. The section behind each lamp shows the
    // matching picture.
    int lampFlag1;
    int lampFlag2;
    int lampFlag3;

    void load();
    void draw();
};

extern Walls walls;
