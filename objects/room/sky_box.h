#pragma once
// A textured box seen from inside, of a given centre and size, fixed in the
// world around the flat. Its front face lies toward +z, where the window
// wall looks out.

#include "textures/textured_object.h"

class SkyBox : public TexturedObject {
public:
    static constexpr int nightSet = 6;

    int textureSet; // 0 day, nightSet night

    void load();
    void draw(float x, float y, float z, float width, float height, float length);
};

extern SkyBox skyBox;
