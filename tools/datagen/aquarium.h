// The aquarium's pictures: the two fish skins (texture atlases laid out for
// the fish meshes), the fish illustration, water, reef and gravel.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

Image fishSkinA(int w, int h);
Image fishSkinB(int w, int h);
Image fishPicture(int w, int h);
// Water drawn additively over the tank; `surface` the brighter of the two.
Image water(int w, int h, bool surface);
Image reef(int w, int h);
Image gravel(int w, int h);

} // namespace datagen
