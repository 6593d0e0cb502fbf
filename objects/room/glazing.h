#pragma once
// What the window frames and the glazed door share: the same painted wood and
// the same glass, by day and by night, and a frame drawn before its pane.

#include "objects/face.h"
#include "textures/textured_object.h"

#include <span>

namespace glazing {

// BMP slots 0 the wood, 1 the glass; 2 and 3 their night twins.
inline constexpr const char* textureNames[] = {
    "Tekstury\\1drzwiczki_tyl.bmp",
    "Tekstury\\13.bmp",
    "Tekstury\\3drzwiczki_tyl.bmp",
    "Tekstury\\33.bmp",
};

// The frame under slot textureSet, then the pane under the slot after it,
// blended with whatever blend function the draws before it left. Leaves
// blending off and the glass bound.
inline void draw(const TexturedObject& object, int textureSet, std::span<const Face> frame, const Face& pane)
{
    drawFrameAndPane(object.bmpTextures[textureSet], {frame}, object.bmpTextures[textureSet + 1], {{&pane, 1}},
                     Pane::blended);
}

} // namespace glazing
