#pragma once
// A glazed window frame: sill board, two posts, top rail, a cross of glazing
// bars and one blended pane. Model frame x 0..1.2, y 0..1.57, z -0.25..0, the
// room side facing +z. The one instance is drawn in all four window openings,
// so every copy shows the same day or night set.

#include "textures/textured_object.h"

class WindowFrame : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twins; shared by all copies.
    int textureSet;

    static constexpr int nightSet = 2;

    void load();
    // Draws in the caller's frame. The pane blends with whatever blend
    // function the draws before it left (it sets none of its own); leaves
    // blending off and the pane texture bound.
    void draw();
};

extern WindowFrame windowFrame;
