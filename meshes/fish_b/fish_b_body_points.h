#pragma once
// The authored points of the species B body, written by varno-fish-b-body-fit into
// fish_b_body_points.cpp: the head rings 1..15 and the trunk's coarse grid.

#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_body_figures.h"

#include <array>

namespace fishb {

// Rings 1..15 one after the other, each from its back point down.
constexpr int headRingPointCount = [] {
    int n = 0;
    for (int r = 1; r < firstTrunkRing; ++r)
        n += ringFigures[static_cast<std::size_t>(r)].points;
    return n;
}();
extern const std::array<MeshPoint, headRingPointCount> headRingPoints;

// The even points of rings 16, 18, ..., 62.
extern const std::array<std::array<MeshPoint, coarsePoints>, coarseRings> trunkCoarseGrid;

} // namespace fishb
