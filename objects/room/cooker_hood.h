#pragma once
// The extractor hood over the cooker, in world coordinates: a shell that
// tapers from x 13.1..14, z -5.1..-3.9 at y 1.8 to x 13.7..14, z -4.65..-4.35
// at the ceiling, with a control panel strip along the front of its underside.
// No face against the wall or the ceiling.

#include "textures/textured_object.h"

class CookerHood : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twins.
    int textureSet;

    static constexpr int nightSet = 3;

    void load();
    void draw();
};

extern CookerHood cookerHood;
