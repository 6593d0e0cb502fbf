#pragma once
// The fin points of fish species B that no figure fixes, authored by
// varno-fishb-fins-fit (tools/fishb-fins-fit) into fish_b_fins_points.cpp.

#include "meshes/mesh_model.h"

#include <array>

namespace fishBFins {

struct FinXY {
    float x, y;
};

// Points 1 and 2 of rays 1 to 7 of the rear dorsal fin, ray by ray.
extern const std::array<FinXY, 14> rearDorsalInnerPoints;
// Points 1 to 3 of rays 1 to 10 of the +z pectoral fin's front sheet.
extern const std::array<MeshPoint, 30> pectoralInnerPoints;
// Points 1 to 3 of rays 1 to 5 of the +z pelvic fin's front sheet.
extern const std::array<MeshPoint, 15> pelvicInnerPoints;
// Every point of one layer of the anal and tail fins in the plane: G(r, j)
// column line by column line, root first, then M(0) to M(5C).
extern const std::array<FinXY, 158> analLayerPoints;
extern const std::array<FinXY, 221> tailLayerPoints;

} // namespace fishBFins
