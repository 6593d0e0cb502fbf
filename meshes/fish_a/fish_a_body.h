#pragma once

#include "meshes/mesh_model.h"

#include <array>
#include <span>

// The body of fish species A behind drawFishABodyMesh: the constant list of
// 4284 triangles, built once on first use from the authored vertex table.
const MeshTable& fishABodyTable();

// The authored vertices of the +z half, one record (s, t, x, y, z) each, in
// this order: the ring grid, 65 rings of 17 points from the nose to the tail
// end, point 0 on the back; the second copies along the mouth cut (the lower
// jaw's) and along the cut of the opening under the head (the rear side's);
// the nine free-edge vertices of the head-opening band; the 36 vertices of
// the mouth lining. Slit lips are held at z = 0 here; the builder lifts them.
std::span<const MeshCorner> fishABodyVertices();

namespace fish_a_body {

constexpr int ringCount = 65;
constexpr int pointCount = 17;
constexpr int gridVertexCount = ringCount * pointCount;
constexpr int mouthCopyCount = 10;
constexpr int headCopyCount = 14;
constexpr int bandEdgeCount = 9;
constexpr int liningCount = 36;

constexpr int gridIndex(int ring, int point) { return ring * pointCount + point; }
constexpr int mouthCopyIndex(int i) { return gridVertexCount + i; }
constexpr int headCopyIndex(int i) { return gridVertexCount + mouthCopyCount + i; }
constexpr int bandEdgeIndex(int i) { return gridVertexCount + mouthCopyCount + headCopyCount + i; }
constexpr int liningIndex(int i) { return gridVertexCount + mouthCopyCount + headCopyCount + bandEdgeCount + i; }
constexpr int vertexCount = liningIndex(liningCount);

struct GridPosition {
    int ring, point;
};

// The mouth cut: every position but the last (the corner of the mouth) has a
// lower-jaw copy.
constexpr std::array<GridPosition, 11> mouthPath{{{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {4, 9}, {4, 10},
                                                  {5, 10}, {6, 10}, {6, 11}, {6, 12}}};
// The cut of the opening under the head, from the chin to 20:8; every
// position but the last has a rear copy.
constexpr std::array<GridPosition, 15> headPath{{{6, 16}, {7, 15}, {8, 14}, {9, 14}, {10, 14}, {11, 14}, {12, 14},
                                                 {13, 13}, {14, 12}, {15, 11}, {16, 10}, {17, 10}, {18, 10},
                                                 {19, 9}, {20, 8}}};

// The slit lips: point 0 of rings 24 to 53, point 16 of rings 41 to 49.
constexpr int dorsalSlitFirst = 24, dorsalSlitLast = 53;
constexpr int ventralSlitFirst = 41, ventralSlitLast = 49;
constexpr float lipZ = 1e-7f;

constexpr int halfTriangles = 2142;
constexpr int gridTriangles = 2048;
constexpr int bandFirst = 2048;
constexpr int liningFirst = 2070;

} // namespace fish_a_body
