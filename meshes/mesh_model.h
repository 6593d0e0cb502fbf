#pragma once

#include <vector>

// One corner of a mesh triangle: texture coordinate, then position (model units).
struct MeshCorner {
    float s, t;
    float x, y, z;
};

struct MeshTriangle {
    MeshCorner corners[3];
};

using MeshTable = std::vector<MeshTriangle>;

// Replays a table in immediate mode: the colour once, then every triangle as a
// polygon of its own, each corner's texture coordinate before its position.
void drawMeshTable(const MeshTable& table, float red, float green, float blue);
