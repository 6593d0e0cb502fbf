#pragma once
// The living-room parquet, the kitchen tiles and the ceiling, in world
// coordinates. The parquet's picture follows the floor lamp.

#include "textures/textured_object.h"

class FloorsAndCeiling : public TexturedObject {
public:
    static constexpr int nightSet = 4;

    // Follows the floor lamp: 0 while it is lit (as at start), 1 once a click
    // has put it out.
    int floorLampFlag;
    int textureSet; // 0 day, nightSet night

    void load();
    void draw();
};

extern FloorsAndCeiling floorsAndCeiling;
