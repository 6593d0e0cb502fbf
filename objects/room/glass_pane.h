#pragma once
// The stained-glass pane in the shelf unit's open bay, drawn in the shelf
// unit's frame at z -0.25: one picture on two faces, readable unmirrored from
// the living room and from the kitchen, blended so that it tints what lies
// behind it. It has no night set.

#include "textures/textured_object.h"

class GlassPane : public TexturedObject {
public:
    void load();
    // Blends with (GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR) and leaves blending
    // off with the function (GL_DST_COLOR, GL_DST_ALPHA), slot 1 bound and
    // the texture coordinate (0, 1) current: the state the frame ends with.
    void draw();
};

extern GlassPane glassPane;
