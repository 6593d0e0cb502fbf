#pragma once
// Reads back what a draw sends, as triangles in world coordinates: feedback
// mode under an orthographic view of a box that holds the object, with face
// culling off so that every face comes back whatever its side. The GL
// pipeline hands quads and fans back split into triangles, each keeping the
// winding it was drawn with.

#include "objects/face.h"
#include "tests/support/box.h"

#include <functional>
#include <vector>

struct WorldVertex {
    float x, y, z;
    float s, t;
};

struct WorldTriangle {
    WorldVertex v[3];
};

// A box in world coordinates.
using WorldBox = Box;

// Needs a current context (GlTest). Leaves face culling as it found it.
std::vector<WorldTriangle> captureWorld(const std::function<void()>& draw, const WorldBox& box);

// The unit normal of the side from which the triangle's corners run
// counter-clockwise.
void triangleNormal(const WorldTriangle& tri, float n[3]);

// The triangles that have an area (a degenerate quad gives two without).
std::vector<WorldTriangle> withArea(const std::vector<WorldTriangle>& tris);

// True when the triangle's normal lies within about 1 degree of the side.
bool facesSide(const WorldTriangle& tri, Side side);

// True when the triangle's normal lies within about 1 degree of the
// direction (dx, dy, dz), which need not be of unit length.
bool facesDirection(const WorldTriangle& tri, float dx, float dy, float dz);

// Finds a corner at (x, y, z) within 1e-4 among the triangles first to
// first + count - 1 and returns it; null when there is none.
const WorldVertex* findCorner(const std::vector<WorldTriangle>& tris, std::size_t first, std::size_t count,
                              float x, float y, float z);

// A corner among some of the triangles and the texture coordinate it carries.
struct CornerTexture {
    std::size_t first, count; // the triangles first to first + count - 1
    float x, y, z;            // the corner, found within 1e-4 (findCorner)
    float s, t;               // its texture coordinate
};

// Expects the row's corner among its triangles, with s and t each equal to
// the row's within four units in the last place (as EXPECT_FLOAT_EQ).
void expectCornerTexture(const std::vector<WorldTriangle>& tris, const CornerTexture& row);

// The bounding box of a list of triangles.
WorldBox extentOf(const std::vector<WorldTriangle>& tris, std::size_t first = 0,
                  std::size_t count = static_cast<std::size_t>(-1));
