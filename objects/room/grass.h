#pragma once
// One large grass square just below the floor, facing up.

#include "textures/textured_object.h"

class Grass : public TexturedObject {
public:
    static constexpr int nightSet = 1;

    int textureSet; // 0 day, nightSet night

    void load();
    // side: the square runs from -side/2 to side/2 in x and z.
    void draw(int side);
};

extern Grass grass;
