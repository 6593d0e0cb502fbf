// The sky box's pictures. One panorama around the horizon: front, left, back
// and right follow each other in that order as the viewer turns, so face i
// covers azimuth [i, i + 1) quarters and neighbouring faces share their edge
// columns.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

// face: 0 front, 1 left, 2 back, 3 right.
Image skySide(int w, int h, int face, bool isNight);
Image skyUp(int w, int h, bool isNight);
// The ground under the sky box: grass.
Image skyDown(int w, int h, bool isNight);

} // namespace datagen
