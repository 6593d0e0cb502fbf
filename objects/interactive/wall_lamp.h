#pragma once

#include "textures/textured_object.h"

#include <GL/glu.h>

// A small lamp on a wall, 2.3 above the floor: a shallow body, its glowing
// underside, a translucent beam down the wall and two discs of light at its
// foot. Switched (switchFlag 1), the beam and the discs are drawn 4 units
// lower, under the floor, and the body takes its other texture.
class WallLamp : public TexturedObject {
public:
    static constexpr int bodyLitSlot = 0;
    static constexpr int glowSlot = 1;
    static constexpr int beamSlot = 2;
    static constexpr int bodySwitchedSlot = 3;

    GLUquadric* beamQuadric;
    int beamOffset;
    int switchFlag;
    int shadeOffset;

    // Names and loads the four textures and creates the quadric on the first
    // call. The switch state survives a window re-creation, and the body's
    // texture is chosen to match it.
    void load();
    // Leaves blending disabled (the blend function as found), the beam texture
    // bound and the texture coordinate (0, 0) current.
    void draw();
};

extern WallLamp wallLamp1;
extern WallLamp wallLamp2;
extern WallLamp wallLamp3;
extern WallLamp wallLamp4;
