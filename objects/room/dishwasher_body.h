#pragma once
// The dishwasher's casing under the kitchen worktop, in world coordinates:
// the top and bottom strips of its front at x 13.2 and its two side walls,
// z -1.9 to -2.8. The front stays open between y 0.18 and 0.7 for the
// pull-out dishwasher front, an object of its own.

#include "textures/textured_object.h"

class DishwasherBody : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twins.
    int textureSet;

    static constexpr int nightSet = 3;

    void load();
    void draw();
};

extern DishwasherBody dishwasherBody;
