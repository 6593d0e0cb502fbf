#pragma once
// Test support for fixed meshes: floats, corners and triangles compared bit
// for bit, the six-digit value format, corners welded by bit equality,
// directed edge uses, the loops of free edges, signed volume, point-in-mesh by
// ray casting, a feedback polygon against its triangle, the call stream of a
// mesh routine, and the set-up of a picture of a fish mesh
// (tests/support/picture.h reads it back).

#include "meshes/mesh_model.h"
#include "tests/support/box.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Floats by their bits: -0 and +0 differ, as a mirror seam must show.
bool sameBits(float a, float b);

// Corners by the bits of every field (texture coordinate and position).
bool sameCorner(const MeshCorner& a, const MeshCorner& b);
bool sameCorner(const MeshPoint& a, const MeshPoint& b);

// Triangles corner for corner, in their order (not as a cycle), by bits.
bool sameTriangle(const MeshTriangle& a, const MeshTriangle& b);
bool sameTriangle(const PlainTriangle& a, const PlainTriangle& b);

// The float that printf's %.6g of v reads back as (strtof): the value format
// of the mesh tables. Worked out here rather than by the program's own
// rounding, so that a fault there shows against it. Both take the process's
// one locale, so the text never leaves this function: a decimal comma is
// written and read alike, and the float is the same under every locale.
float sixDigitFloat(double v);

// A position by the bits of its three floats: equal keys are bit-equal points
// (so -0 and +0 differ, as a mirror seam must show).
using PointKey = std::array<std::uint32_t, 3>;
PointKey pointKey(float x, float y, float z);

// Triangles as corner positions, whatever the table's corner type.
using Triangle3 = std::array<std::array<float, 3>, 3>;
std::vector<Triangle3> trianglesOf(const MeshTable& table);
std::vector<Triangle3> trianglesOf(const PlainMeshTable& table);

// The box the corner positions of triangles first to last (counted from 1;
// all by default) span.
Box boxOf(const MeshTable& table, std::size_t first = 1, std::size_t last = ~std::size_t{0});
Box boxOf(const PlainMeshTable& table);

// The least and greatest texture coordinates of the corners: s least,
// s greatest, t least, t greatest.
std::array<float, 4> textureRangeOf(const MeshTable& table);

// Every triangle's corners as indices into one list of distinct positions.
struct WeldedMesh {
    std::vector<PointKey> positions;           // distinct, in first-use order
    std::vector<std::array<int, 3>> triangles; // indices into positions
};
WeldedMesh weld(const std::vector<Triangle3>& triangles);

// How often each directed edge (from, to) is run by a triangle's corner cycle.
using EdgeUses = std::map<std::pair<int, int>, int>;
EdgeUses directedEdgeUses(const WeldedMesh& mesh);

// Undirected edges with their total use: the count of distinct edges and of
// each use number (1: free edge, 2: manifold, ...).
std::map<std::pair<int, int>, int> undirectedEdgeUses(const WeldedMesh& mesh);

// The free edges (used once, undirected) joined into closed loops, each as
// its vertex indices in order. Free edges that do not close into loops (or
// meet at a vertex with more than two free edges) are returned in `broken`.
struct FreeLoops {
    std::vector<std::vector<int>> loops;
    int broken = 0;
};
FreeLoops freeEdgeLoops(const WeldedMesh& mesh);

// Edges run twice the same way (a winding fault where two triangles meet).
int sameWayEdges(const WeldedMesh& mesh);

// Connected pieces (triangles joined through shared corners).
int connectedPieces(const WeldedMesh& mesh);

// Signed volume enclosed (positive when wound counter-clockwise seen from
// outside), in the positions' units cubed; meaningful for closed surfaces.
double signedVolume(const std::vector<Triangle3>& triangles);

// Whether p lies inside the closed surface: the parity of crossings of a ray
// from p along a slightly skewed direction (no grazing of edges).
bool insideMesh(const std::vector<Triangle3>& triangles, const std::array<double, 3>& p);

struct FeedbackPolygon;

// Whether a polygon read back in feedback mode under setOrthoView is the
// table's triangle: three corners, each within `tolerance` (object units) of
// its corner's position and with its texture coordinate exact, compared as a
// cycle, since feedback may start a polygon at any of its corners.
bool feedbackShowsTriangle(const FeedbackPolygon& polygon, const MeshTriangle& triangle, float tolerance);
// The same for an untextured triangle: positions only.
bool feedbackShowsTriangle(const FeedbackPolygon& polygon, const PlainTriangle& triangle, float tolerance);

// One drawing routine of a fixed mesh and what its call stream must show.
struct MeshStream {
    std::function<void()> draw;
    // An orthographic box (x, y, z: least, greatest) that holds the whole
    // mesh, so that nothing is clipped.
    std::array<float, 6> view;
    // How far a position read back through feedback may lie from the
    // table's (model units). Window coordinates keep about seven digits of
    // the view's width, so the error grows with the view: a fish in a view
    // half a unit across comes back within 3e-8, the monitor in one 40 units
    // across within 4e-6. Each family's row names its own.
    float tolerance;
    // The colour the routine sets before its first triangle; none: it sets
    // no colour and every corner keeps the caller's.
    std::optional<std::array<float, 4>> colour;
};

// The caller's state before the routine runs: a colour and a texture
// coordinate that no mesh routine sets, so that a routine that leaves them
// alone shows it.
constexpr std::array<float, 4> callersColour{0.25f, 0.5f, 0.75f, 0.5f};
constexpr std::array<float, 2> callersTexCoord{9, 9};

// The call stream of stream.draw, which sends `table`. Draws it twice in
// feedback mode under stream.view, with face culling off, texture 7 bound
// and the caller's colour and texture coordinate current, then once in
// render mode, and expects: one polygon of three corners per triangle, in the
// table's order, each showing its triangle (feedbackShowsTriangle within
// stream.tolerance); the second stream the same as the first in every field;
// every corner in stream.colour or else the caller's colour (and, for an
// untextured table, the caller's texture coordinate); afterwards the same
// colour current and the last corner's texture coordinate (an untextured
// table: the caller's); the texture binding, the model-view matrix and face
// culling as they were; no GL error.
void expectMeshStream(const MeshStream& stream, const MeshTable& table);
void expectMeshStream(const MeshStream& stream, const PlainMeshTable& table);

// For pictures of a fish mesh: reads a species texture of the generated data
// set (a path below it, "Tekstury/HumpBaT.bmp") and binds it as the fish are
// drawn with it, repeating and in decal mode, with texturing and the depth
// test on and culling off. Returns the texture's name, 0 when the file could
// not be read; the caller deletes it.
unsigned bindFishTextureForPictures(const char* dataFile);

// Clears the frame to `clear` (red, green, blue) and sets the orthographic
// view left..right by bottom..top (depth -1..1), with the model-view matrix
// reset for the caller's turns.
void startOrthographicPicture(const std::array<float, 3>& clear, double left, double right, double bottom,
                              double top);
