#pragma once
// A book-sized box lying flat: a cover picture on top, a second picture on
// the spine, the other faces plain, white by day and black by night. It
// draws in the frame its caller sets.

#include "textures/textured_object.h"

class LabelledBox : public TexturedObject {
public:
    static constexpr int nightSet = 2;

    int textureSet; // 0 day, nightSet night

    void load();
    // Leaves the current colour white (day pictures) or black (night) for
    // the untextured faces drawn after it.
    void draw();
};

extern LabelledBox labelledBox;
