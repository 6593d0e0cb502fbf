#include "meshes/spare_table/spare_table_model.h"

#include <array>
#include <span>

// The four rails: boxes on a grid of 4 stations along the rail (L), 3 up
// (H) and 2 across (W), all drawn by one pattern of 36 triangles. The sides
// leave out the two inner points of the middle height, so each side is two
// fans; the bottom, the ends and the top are one walk around the rail's
// outline, joined across the thickness.

namespace {

struct GridPoint {
    int i, j, k; // L, H and W station
};

struct RailCorner {
    GridPoint at;
    float s, t;
};

using RailTriangle = std::array<RailCorner, 3>;

// Thirds and halves as the texture takes them: the six-decimal values, not
// the floats nearest to a third and two thirds.
constexpr std::array<float, 4> thirds{0.0f, 0.333333f, 0.666667f, 1.0f};
constexpr std::array<float, 3> halves{0.0f, 0.5f, 1.0f};

// The W0 side by its (L, H) points: a fan about (0, 1) over the first
// segment and one about (3, 1) over the other two.
constexpr std::array<std::array<std::array<int, 2>, 3>, 8> sideFans{{
    {{{0, 0}, {0, 1}, {1, 0}}},
    {{{1, 0}, {3, 1}, {2, 0}}},
    {{{2, 0}, {3, 1}, {3, 0}}},
    {{{3, 1}, {2, 2}, {3, 2}}},
    {{{2, 2}, {3, 1}, {1, 2}}},
    {{{1, 2}, {0, 1}, {0, 2}}},
    {{{0, 1}, {1, 2}, {1, 0}}},
    {{{1, 0}, {1, 2}, {3, 1}}},
}};

std::array<RailTriangle, 36> buildPattern()
{
    std::array<RailTriangle, 36> out{};
    int n = 0;
    auto sidePoint = [](std::array<int, 2> p, int k) { return RailCorner{{p[0], p[1], k}, thirds[p[0]], halves[p[1]]}; };
    for (const auto& f : sideFans)
        out[n++] = {sidePoint(f[0], 0), sidePoint(f[1], 0), sidePoint(f[2], 0)};
    // The far side runs the same triangles the other way round.
    for (const auto& f : sideFans)
        out[n++] = {sidePoint(f[0], 1), sidePoint(f[2], 1), sidePoint(f[1], 1)};
    // The walk around the (L, H) outline: the bottom forward, the L3 end up,
    // the top back and the L0 end down; s starts again on each face.
    const std::array<std::array<int, 2>, 4> bottom{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    const std::array<std::array<int, 2>, 3> farEnd{{{3, 0}, {3, 1}, {3, 2}}};
    const std::array<std::array<int, 2>, 4> top{{{3, 2}, {2, 2}, {1, 2}, {0, 2}}};
    const std::array<std::array<int, 2>, 3> nearEnd{{{0, 2}, {0, 1}, {0, 0}}};
    auto face = [&](std::span<const std::array<int, 2>> walk) {
        const int segments = int(walk.size()) - 1;
        auto corner = [&](int m, int k) {
            return RailCorner{{walk[m][0], walk[m][1], k}, segments == 3 ? thirds[m] : halves[m], float(k)};
        };
        for (int m = 0; m < segments; ++m)
            out[n++] = {corner(m, 0), corner(m + 1, 0), corner(m + 1, 1)};
        for (int m = segments - 1; m >= 0; --m)
            out[n++] = {corner(m + 1, 1), corner(m, 1), corner(m, 0)};
    };
    face(bottom);
    face(farEnd);
    face(top);
    face(nearEnd);
    return out;
}

// A rail's stations. Rails 1 and 2 run along x and are thick in z; rails 3
// and 4 run along z and are thick in -x (their W0 is the larger x), the same
// frame turned a quarter about y, so one pattern faces outward on all four.
struct Stations {
    bool alongZ;
    std::array<float, 4> l;
    std::array<float, 2> w;
};

constexpr std::array<float, 3> heights{-4.90878f, -3.70123f, -2.49368f};

// Each rail has its own row: no one offset reproduces them from another.
constexpr std::array<Stations, 4> rails{{
    {false, {6.1897f, 8.75574f, 11.3218f, 13.8878f}, {0.451831f, 1.36998f}},
    {false, {6.1897f, 8.75574f, 11.3218f, 13.8878f}, {-4.37836f, -3.46021f}},
    {true, {-4.7393f, -2.50796f, -0.276621f, 1.95472f}, {15.3973f, 14.4791f}},
    {true, {-4.89024f, -2.6589f, -0.427564f, 1.80377f}, {5.435f, 4.51684f}},
}};

MeshTable buildRail(const Stations& rail)
{
    static const std::array<RailTriangle, 36> pattern = buildPattern();
    MeshTable table;
    table.reserve(pattern.size());
    for (const RailTriangle& triangle : pattern) {
        MeshTriangle out;
        for (int c = 0; c < 3; ++c) {
            const RailCorner& corner = triangle[c];
            const float l = rail.l[corner.at.i], h = heights[corner.at.j], w = rail.w[corner.at.k];
            out.corners[c] = rail.alongZ ? MeshCorner{corner.s, corner.t, w, h, l} : MeshCorner{corner.s, corner.t, l, h, w};
        }
        table.push_back(out);
    }
    return table;
}

const std::array<MeshTable, 4>& railTables()
{
    static const std::array<MeshTable, 4> tables{buildRail(rails[0]), buildRail(rails[1]), buildRail(rails[2]), buildRail(rails[3])};
    return tables;
}

} // namespace

const MeshTable& spareTableRailTable(int rail)
{
    return railTables().at(rail - 1);
}

void drawSpareTableRailMesh1() { drawMeshTriangles(spareTableRailTable(1)); }
void drawSpareTableRailMesh2() { drawMeshTriangles(spareTableRailTable(2)); }
void drawSpareTableRailMesh3() { drawMeshTriangles(spareTableRailTable(3)); }
void drawSpareTableRailMesh4() { drawMeshTriangles(spareTableRailTable(4)); }
