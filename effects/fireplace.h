#pragma once

#include "effects/particle_system.h"
#include "textures/textured_object.h"

// The brick fireplace of the living room: base blocks with a niche for logs,
// hearth slab, firebox with a black-lined opening, sandstone mantel, marble
// chimney hood, three particle fires and ten logs. At night the hearth top
// flickers through three glowing pictures, one step per drawn frame.
class Fireplace : public TexturedObject {
public:
    static constexpr int nightTextureSet = 8;
    static constexpr int textureCount = 18;

    int textureSet;
    int glowFrame;
    ParticleSystem fire1; // middle
    ParticleSystem fire2; // right
    ParticleSystem fire3; // left

    void load();
    void draw(float frameTime);

    void setupFire();
    void drawBody();
    void drawFirebox();
    void drawMantel();
    void drawFire(float frameTime);
    void drawLog();

private:
    void bindSlot(int offset);
};

extern Fireplace fireplace;
