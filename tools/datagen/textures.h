// The pictures of the data set, painted by file stem ("1trawa", "3dab_lewa",
// "HumpBaT"). Night twins (stems beginning with 3 whose day twin begins with
// 1) are painted as their day picture made darker and bluer.
#pragma once

#include "tools/datagen/image.h"

#include <string_view>
#include <vector>

namespace datagen {

// An empty image (width 0) for a stem that has no picture.
Image paintTexture(std::string_view stem, int width, int height);

// The soft round particle: white, its alpha falling to 0 at the rim.
void paintParticle(Image& img, std::vector<float>& alpha);

} // namespace datagen
