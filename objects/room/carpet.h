#pragma once
// The living-room carpet under the glass table, 0.01 above the floor.

#include "textures/textured_object.h"

class Carpet : public TexturedObject {
public:
    static constexpr int nightSet = 1;

    int textureSet; // 0 day, nightSet night

    bool load();
    void draw();
};

extern Carpet carpet;
