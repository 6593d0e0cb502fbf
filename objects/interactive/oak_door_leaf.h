#pragma once
// The door leaf of the oak furniture, 0.564 wide, 1 high and 0.02 thick with
// its front at z 0, hinged along one of its ends by the piece that draws it.
// The small oak cabinet and the oak bookcase hang the same leaf.

#include "objects/face.h"

inline constexpr Face oakDoorFront = {Side::posZ, 0.0f, 0.564f, 0.0f, 1.0f, 0.0f, 0.0f, Side::posX, Side::posY};
inline constexpr Face oakDoorRest[] = {
    {Side::negZ, 0.0f, 0.564f, 0.0f, 1.0f, -0.02f, -0.02f, Side::posX, Side::posY},  // back
    {Side::posY, 0.0f, 0.564f, 1.0f, 1.0f, -0.02f, 0.0f, Side::posX, Side::negZ},   // top
    {Side::negY, 0.0f, 0.564f, 0.0f, 0.0f, -0.02f, 0.0f, Side::posX, Side::negZ},  // bottom
    {Side::posX, 0.564f, 0.564f, 0.0f, 1.0f, -0.02f, 0.0f, Side::negZ, Side::posY},   // end x = 0.564
    {Side::negX, 0.0f, 0.0f, 0.0f, 1.0f, -0.02f, 0.0f, Side::negZ, Side::posY},    // end x = 0
};

// The leaf with its front picture and oak on every other face.
inline void drawOakDoorLeaf(GLuint frontTexture, GLuint oakTexture)
{
    drawFrontedBox(frontTexture, oakDoorFront, oakTexture, oakDoorRest, CornerOrder::planeAxes);
}
