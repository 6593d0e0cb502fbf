#pragma once
// A wooden shelf board on two triangular brackets, hanging with its back
// edge on a wall. Without a further transform it hangs on the living-room
// wall x 0 at y 1.85 to 2.02 and runs from z -1 to -2.2.

#include "textures/textured_object.h"

class WallShelf : public TexturedObject {
public:
    static constexpr int nightSet = 1;

    int textureSet; // 0 day, nightSet night

    void load();
    void draw();
};

extern WallShelf wallShelf1;
extern WallShelf wallShelf2;
