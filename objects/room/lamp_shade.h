#pragma once
// A small lamp shade on a bracket: a cone that widens upward with a disc cap,
// both GLU quadrics, and a bracket quad. No instance stands in the flat; the
// class is kept for what it offers. It has no night set.

#include "textures/textured_object.h"

#include <GL/glu.h>

class LampShade : public TexturedObject {
public:
    // Made on the first draw and kept for every later one (GLU's defaults:
    // filled, smooth normals, outside, no texture coordinates).
    GLUquadric* shadeQuadric;
    GLUquadric* capQuadric;

    void load();
    // The cone and the disc generate no texture coordinates: they take the
    // bracket's last one, (1, 1). Leaves slot 1 bound.
    void draw();
};
