#pragma once
// The glazed door of the living room's front wall with its narrow side light:
// door field (closed panel below, glass above), post, side light with its
// short sill, top board, and a horizontal glazing bar that runs on over the
// neighbouring window frame's post. Model frame x 0..1.6, y 0..2.27,
// z -0.05..0.2, the room side facing +z.

#include "textures/textured_object.h"

class GlazedDoor : public TexturedObject {
public:
    // 0 for the day set, nightSet for the night twins.
    int textureSet;

    static constexpr int nightSet = 2;

    void load();
    // Draws in the caller's frame. The pane blends with whatever blend
    // function the draws before it left; leaves blending off and the pane
    // texture bound.
    void draw();
};

extern GlazedDoor glazedDoor;
