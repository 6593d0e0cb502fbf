#pragma once
// The authored points of the species B body, written by varno-fishb-fit into
// fish_b_body_points.cpp: the head rings 1..15 and the trunk's coarse grid.

#include "meshes/fish_b_body.h"

#include <array>

namespace fishb {

// Rings 1..15 one after the other, each from its back point down.
constexpr int headRingPointCount = 4 * 18 + 2 * 17 + 8 * 18 + 17;
extern const std::array<MeshPoint, headRingPointCount> headRingPoints;

// The even points of rings 16, 18, ..., 62.
extern const std::array<std::array<MeshPoint, coarsePoints>, coarseRings> trunkCoarseGrid;

} // namespace fishb
