#pragma once
// The body of fish species B: a swept surface of 63 bands from the snout to
// the tail end with mouth and gill slits, a tail-end cap, a gill lining and a
// mouth lining (the half list, z >= 0), followed by its z-mirror. Built once
// on first use from the fixed figures (fish_b_body_figures.h) and the authored
// points (fish_b_body_points.cpp); drawFishBBodyMesh replays the table.

#include "meshes/mesh_geometry.h"

#include <array>
#include <vector>

// The whole body, both halves, in drawing order.
const MeshTable& fishBBodyTable();

// The rows of points the body is made of, as the table uses them: rings 0..63
// of the swept body and ring 64, the tail-end profile line; each ring from its
// back point down to its belly point. The front forms stand in for rings 4, 6
// and 14 as the front edges of bands 5, 7 and 15.
struct FishBBodyRings {
    std::vector<std::vector<MeshPoint>> rings;
    std::vector<MeshPoint> ring4FrontForm, ring6FrontForm, ring14FrontForm;
};
const FishBBodyRings& fishBBodyRings();

namespace fishb {

using Ring3 = std::vector<Vec3>;

// The trunk's coarse grid: the even points 0, 2, ..., 16 of the even rings
// 16, 18, ..., 62.
constexpr int coarseRings = 24;
constexpr int coarsePoints = 9;
using CoarseGrid = std::array<std::array<Vec3, coarsePoints>, coarseRings>;

// One step of four-point subdivision of the coarse grid, with ring 14's front
// form standing in before ring 16 and the tail-end profile line as ring 64
// after ring 63: rings 16..63 in that order, 17 points each, unrounded. Each
// ring closes around both halves (past the back or belly point, the point
// mirrored across it), and past the tail end ring 64 + i is ring 64 - i
// mirrored.
std::vector<Ring3> refineTrunk(const CoarseGrid& coarse, const Ring3& ring14FrontForm, const Ring3& tailLine);

} // namespace fishb
