#pragma once
// The door leaf of the oak furniture, 0.564 wide, 1 high and 0.02 thick with
// its front at z 0, hinged along one of its ends by the piece that draws it.
// The small oak cabinet and the oak bookcase hang the same leaf.

#include "objects/interactive/box_faces.h"

inline constexpr BoxFace oakDoorFront = {Facing::PlusZ, 0.0f, 0.0f, 0.564f, 0.0f, 1.0f};
inline constexpr BoxFace oakDoorRest[] = {
    {Facing::MinusZ, -0.02f, 0.0f, 0.564f, 0.0f, 1.0f},  // back
    {Facing::PlusY, 1.0f, 0.0f, 0.564f, -0.02f, 0.0f},   // top
    {Facing::MinusY, 0.0f, 0.0f, 0.564f, -0.02f, 0.0f},  // bottom
    {Facing::PlusX, 0.564f, 0.0f, 1.0f, -0.02f, 0.0f},   // end x = 0.564
    {Facing::MinusX, 0.0f, 0.0f, 1.0f, -0.02f, 0.0f},    // end x = 0
};

// The leaf with its front picture and oak on every other face.
inline void drawOakDoorLeaf(GLuint frontTexture, GLuint oakTexture)
{
    drawFrontedBox(frontTexture, oakDoorFront, oakTexture, oakDoorRest);
}
