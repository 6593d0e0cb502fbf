#include "meshes/spare_table/spare_table_model.h"

#include <algorithm>
#include <array>
#include <vector>

// The four legs: sixteen-sided columns of five levels, one side triangulation
// shared by all four, each leg with its own place, its own two caps and (leg
// 3) its own seam. Levels are counted from the top end (0) to the foot (4).
// The three inner levels carry 25 ring positions: the 16 corners of the
// outline and 9 positions between two corners, on the same circle, where
// the side's texture needs more columns than the outline has.

namespace {

constexpr int levelCount = 5;
constexpr int ringSize = 25;

constexpr std::array<float, levelCount> levelY{-0.984244f, -2.25936f, -3.53448f, -4.8254f, -6.11632f};
// The side texture runs from 0 at the top end to 1 at the foot by depth.
constexpr std::array<float, levelCount> levelT{0.0f, 0.24846f, 0.49692f, 0.74846f, 1.0f};

// Side s of each ring position; position 0 is the seam (0 or 1 by triangle).
constexpr std::array<float, ringSize> sideS{
    0.0f,     0.0316665f, 0.063333f, 0.12423f,  0.153894f, 0.183557f, 0.25f,     0.281667f, 0.313333f,
    0.37423f, 0.403894f,  0.433557f, 0.5f,      0.531667f, 0.563333f, 0.62423f,  0.653894f, 0.683557f,
    0.75f,    0.781667f,  0.813333f, 0.87423f,  0.903894f, 0.933557f, 0.966779f};

// Where the ring positions lie. The legs under the slab's +x corners have
// their own x columns, the two under its -x corners share one; the two
// under its -z corners share one z column, as do the two under its +z ones.
struct RingRow {
    float xLeg1, zLegs13, xLeg2, zLegs24, xLegs34;
};
constexpr std::array<RingRow, ringSize> ring{{
    {14.9444f, -5.43497f, 14.7935f, -0.604774f, 4.98215f},  {15.2228f, -5.40907f, 15.0719f, -0.578878f, 5.26055f},
    {15.5075f, -5.32602f, 15.3565f, -0.495831f, 5.54519f},  {16.0063f, -4.9983f, 15.8554f, -0.168103f, 6.04402f},
    {16.1949f, -4.77095f, 16.0439f, 0.0592466f, 6.23262f},  {16.3335f, -4.51622f, 16.1825f, 0.313969f, 6.37121f},
    {16.4539f, -3.92553f, 16.3029f, 0.904661f, 6.49159f},   {16.428f, -3.64713f, 16.277f, 1.18306f, 6.46569f},
    {16.3449f, -3.36249f, 16.194f, 1.4677f, 6.38264f},      {16.0172f, -2.86366f, 15.8662f, 1.96653f, 6.05492f},
    {15.7898f, -2.67506f, 15.6389f, 2.15513f, 5.82757f},    {15.5351f, -2.53648f, 15.3842f, 2.29372f, 5.57284f},
    {14.9444f, -2.4161f, 14.7935f, 2.4141f, 4.98215f},      {14.666f, -2.44199f, 14.5151f, 2.3882f, 4.70375f},
    {14.3814f, -2.52504f, 14.2304f, 2.30515f, 4.41911f},    {13.8826f, -2.85277f, 13.7316f, 1.97743f, 3.92028f},
    {13.694f, -3.08012f, 13.543f, 1.75008f, 3.73168f},      {13.5554f, -3.33484f, 13.4044f, 1.49535f, 3.5931f},
    {13.435f, -3.92553f, 13.284f, 0.904661f, 3.47272f},     {13.4609f, -4.20393f, 13.3099f, 0.626263f, 3.49861f},
    {13.5439f, -4.48857f, 13.393f, 0.34162f, 3.58166f},     {13.8717f, -4.9874f, 13.7207f, -0.157211f, 3.90939f},
    {14.099f, -5.176f, 13.9481f, -0.345806f, 4.13674f},     {14.3537f, -5.31459f, 14.2028f, -0.484395f, 4.39146f},
    {14.6521f, -5.40638f, 14.5011f, -0.57619f, 4.68979f},
}};

// The 16 corners of the outline, in ring order.
constexpr std::array<int, 16> corners{0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23};

// The top cap's texture: the corners' circle projected onto the circle of
// diameter 1 about the middle of the texture, s towards +z, t towards -x.
struct CapPair {
    float s, t;
};
constexpr std::array<CapPair, 16> topCapPairs{{
    {0.0f, 0.5f},           {0.0360872f, 0.313493f}, {0.144647f, 0.148255f}, {0.304333f, 0.0398755f},
    {0.5f, 0.0f},           {0.686507f, 0.0360872f}, {0.851745f, 0.144647f}, {0.960124f, 0.304333f},
    {1.0f, 0.5f},           {0.963913f, 0.686507f},  {0.855353f, 0.851745f}, {0.695667f, 0.960124f},
    {0.5f, 1.0f},           {0.313493f, 0.963913f},  {0.148255f, 0.855353f}, {0.0398755f, 0.695667f},
}};

// Only the outline's corners lie on a cap.
CapPair topCapPair(int position)
{
    const auto found = std::find(corners.begin(), corners.end(), position);
    return topCapPairs.at(std::size_t(found - corners.begin()));
}

// The foot cap's texture is the top cap's turned a quarter: s towards -x, t
// towards -z, so a corner takes the top pair of the corner a quarter turn
// (six ring positions) before it.
CapPair footCapPair(int position) { return topCapPair((position + 18) % 24); }

struct Vertex {
    int level, position;
};
using SideTriangle = std::array<Vertex, 3>;

// A stretch of the outline between neighbouring corners p and q, with the
// inner-only position i between them where there is one (-1 otherwise).
struct Span {
    int p, i, q;
};

// The outline's 16 spans in ring order, from position 0.
std::vector<Span> outlineSpans()
{
    std::vector<Span> out;
    for (int k = 0; k < int(corners.size()); ++k) {
        const int p = corners[k], q = corners[(k + 1) % corners.size()];
        const bool hasMiddle = (q - p + ringSize) % ringSize == 2;
        out.push_back({p, hasMiddle ? (p + 1) % ringSize : -1, q});
    }
    return out;
}

std::vector<Span> spansOf(const std::vector<Span>& all, bool split)
{
    std::vector<Span> out;
    for (const Span& s : all)
        if ((s.i >= 0) == split)
            out.push_back(s);
    return out;
}

// The 182 side triangles of every leg, in drawing order. The middle bands
// are quads over all 25 positions, each split from its lower-ring next
// position to its upper-ring position; the end bands fan the 16 outline
// corners against the 25 inner positions. The top band's quads on the
// corner-to-corner spans alternate their diagonal, the foot band's do not.
std::vector<SideTriangle> buildSide()
{
    const std::vector<Span> all = outlineSpans();
    const std::vector<Span> split = spansOf(all, true), whole = spansOf(all, false);
    std::vector<SideTriangle> side;
    side.reserve(182);
    auto add = [&](Vertex a, Vertex b, Vertex c) { side.push_back({a, b, c}); };
    // The middle-band quad of upper level a over the column k to n.
    auto quad = [&](int a, int k, int n) {
        add({a + 1, n}, {a + 1, k}, {a, k});
        add({a + 1, n}, {a, k}, {a, n});
    };
    // 1: the middle bands of the spans that hold an inner-only position.
    for (const Span& s : split) {
        quad(1, s.i, s.q);
        quad(1, s.p, s.i);
        quad(2, s.p, s.i);
        quad(2, s.i, s.q);
    }
    // Whole span w of the outline takes its top-band diagonal from its start
    // on the top end when w is even, from its end when w is odd.
    auto wholeIndex = [&](const Span& s) {
        for (int w = 0; w < int(whole.size()); ++w)
            if (whole[w].p == s.p)
                return w;
        return -1;
    };
    // 2 and 3: the end-band triangles on the outline's edges.
    for (const Span& s : all) {
        const int j = s.i >= 0 ? s.i : (wholeIndex(s) % 2 == 0 ? s.q : s.p);
        add({0, s.p}, {0, s.q}, {1, j});
    }
    for (auto s = all.rbegin(); s != all.rend(); ++s)
        add({4, s->q}, {4, s->p}, {3, s->i >= 0 ? s->i : s->q});
    // 4: the end-band triangles on the seam, begun at position 0.
    add({4, 0}, {3, 0}, {3, 1});
    add({1, 0}, {0, 0}, {1, 1});
    add({0, 0}, {1, 0}, {1, 24});
    add({3, 0}, {4, 0}, {3, 24});
    // 5: the rest of the end bands of the split spans, interleaved with the
    // middle bands of the whole spans beside them.
    const int last = int(split.size()) - 1;
    for (int m = 0; m <= last; ++m) {
        const Span& s = split[m];
        const bool follows = m < int(whole.size()), precedes = m >= 1 && m - 1 < int(whole.size());
        const Span c = follows ? whole[m] : Span{}, d = precedes ? whole[m - 1] : Span{};
        if (m != last)
            add({1, s.q}, {1, s.i}, {0, s.q});
        if (follows)
            add({2, c.p}, {1, c.p}, {2, c.q});
        if (precedes)
            add({1, d.q}, {2, d.q}, {1, d.p});
        if (m != 0) {
            add({1, s.i}, {1, s.p}, {0, s.p});
            add({3, s.p}, {3, s.i}, {4, s.p});
        }
        if (precedes)
            add({2, d.q}, {3, d.q}, {2, d.p});
        if (m != last)
            add({3, s.i}, {3, s.q}, {4, s.q});
        if (follows)
            add({3, c.p}, {2, c.p}, {3, c.q});
    }
    // 6 and 7: the other end-band triangle of each whole span.
    for (int w = 0; w < int(whole.size()); ++w) {
        const Span& s = whole[w];
        if (w % 2 == 0)
            add({0, s.p}, {1, s.q}, {1, s.p});
        else
            add({1, s.p}, {0, s.q}, {1, s.q});
    }
    for (int w = int(whole.size()) - 1; w >= 0; --w)
        add({3, whole[w].q}, {4, whole[w].p}, {3, whole[w].p});
    return side;
}

// Where position 0's texture column is taken from: the wrapped texture's
// start (0) or its end (1).
enum class Seam {
    // 1 when the triangle's other corners lie past the middle of the ring,
    // so that no side triangle spans more than its own stretch of s.
    byNeighbours,
    // 1 on level 3 only, 0 on every other level, whatever the neighbours.
    // Nine triangles beside the seam then stretch across almost the whole
    // texture and show it squeezed and mirrored on the leg's -z side; leg 3
    // has always been cut so, and keeps its values.
    levelThreeAtEnd,
};

struct LegData {
    float RingRow::*x;
    float RingRow::*z;
    Seam seam;
    // Corner positions of each cap triangle, counter-clockwise seen from
    // outside: falling ring order on the top cap, rising on the foot cap.
    std::array<std::array<int, 3>, 14> topCap, footCap;
};

const std::array<LegData, 4> legs{{
    {&RingRow::xLeg1, &RingRow::zLegs13, Seam::byNeighbours,
     {{{0, 6, 2}, {2, 6, 3}, {3, 6, 5}, {6, 9, 8}, {9, 12, 11}, {12, 15, 14}, {15, 12, 17},
       {17, 20, 18}, {20, 23, 21}, {23, 20, 0}, {0, 20, 6}, {6, 17, 9}, {9, 17, 12}, {17, 6, 20}}},
     {{{0, 2, 3}, {3, 5, 6}, {6, 8, 9}, {9, 11, 12}, {12, 14, 15}, {15, 17, 9}, {17, 18, 20},
       {20, 21, 23}, {23, 0, 20}, {0, 3, 6}, {6, 9, 0}, {9, 12, 15}, {9, 17, 0}, {17, 20, 0}}}},
    {&RingRow::xLeg2, &RingRow::zLegs24, Seam::byNeighbours,
     {{{0, 3, 2}, {3, 0, 5}, {5, 0, 6}, {6, 9, 8}, {9, 12, 11}, {12, 15, 14}, {15, 18, 17},
       {18, 15, 20}, {20, 0, 21}, {21, 0, 23}, {0, 20, 6}, {6, 20, 9}, {9, 15, 12}, {15, 9, 20}}},
     {{{0, 2, 3}, {3, 5, 6}, {6, 8, 9}, {9, 11, 12}, {12, 14, 15}, {15, 17, 18}, {18, 20, 15},
       {20, 21, 23}, {23, 0, 20}, {0, 3, 6}, {6, 9, 0}, {9, 12, 0}, {12, 15, 20}, {20, 0, 12}}}},
    {&RingRow::xLegs34, &RingRow::zLegs13, Seam::levelThreeAtEnd,
     {{{0, 6, 2}, {2, 6, 3}, {3, 6, 5}, {6, 11, 8}, {8, 11, 9}, {11, 20, 12}, {12, 17, 14},
       {14, 17, 15}, {17, 20, 18}, {20, 23, 21}, {23, 20, 0}, {0, 20, 6}, {6, 20, 11}, {20, 17, 12}}},
     {{{0, 2, 3}, {3, 5, 6}, {6, 8, 9}, {9, 11, 12}, {12, 14, 15}, {15, 17, 12}, {17, 18, 20},
       {20, 21, 23}, {23, 0, 20}, {0, 3, 6}, {6, 9, 0}, {9, 12, 17}, {17, 20, 0}, {0, 9, 17}}}},
    {&RingRow::xLegs34, &RingRow::zLegs24, Seam::byNeighbours,
     {{{0, 23, 2}, {2, 5, 3}, {5, 2, 6}, {6, 12, 8}, {8, 12, 9}, {9, 12, 11}, {12, 15, 14},
       {15, 18, 17}, {18, 15, 20}, {20, 23, 21}, {23, 20, 2}, {2, 12, 6}, {12, 20, 15}, {20, 12, 2}}},
     {{{0, 2, 5}, {2, 3, 5}, {5, 6, 0}, {6, 8, 9}, {9, 11, 12}, {12, 14, 18}, {14, 15, 18},
       {15, 17, 18}, {18, 20, 12}, {20, 21, 23}, {23, 0, 20}, {0, 6, 20}, {6, 9, 20}, {9, 12, 20}}}},
}};

MeshTable buildLeg(const LegData& leg)
{
    static const std::vector<SideTriangle> side = buildSide();
    MeshTable table;
    table.reserve(side.size() + 2 * leg.topCap.size());
    auto corner = [&](int level, int position, float s, float t) {
        const RingRow& row = ring[position];
        return MeshCorner{s, t, row.*leg.x, levelY[level], row.*leg.z};
    };
    for (const SideTriangle& triangle : side) {
        bool pastMiddle = false;
        for (const Vertex& v : triangle)
            pastMiddle = pastMiddle || v.position > ringSize / 2;
        MeshTriangle out;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = triangle[k];
            float s = sideS[v.position];
            if (v.position == 0)
                s = (leg.seam == Seam::byNeighbours ? pastMiddle : v.level == 3) ? 1.0f : 0.0f;
            out.corners[k] = corner(v.level, v.position, s, levelT[v.level]);
        }
        table.push_back(out);
    }
    for (const auto& cap : leg.topCap) {
        MeshTriangle out;
        for (int k = 0; k < 3; ++k)
            out.corners[k] = corner(0, cap[k], topCapPair(cap[k]).s, topCapPair(cap[k]).t);
        table.push_back(out);
    }
    for (const auto& cap : leg.footCap) {
        MeshTriangle out;
        for (int k = 0; k < 3; ++k)
            out.corners[k] = corner(4, cap[k], footCapPair(cap[k]).s, footCapPair(cap[k]).t);
        table.push_back(out);
    }
    return table;
}

const std::array<MeshTable, 4>& legTables()
{
    static const std::array<MeshTable, 4> tables{buildLeg(legs[0]), buildLeg(legs[1]), buildLeg(legs[2]), buildLeg(legs[3])};
    return tables;
}

} // namespace

const MeshTable& spareTableLegTable(int leg)
{
    return legTables().at(leg - 1);
}

void drawSpareTableLegMesh1() { drawMeshTriangles(spareTableLegTable(1)); }
void drawSpareTableLegMesh2() { drawMeshTriangles(spareTableLegTable(2)); }
void drawSpareTableLegMesh3() { drawMeshTriangles(spareTableLegTable(3)); }
void drawSpareTableLegMesh4() { drawMeshTriangles(spareTableLegTable(4)); }
