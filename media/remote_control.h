#pragma once

#include "textures/textured_object.h"

// The television's remote, lying on the glass table. It keeps no state but
// its texture set: a click on it acts on the television only.
class RemoteControl : public TexturedObject {
public:
    int textureSet; // 0 day (slots 0..2), 3 night (slots 3..5)

    // Names and loads the six JPEG textures and selects the day set.
    void load();
    // The flat box in its own frame: x 0..0.07, y 0..0.01, z 0..-0.2.
    void draw();
};

extern RemoteControl remoteControl;
