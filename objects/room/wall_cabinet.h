#pragma once
// An open wooden wall cabinet on the kitchen wall x 14, in world coordinates:
// x 13.2..14, y 1.8..2.5, z -7..-5.5, boards 0.02 thick, a front frame round
// its opening. The one instance is drawn at three places (as modelled, moved
// along the wall, and halved along the wall); its fronts are cabinet doors of
// their own.

#include "textures/textured_object.h"

class WallCabinet : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twin; shared by all copies.
    int textureSet;

    static constexpr int nightSet = 1;

    void load();
    void draw();
};

extern WallCabinet wallCabinet;
