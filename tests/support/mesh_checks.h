#pragma once
// Test support for fixed meshes: corners welded by bit equality, directed
// edge uses, the loops of free edges, signed volume, point-in-mesh by ray
// casting, a feedback polygon against its triangle, and the set-up of a
// picture of a fish mesh (tests/support/picture.h reads it back).

#include "meshes/mesh_model.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A position by the bits of its three floats: equal keys are bit-equal points
// (so -0 and +0 differ, as a mirror seam must show).
using PointKey = std::array<std::uint32_t, 3>;
PointKey pointKey(float x, float y, float z);

// Triangles as corner positions, whatever the table's corner type.
using Triangle3 = std::array<std::array<float, 3>, 3>;
std::vector<Triangle3> trianglesOf(const MeshTable& table);
std::vector<Triangle3> trianglesOf(const PlainMeshTable& table);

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
