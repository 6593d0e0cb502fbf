#pragma once
// The L-shaped kitchen worktop with its sink basin and plinth, modelled in
// world coordinates: the long leg along the wall x 14 from z -1.1 to -7, the
// short leg along the back wall z -7 from x 13.2 to 10.5; top at y 0.95,
// underside at y 0.88. The units under it and the cooker are objects of their own.

#include "textures/textured_object.h"

class KitchenWorktop : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twins.
    int textureSet;

    static constexpr int nightSet = 3;

    void load();
    void draw();
};

extern KitchenWorktop kitchenWorktop;
