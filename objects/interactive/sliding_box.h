#pragma once
// The open-topped box with a front panel that drawers and the dishwasher front
// slide in and out. Modelled with its front facing +z: the panel spans x 0..0.6,
// y 0..0.14, z 0..0.03; the box behind it x 0.03..0.57, z -0.5..0. No face is
// drawn for the underside, the panel's bottom edge or the walls' bottom and
// front ends.

#include "objects/interactive/axis_face.h"

namespace slidingBox {

constexpr AxisFace panelFaces[] = {
    {{0, 0, 0.03f}, {0.6f, 0.14f, 0.03f}, towardPlusZ, towardPlusX, towardPlusY},  // front
    {{0, 0, 0}, {0.6f, 0.14f, 0}, towardMinusZ, towardPlusX, towardPlusY},         // back
};

constexpr AxisFace edgeAndWallFaces[] = {
    {{0, 0.14f, 0}, {0.6f, 0.14f, 0.03f}, towardPlusY, towardPlusX, towardPlusZ},         // panel top edge
    {{0, 0, 0}, {0, 0.14f, 0.03f}, towardMinusX, towardMinusY, towardPlusZ},              // panel left end
    {{0.6f, 0, 0}, {0.6f, 0.14f, 0.03f}, towardPlusX, towardMinusY, towardPlusZ},         // panel right end
    {{0.57f, 0, -0.5f}, {0.57f, 0.14f, 0}, towardPlusX, towardMinusY, towardPlusZ},       // right wall, outside
    {{0.03f, 0, -0.5f}, {0.57f, 0.14f, -0.5f}, towardMinusZ, towardMinusY, towardMinusX}, // back wall, outside
    {{0.03f, 0, -0.5f}, {0.03f, 0.14f, 0}, towardMinusX, towardPlusZ, towardMinusY},      // left wall, outside
    {{0.54f, 0, -0.5f}, {0.54f, 0.14f, 0}, towardMinusX, towardMinusY, towardPlusZ},      // right wall, inside
    {{0.07f, 0, -0.5f}, {0.54f, 0.14f, -0.5f}, towardPlusZ, towardMinusY, towardMinusX},  // back wall, inside
    {{0.07f, 0, -0.5f}, {0.07f, 0.14f, 0}, towardPlusX, towardPlusZ, towardMinusY},       // left wall, inside
};

constexpr AxisFace bottomAndTopFaces[] = {
    {{0.07f, 0, -0.5f}, {0.54f, 0, 0}, towardPlusY, towardMinusX, towardPlusZ},              // bottom
    {{0.54f, 0.14f, -0.5f}, {0.57f, 0.14f, 0}, towardPlusY, towardPlusX, towardMinusZ},      // right wall top
    {{0.07f, 0.14f, -0.5f}, {0.54f, 0.14f, -0.47f}, towardPlusY, towardPlusZ, towardMinusX}, // back wall top
    {{0.03f, 0.14f, -0.5f}, {0.07f, 0.14f, 0}, towardPlusY, towardPlusZ, towardPlusX},       // left wall top
};

} // namespace slidingBox
