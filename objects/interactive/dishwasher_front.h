#pragma once
// The pull-out front of the dishwasher: a left click slides it out, a right
// click back in, 0.01 per drawn frame along +z of its frame.

#include "textures/textured_object.h"

class DishwasherFront : public TexturedObject {
public:
    static constexpr double slideStep = 0.01;
    static constexpr float openBound = 0.45f; // compared as a 32-bit float
    static constexpr int nightSet = 2;

    int open;       // 1 slide out, 0 slide in; written by the click dispatch
    float slide;    // how far the front stands out; only draw changes it
    int textureSet; // 0 day, nightSet night

    // Loads the textures and selects the day set; the front keeps its place.
    void load();
    // Steps the slide, then draws the front at the new slide.
    void draw();
};

extern DishwasherFront dishwasherFront;
