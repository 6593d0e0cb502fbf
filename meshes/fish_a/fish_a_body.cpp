#include "meshes/fish_a/fish_a_body.h"
#include "meshes/fish_a/fish_model_a.h"
#include "meshes/mesh_geometry.h"

namespace {

using namespace fish_a_body;

// Written by varno-fish-a-body-fit: the authored vertex records of the +z half.
constexpr MeshCorner authoredVertices[] = {
#include "meshes/fish_a/fish_a_body_vertices.inc"
};
static_assert(std::size(authoredVertices) == vertexCount);

// The mouth lining's own vertices, by their place in the lining block.
enum Lining {
    roofInner0 = 0,      // 4 on z = 0 along the roof's inner edge, front to back
    floorInner0 = 4,     // 4 on z = 0 along the floor's inner edge
    backEnd = 8,         // the back end of the cavity, where roof and floor meet
    roofSeamMid0 = 9,    // 5 midpoints of the roof's inner edge (z = 0)
    floorSeamMid0 = 14,  // 5 midpoints of the floor's inner edge (z = 0)
    roofRadialMid0 = 19, // 4 midpoints of the roof's sides from the cut to the inner edge
    floorRadialMid0 = 23,
    roofDiagonalMid0 = 27, // 4 midpoints of the roof quads' diagonals
    floorDiagonalMid0 = 31,
    cornerMid = 35, // midpoint of the corner of the mouth to the back end
};

bool isLip(int ring, int point)
{
    return (point == 0 && ring >= dorsalSlitFirst && ring <= dorsalSlitLast) ||
           (point == pointCount - 1 && ring >= ventralSlitFirst && ring <= ventralSlitLast);
}

MeshCorner vertex(int index)
{
    MeshCorner c = authoredVertices[index];
    if (index < gridVertexCount && isLip(index / pointCount, index % pointCount))
        c.z = lipZ;
    return c;
}

// The height of the head-opening cut at a fractional ring (grid units).
double headPathPoint(double ring)
{
    for (std::size_t i = 0; i + 1 < headPath.size(); ++i) {
        const GridPosition a = headPath[i], b = headPath[i + 1];
        if (ring <= b.ring)
            return a.point + (b.point - a.point) * (ring - a.ring) / (b.ring - a.ring);
    }
    return headPath.back().point;
}

// Which copy a grid triangle takes at a cut position, judged by the
// triangle's centre in grid units: the upper jaw lies above the mouth cut's
// level parts and behind its upright parts; the head's flank lies ahead of
// and above the head-opening cut.
int gridCorner(int ring, int point, double centreRing, double centrePoint)
{
    for (std::size_t i = 0; i + 1 < mouthPath.size(); ++i)
        if (mouthPath[i].ring == ring && mouthPath[i].point == point) {
            const double level = centreRing < 4 ? 8 : centreRing < 6 ? 10 : 12;
            return centrePoint < level ? gridIndex(ring, point) : mouthCopyIndex(int(i));
        }
    for (std::size_t i = 0; i + 1 < headPath.size(); ++i)
        if (headPath[i].ring == ring && headPath[i].point == point) {
            const bool front = centreRing < headPath[0].ring || centrePoint < headPathPoint(centreRing);
            return front ? gridIndex(ring, point) : headCopyIndex(int(i));
        }
    return gridIndex(ring, point);
}

using Corners = std::array<int, 3>;

void addGridTriangle(std::vector<Corners>& out, std::array<GridPosition, 3> p)
{
    const double centreRing = (p[0].ring + p[1].ring + p[2].ring) / 3.0;
    const double centrePoint = (p[0].point + p[1].point + p[2].point) / 3.0;
    Corners c;
    for (int i = 0; i < 3; ++i)
        c[i] = gridCorner(p[i].ring, p[i].point, centreRing, centrePoint);
    out.push_back(c);
}

// Strip k joins ring k to ring k + 1; the diagonals of the upper eight rows
// fall toward the tail and those of the lower eight rise, meeting in chevrons
// along point 8.
void addGrid(std::vector<Corners>& out)
{
    for (int k = 0; k + 1 < ringCount; ++k)
        for (int j = 0; j + 1 < pointCount; ++j) {
            const GridPosition a{k, j}, b{k, j + 1}, c{k + 1, j}, d{k + 1, j + 1};
            if (j < 8) {
                addGridTriangle(out, {d, c, a});
                addGridTriangle(out, {a, b, d});
            } else {
                addGridTriangle(out, {b, d, c});
                addGridTriangle(out, {c, a, b});
            }
        }
}

// The band under the head's flank: c(N) is the rear copy of the head cut's
// position on ring N (the last, 20:8, exists once), e(i) its free edge.
void addBand(std::vector<Corners>& out)
{
    auto c = [](int ring) {
        const int i = ring - headPath[0].ring;
        return i + 1 < int(headPath.size()) ? headCopyIndex(i) : gridIndex(headPath.back().ring, headPath.back().point);
    };
    auto e = [](int i) { return bandEdgeIndex(i); };
    const Corners band[] = {
        {e(0), c(6), e(1)},   {e(1), c(8), e(2)},   {c(8), e(1), c(7)},   {c(7), e(1), c(6)},
        {c(8), c(9), e(3)},   {c(9), c(10), e(3)},  {e(3), e(2), c(8)},   {c(10), c(11), e(4)},
        {c(11), c(12), e(4)}, {e(4), e(3), c(10)},  {e(4), c(14), e(5)},  {c(14), e(4), c(13)},
        {c(13), e(4), c(12)}, {e(5), c(16), e(6)},  {c(16), e(5), c(15)}, {c(15), e(5), c(14)},
        {c(16), c(17), e(7)}, {c(17), c(18), e(7)}, {e(7), e(6), c(16)},  {e(8), e(7), c(20)},
        {c(20), e(7), c(19)}, {c(19), e(7), c(18)},
    };
    out.insert(out.end(), std::begin(band), std::end(band));
}

// A lining triangle (a, b, c) split through the midpoints of its sides: the
// three corner triangles, then the middle one.
void addSplit(std::vector<Corners>& out, Corners t, Corners mid /* ab, bc, ca */)
{
    out.push_back({t[0], mid[0], mid[2]});
    out.push_back({mid[0], t[1], mid[1]});
    out.push_back({mid[2], mid[1], t[2]});
    out.push_back({mid[0], mid[1], mid[2]});
}

// The mouth lining joins both copies of the mouth cut to the midline inside
// the head: five segments of the cut, two grid steps each, each with a roof
// piece on the upper jaw's copies and a floor piece on the lower jaw's.
void addLining(std::vector<Corners>& out)
{
    auto L = [](int i) { return liningIndex(i); };
    // The cut's segment ends and the intermediate positions between them.
    constexpr int ends[] = {0, 2, 4, 6, 8, 10}; // indices into mouthPath
    auto pathVertex = [](int i, bool upper) {
        const GridPosition p = mouthPath[i];
        return upper || i + 1 == int(mouthPath.size()) ? gridIndex(p.ring, p.point) : mouthCopyIndex(i);
    };
    auto piece = [&](int s, bool roof) {
        const int p0 = pathVertex(ends[s], roof), p1 = pathVertex(ends[s + 1], roof);
        const int q = pathVertex(ends[s] + 1, roof);
        const int inner0 = roof ? roofInner0 : floorInner0;
        auto inner = [&](int i) { return i == 0 ? p0 : i == 5 ? L(backEnd) : L(inner0 + i - 1); };
        const int seamMid = L((roof ? roofSeamMid0 : floorSeamMid0) + s);
        const int radial1 = s == 4 ? L(cornerMid) : L((roof ? roofRadialMid0 : floorRadialMid0) + s);
        if (s == 0) {
            // p0 lies on the midline: the front piece is one triangle.
            if (roof)
                addSplit(out, {p1, p0, inner(1)}, {q, seamMid, radial1});
            else
                addSplit(out, {p0, p1, inner(1)}, {q, radial1, seamMid});
            return;
        }
        const int radial0 = L((roof ? roofRadialMid0 : floorRadialMid0) + s - 1);
        const int diagonal = L((roof ? roofDiagonalMid0 : floorDiagonalMid0) + s - 1);
        if (roof) {
            addSplit(out, {p1, p0, inner(s + 1)}, {q, diagonal, radial1});
            addSplit(out, {inner(s + 1), p0, inner(s)}, {diagonal, radial0, seamMid});
        } else {
            addSplit(out, {p0, inner(s + 1), inner(s)}, {diagonal, seamMid, radial0});
            addSplit(out, {inner(s + 1), p0, p1}, {diagonal, q, radial1});
        }
    };
    piece(0, true);
    piece(0, false);
    for (int s = 1; s < 5; ++s) {
        piece(s, true);
        piece(s, false);
    }
}

MeshTable buildBody()
{
    std::vector<Corners> half;
    half.reserve(halfTriangles);
    addGrid(half);
    addBand(half);
    addLining(half);

    MeshTable table;
    table.reserve(2 * half.size());
    for (const Corners& t : half)
        table.push_back({{vertex(t[0]), vertex(t[1]), vertex(t[2])}});
    // The -z half: both halves share the midline bit for bit.
    appendMirror(table);
    return table;
}

} // namespace

std::span<const MeshCorner> fishABodyVertices() { return authoredVertices; }

const MeshTable& fishABodyTable()
{
    static const MeshTable table = buildBody();
    return table;
}

void drawFishABodyMesh() { drawMeshTriangles(fishABodyTable()); }
