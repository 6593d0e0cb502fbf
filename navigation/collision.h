// Fixed axis-aligned boxes that keep the walker's eye out of the walls and the
// large furniture. The test looks at x and z only; heights matter only to the
// wire-frame view.
#pragma once

#include "navigation/vector3.h"

struct CollisionBox {
    Vector3 maximum;
    Vector3 minimum;
};

constexpr int collisionBoxCount = 20;

// 17 of the 20 are filled by initCollisionBoxes; 17..19 stay all zero.
extern CollisionBox collisionBoxes[collisionBoxCount];

// Stores the box at index (ignored outside 0..19): minimum as given, maximum
// = minimum + size, summed in 32-bit floats.
void setCollisionBox(int index, float x, float y, float z, float width, float height, float depth);
void initCollisionBoxes();
// Inclusive in x and z; y is ignored.
bool pointInBox(int index, Vector3 point);
// True when the point lies in any of boxes 0..n-1 (n is clamped to 0..20).
bool collides(int n, Vector3 point);
// True when the step from `from` to `to` enters one of boxes 0..n-1 that
// `from` does not lie in: its end lies in such a box, or the segment between
// them crosses one on the way, however long the step. Like the point test it
// looks at x and z only, with inclusive bounds. Boxes the walker already
// stands in are passed over, so he can always step out of one.
bool stepCollides(int n, Vector3 from, Vector3 to);
// Every box as a blue wire frame in world coordinates; leaves the colour blue
// and the texturing state as it found it.
void drawCollisionBoxes();
