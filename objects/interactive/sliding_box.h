#pragma once
// The open-topped box with a front panel that drawers and the dishwasher front
// slide in and out. Modelled with its front facing +z: the panel spans x 0..0.6,
// y 0..0.14, z 0..0.03; the box behind it x 0.03..0.57, z -0.5..0. No face is
// drawn for the underside, the panel's bottom edge or the walls' bottom and
// front ends.

#include "objects/face.h"

namespace slidingBox {

constexpr Face panelFaces[] = {
    {Side::posZ, 0, 0.6f, 0, 0.14f, 0.03f, 0.03f, Side::posX, Side::posY},  // front
    {Side::negZ, 0, 0.6f, 0, 0.14f, 0, 0, Side::posX, Side::posY},         // back
};

constexpr Face edgeAndWallFaces[] = {
    {Side::posY, 0, 0.6f, 0.14f, 0.14f, 0, 0.03f, Side::posX, Side::posZ},         // panel top edge
    {Side::negX, 0, 0, 0, 0.14f, 0, 0.03f, Side::negY, Side::posZ},              // panel left end
    {Side::posX, 0.6f, 0.6f, 0, 0.14f, 0, 0.03f, Side::negY, Side::posZ},         // panel right end
    {Side::posX, 0.57f, 0.57f, 0, 0.14f, -0.5f, 0, Side::negY, Side::posZ},       // right wall, outside
    {Side::negZ, 0.03f, 0.57f, 0, 0.14f, -0.5f, -0.5f, Side::negY, Side::negX}, // back wall, outside
    {Side::negX, 0.03f, 0.03f, 0, 0.14f, -0.5f, 0, Side::posZ, Side::negY},      // left wall, outside
    {Side::negX, 0.54f, 0.54f, 0, 0.14f, -0.5f, 0, Side::negY, Side::posZ},      // right wall, inside
    {Side::posZ, 0.07f, 0.54f, 0, 0.14f, -0.5f, -0.5f, Side::negY, Side::negX},  // back wall, inside
    {Side::posX, 0.07f, 0.07f, 0, 0.14f, -0.5f, 0, Side::posZ, Side::negY},       // left wall, inside
};

constexpr Face bottomAndTopFaces[] = {
    {Side::posY, 0.07f, 0.54f, 0, 0, -0.5f, 0, Side::negX, Side::posZ},              // bottom
    {Side::posY, 0.54f, 0.57f, 0.14f, 0.14f, -0.5f, 0, Side::posX, Side::negZ},      // right wall top
    {Side::posY, 0.07f, 0.54f, 0.14f, 0.14f, -0.5f, -0.47f, Side::posZ, Side::negX}, // back wall top
    {Side::posY, 0.03f, 0.07f, 0.14f, 0.14f, -0.5f, 0, Side::posZ, Side::posX},       // left wall top
};

} // namespace slidingBox
