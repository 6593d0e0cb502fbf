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

// A corner of an untextured mesh: position only (model units).
struct MeshPoint {
    float x, y, z;
};

struct PlainTriangle {
    MeshPoint corners[3];
};

using PlainMeshTable = std::vector<PlainTriangle>;

// Replays a table in immediate mode: every triangle as a polygon of its own,
// each corner's texture coordinate before its position. Sets no colour.
void drawMeshTriangles(const MeshTable& table);

// The colour once, then drawMeshTriangles.
void drawMeshTable(const MeshTable& table, float red, float green, float blue);

// Replays an untextured table: every triangle as a polygon of its own, its
// corners as positions alone. Sets no colour and no other state.
void drawPlainMeshTable(const PlainMeshTable& table);
