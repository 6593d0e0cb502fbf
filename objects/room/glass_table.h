#pragma once
// The coffee table on the carpet: four slanted wooden legs, a round glass
// shelf between them and an octagonal glass top at height 0.75, the glass
// added onto what lies behind it.

#include "textures/textured_object.h"

class GlassTable : public TexturedObject {
public:
    static constexpr int nightSet = 2;

    int textureSet; // 0 day, nightSet night

    bool load();
    void draw();
};

extern GlassTable glassTable;
