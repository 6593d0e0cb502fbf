#pragma once
// The closed entrance door with its frame and lever handle, modelled with
// x 0 to 1 across the door, y 0 to 2.2 up and +z toward the room it is seen
// from; the leaf lies at z 0. Static and not pickable.

#include "textures/textured_object.h"

class EntranceDoor : public TexturedObject {
public:
    static constexpr int nightSet = 2;

    int textureSet; // 0 day, nightSet night

    void load();
    void draw();
};

extern EntranceDoor entranceDoor;
