#pragma once
// The painting on the living-room wall x 0, above the sofa.

#include "textures/textured_object.h"

class Picture : public TexturedObject {
public:
    static constexpr int nightSet = 1;

    int textureSet; // 0 day, nightSet night

    bool load();
    void draw();
};

extern Picture picture;
