#pragma once
// The sofa against the living-room wall x 0, facing into the room: a box
// body with arms, a slanted backrest and a seat cushion, with round rolls on
// the arms and along the top of the backrest.

#include "textures/textured_object.h"

class Sofa : public TexturedObject {
public:
    static constexpr int nightSet = 1;

    int textureSet; // 0 day, nightSet night

    bool load();
    void draw();
};

extern Sofa sofa;
