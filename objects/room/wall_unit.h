#pragma once
// The wooden computer desk against the window wall: a tall open shelf column
// with a lower cupboard, a desk top running to a side panel, an open box for
// three drawers under the desk top and three corner shelves beside the
// column. It places itself in the world; its door, drawers, the labelled box
// and the computer are objects of their own.

#include "textures/textured_object.h"

class WallUnit : public TexturedObject {
public:
    static constexpr int nightSet = 2;

    int textureSet; // 0 day, nightSet night

    void load();
    void draw();
};

extern WallUnit wallUnit;
