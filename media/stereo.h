#pragma once

#include "textures/textured_object.h"

// The stereo on the small oak cabinet: two loudspeakers and a middle unit. A
// left click plays the next of its four tracks, a right click stops whatever
// the sound channel plays.
class Stereo : public TexturedObject {
public:
    static constexpr int trackCount = 4;
    // The slot of the quad hidden inside the middle unit, by day and by
    // night; the loader leaves it bound. While it holds a texture, that quad
    // shows the television's video texture in its place (see draw).
    static constexpr int innerQuadSlot = 11;

    int track;      // the track last started: 0 none yet, 1..4
    int textureSet; // 0 day (slots 0..5), 6 night (slots 6..11)

    // Names and loads the twelve JPEG textures, selects the day set and
    // starts the track sequence over. A sound that plays goes on.
    void load();
    // The twelve quads in the stereo's own frame (x 0..0.938, y 0..0.4,
    // z 0..-0.3); leaves the inner quad's texture bound.
    void draw();
    // For track 1..4: stops the channel, then plays that track once. Any
    // other track does nothing at all.
    void play();
    // Stops whatever the sound channel plays; the track number stays.
    void stop();
};

extern Stereo stereo;
