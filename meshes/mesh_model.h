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

// The float that `value` reads back as once written with `digits` significant
// digits (printf's %.*g, read back by strtof), with a decimal point whatever
// the locale: GTK takes the user's locale, which may write a decimal comma, and
// the meshes are the same under every locale.
float floatOfDigits(double value, int digits);

// A value as the fixed meshes store it: the single-precision float nearest
// to the value written with six significant digits (floatOfDigits). Zero
// comes out as +0, whatever its sign, and so does a value below 1e-9 in size:
// such a value is a cancellation's leftover where construction gives zero.
float sixDigits(double value);

// Replays a table in immediate mode: every triangle as a polygon of its own,
// each corner's texture coordinate before its position. Sets no colour.
void drawMeshTriangles(const MeshTable& table);

// The colour once, then drawMeshTriangles.
void drawMeshTable(const MeshTable& table, float red, float green, float blue);

// Replays an untextured table: every triangle as a polygon of its own, its
// corners as positions alone. Sets no colour and no other state.
void drawPlainMeshTable(const PlainMeshTable& table);
