#pragma once
// A shallow square ashtray on the glass table with a cigar resting on its
// corner and a small plume of smoke that circles above the cigar's tip, one
// step per drawn frame.

#include "textures/textured_object.h"

class Ashtray : public TexturedObject {
public:
    static constexpr int nightSet = 3;
    // The plume turns this far (radians) per drawn frame and starts over once
    // it reaches smokeRestart: 1,200 frames a cycle.
    static constexpr float smokeStep = 0.005f;
    static constexpr float smokeRestart = 6.0f;

    float smokePhase; // radians; kept over a reload, so the smoke never jumps
    int textureSet;   // 0 day, nightSet night

    bool load();
    // frameTime is accepted for the scene's sake; the smoke steps per frame.
    void draw(float frameTime);
};

extern Ashtray ashtray;
