#pragma once
// The floor-to-ceiling room divider between the living room and the kitchen:
// a closed lower section (its living-room front is left open for cabinet
// doors and drawers), a diamond lattice of ten diagonal boards above it, and
// an open bay beside the lattice that holds the stained-glass pane. Model
// frame x 0..5 along the divider, y 0..3, z -0.5..0 with the living-room side
// at z 0 facing +z.

#include "textures/textured_object.h"

class ShelfUnit : public TexturedObject {
public:
    // 0 for the day texture, nightSet for the night twin.
    int textureSet;

    static constexpr int nightSet = 1;
    // Faces of the one batch: 21 of the carcass and four per lattice board.
    static constexpr int carcassFaces = 21;
    static constexpr int latticeBoards = 10;

    void load();
    void draw();
};

extern ShelfUnit shelfUnit;
