#include "meshes/spare_table/spare_table_model.h"

#include <array>

// The slab: a box about 20 x 0.34 x 9.8 whose six faces each carry the whole
// texture once. The top side and the underside share one plan in x and z: a
// 2 x 2 grid over the middle half in both directions, joined by a band of rim
// triangles to the 42 points of the outline.

namespace {

// Rim lines of constant x, 14 equal steps from x0 to x14.
constexpr std::array<float, 15> rimX{0.0136518f, 1.43683f, 2.86002f, 4.2832f, 5.70638f, 7.12956f, 8.55274f, 9.97593f,
                                     11.3991f,   12.8223f, 14.2455f, 15.6687f, 17.0918f, 18.515f,  19.9382f};
// Rim lines of constant z, 7 steps from z0 to z7.
constexpr std::array<float, 8> rimZ{-6.49156f, -5.08994f, -3.68832f, -2.2867f, -0.885083f, 0.516536f, 1.91815f, 3.31977f};
// The quarter lines q1..q3 and r1..r3; index 0 is unused so that the indices
// read as the quarters. q2 is the rim line x7.
constexpr std::array<float, 4> quarterX{0.0f, 4.99479f, 9.97593f, 14.9571f};
constexpr std::array<float, 4> quarterZ{0.0f, -4.03872f, -1.58589f, 0.86694f};

constexpr float underY = -0.898998f;
constexpr float topY = -0.561478f;

// Texture coordinates are fractions held to six significant digits.
float fraction(int k, int n) { return sixDigits(double(k) / n); }

// A point of the slab's plan: its place in x and z and the texture
// coordinate it has on the two large faces.
struct PlanPoint {
    float x, z, s, t;
};

PlanPoint rim(int i, int j) { return {rimX[i], rimZ[j], fraction(j, 7), fraction(i, 14)}; }
PlanPoint middle(int a, int b) { return {quarterX[a], quarterZ[b], fraction(b, 4), fraction(a, 4)}; }

MeshCorner onFace(const PlanPoint& p, float y) { return {p.s, p.t, p.x, y, p.z}; }

void add(MeshTable& table, const PlanPoint& a, const PlanPoint& b, const PlanPoint& c, float y)
{
    table.push_back({{onFace(a, y), onFace(b, y), onFace(c, y)}});
}

// The rim walked counter-clockwise seen from above, from (x0, z0) up x = x0,
// along z = z7, down x = x14 and back along z = z0: point k of the 42.
PlanPoint rimWalk(int k)
{
    if (k <= 7)
        return rim(0, k);
    if (k <= 21)
        return rim(k - 7, 7);
    if (k <= 28)
        return rim(14, 7 - (k - 21));
    return rim(14 - (k - 28), 0);
}

// The third corner of the rim triangle on each rim segment, in walk order;
// segments beside a corner of the rim have none (the corner triangle next to
// them takes that side as its second rim side).
struct ThirdCorner {
    enum Kind { none, rimPoint, middlePoint } kind;
    int a, b;
};
constexpr ThirdCorner noTriangle{ThirdCorner::none, 0, 0};
constexpr ThirdCorner atRim(int i, int j) { return {ThirdCorner::rimPoint, i, j}; }
constexpr ThirdCorner atMiddle(int a, int b) { return {ThirdCorner::middlePoint, a, b}; }

constexpr std::array<ThirdCorner, 42> rimThirds{
    // x = x0, z0 to z7
    atRim(1, 0), atRim(1, 0), atMiddle(1, 1), atMiddle(1, 2), atMiddle(1, 3), atRim(1, 7), atRim(1, 7),
    // z = z7, x0 to x14
    noTriangle, atMiddle(1, 3), atMiddle(1, 3), atMiddle(1, 3), atMiddle(1, 3), atMiddle(2, 3), atMiddle(2, 3),
    atMiddle(2, 3), atMiddle(2, 3), atMiddle(3, 3), atMiddle(3, 3), atMiddle(3, 3), atRim(14, 6), atRim(14, 6),
    // x = x14, z7 to z0
    noTriangle, atRim(12, 7), atMiddle(3, 3), atMiddle(3, 2), atMiddle(3, 1), atRim(13, 0), atRim(13, 0),
    // z = z0, x14 to x0
    noTriangle, atMiddle(3, 1), atMiddle(3, 1), atMiddle(3, 1), atMiddle(3, 1), atMiddle(2, 1), atMiddle(2, 1),
    atMiddle(2, 1), atMiddle(2, 1), atMiddle(1, 1), atMiddle(1, 1), atMiddle(1, 1), atMiddle(1, 1), noTriangle};

PlanPoint pointOf(const ThirdCorner& c) { return c.kind == ThirdCorner::rimPoint ? rim(c.a, c.b) : middle(c.a, c.b); }

// The triangles that close the band: the first eight join an edge of the
// middle rectangle to the rim point where the rim triangles of its two ends
// meet, the last four fill the gap beside each corner of the rim. Corners as
// the underside lists them.
constexpr std::array<std::array<ThirdCorner, 3>, 12> closing{{
    {atMiddle(3, 2), atRim(14, 4), atMiddle(3, 3)},
    {atMiddle(3, 3), atRim(9, 7), atMiddle(2, 3)},
    {atMiddle(3, 1), atRim(14, 3), atMiddle(3, 2)},
    {atMiddle(2, 1), atRim(9, 0), atMiddle(3, 1)},
    {atMiddle(1, 1), atRim(5, 0), atMiddle(2, 1)},
    {atMiddle(1, 2), atRim(0, 3), atMiddle(1, 1)},
    {atMiddle(1, 3), atRim(0, 4), atMiddle(1, 2)},
    {atMiddle(2, 3), atRim(5, 7), atMiddle(1, 3)},
    {atRim(1, 0), atMiddle(1, 1), atRim(0, 2)},
    {atMiddle(1, 3), atRim(1, 7), atRim(0, 5)},
    {atMiddle(3, 3), atRim(14, 5), atRim(12, 7)},
    {atMiddle(3, 1), atRim(13, 0), atRim(14, 2)},
}};

// One of the two large faces, 58 triangles. Seen from outside, the underside
// runs its corners the other way round than the top side.
void addLargeFace(MeshTable& table, bool underside)
{
    const float y = underside ? underY : topY;
    // Middle cells by their smaller quarter indices (a in x, b in z).
    constexpr std::array<std::array<int, 2>, 4> cells{{{2, 2}, {2, 1}, {1, 1}, {1, 2}}};
    for (const auto& [a, b] : cells) {
        const PlanPoint c0 = middle(a + 1, b + 1), c2 = middle(a, b);
        const PlanPoint c1 = underside ? middle(a, b + 1) : middle(a + 1, b);
        const PlanPoint c3 = underside ? middle(a + 1, b) : middle(a, b + 1);
        add(table, c0, c1, c2, y);
        add(table, c0, c2, c3, y);
    }
    for (int k = 0; k < int(rimThirds.size()); ++k) {
        if (rimThirds[k].kind == ThirdCorner::none)
            continue;
        const PlanPoint start = rimWalk(k), end = rimWalk(k + 1), third = pointOf(rimThirds[k]);
        if (underside)
            add(table, start, third, end, y);
        else
            add(table, start, end, third, y);
    }
    for (const auto& [p, q, r] : closing) {
        if (underside)
            add(table, pointOf(p), pointOf(q), pointOf(r), y);
        else
            add(table, pointOf(p), pointOf(r), pointOf(q), y);
    }
}

// An edge face of n cells over the rim points P(0)..P(n); `rising[k]` tells
// whether cell k is split from its lower left to its upper right as seen from
// outside. Lower triangles go forward, upper ones come back.
void addEdgeFace(MeshTable& table, PlanPoint (*point)(int k), const char* rising)
{
    int n = 0;
    while (rising[n] != '\0')
        ++n;
    auto under = [&](int k) { return MeshCorner{fraction(k, n), 0.0f, point(k).x, underY, point(k).z}; };
    auto over = [&](int k) { return MeshCorner{fraction(k, n), 1.0f, point(k).x, topY, point(k).z}; };
    for (int k = 0; k < n; ++k)
        table.push_back({{under(k), under(k + 1), rising[k] == 'R' ? over(k + 1) : over(k)}});
    for (int k = n - 1; k >= 0; --k)
        table.push_back({{over(k + 1), over(k), rising[k] == 'R' ? under(k) : under(k + 1)}});
}

MeshTable buildTop()
{
    MeshTable table;
    table.reserve(200);
    addLargeFace(table, true);
    addLargeFace(table, false);
    addEdgeFace(table, [](int k) { return rim(0, k); }, "RRFFFRR");
    addEdgeFace(table, [](int k) { return rim(k, 7); }, "FFFFFFRRRRFRRF");
    addEdgeFace(table, [](int k) { return rim(14, 7 - k); }, "RRFFFRR");
    addEdgeFace(table, [](int k) { return rim(14 - k, 0); }, "FFFFFFRRRRFRRF");
    return table;
}

} // namespace

const MeshTable& spareTableTopTable()
{
    static const MeshTable table = buildTop();
    return table;
}

void drawSpareTableTopMesh()
{
    drawMeshTriangles(spareTableTopTable());
}
