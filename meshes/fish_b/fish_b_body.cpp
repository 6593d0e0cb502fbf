#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_body_figures.h"
#include "meshes/fish_b/fish_b_body_points.h"
#include "meshes/fish_b/fish_model_b.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fishb {


namespace {

// (-a + 9b + 9c - d) / 16: the point midway between b and c.
Vec3 fourPoint(Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    return (1.0 / 16) * ((-1.0 * a) + 9.0 * b + 9.0 * c + (-1.0 * d));
}

// Point j of a 17-point ring closed around both halves.
Vec3 around(const Ring3& ring, int j)
{
    if (j < 0)
        return mirrored(ring[static_cast<std::size_t>(-j)]);
    if (j > 16)
        return mirrored(ring[static_cast<std::size_t>(32 - j)]);
    return ring[static_cast<std::size_t>(j)];
}

// Fills the odd points of a ring whose even points are set.
void refineAlong(Ring3& ring)
{
    for (int j = 1; j < 17; j += 2)
        ring[static_cast<std::size_t>(j)] = fourPoint(around(ring, j - 3), around(ring, j - 1), around(ring, j + 1), around(ring, j + 3));
}

} // namespace

std::vector<Ring3> refineTrunk(const CoarseGrid& coarse, const Ring3& ring14FrontForm, const Ring3& tailLine)
{
    // Rings 14 (its front form) .. 64, then 65 and 66 past the tail end.
    std::vector<Ring3> rings(53, Ring3(17));
    auto ring = [&rings](int r) -> Ring3& { return rings[static_cast<std::size_t>(r - 14)]; };
    ring(14) = ring14FrontForm;
    for (int c = 0; c < coarseRings; ++c) {
        Ring3& even = ring(firstTrunkRing + 2 * c);
        for (int i = 0; i < coarsePoints; ++i)
            even[static_cast<std::size_t>(2 * i)] = coarse[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
        refineAlong(even);
    }
    ring(64) = tailLine;
    for (int i = 1; i <= 2; ++i)
        for (int j = 0; j < 17; ++j)
            ring(64 + i)[static_cast<std::size_t>(j)] = mirrored(ring(64 - i)[static_cast<std::size_t>(j)]);
    for (int r = firstTrunkRing + 1; r < tailRing; r += 2)
        for (std::size_t j = 0; j < 17; ++j)
            ring(r)[j] = fourPoint(ring(r - 3)[j], ring(r - 1)[j], ring(r + 1)[j], ring(r + 3)[j]);
    return {rings.begin() + 2, rings.begin() + 50};
}

namespace {

Ring3 exactRing(const std::vector<MeshPoint>& points)
{
    Ring3 ring;
    for (const MeshPoint& p : points)
        ring.push_back(position(p));
    return ring;
}

FishBBodyRings buildRings()
{
    FishBBodyRings body;
    body.rings.resize(tailRing + 1);
    body.rings[0].assign(snoutProfile.begin(), snoutProfile.end());
    std::size_t next = 0;
    for (int r = 1; r < firstTrunkRing; ++r)
        for (int j = 0; j < ringFigures[static_cast<std::size_t>(r)].points; ++j)
            body.rings[static_cast<std::size_t>(r)].push_back(headRingPoints[next++]);
    const auto keepFixed = [&body](int fromRing, int toRing) {
        for (const FixedRingPoint& f : fixedRingPoints)
            if (f.ring >= fromRing && f.ring < toRing)
                body.rings[static_cast<std::size_t>(f.ring)][static_cast<std::size_t>(f.point)] = f.at;
    };
    keepFixed(1, firstTrunkRing);

    // The front forms.
    const auto& ring4 = body.rings[4];
    body.ring4FrontForm.assign(ring4.begin(), ring4.begin() + 9);
    body.ring4FrontForm.push_back(ring4FrontFormPoint);
    body.ring4FrontForm.insert(body.ring4FrontForm.end(), ring4.begin() + 11, ring4.end());
    body.ring6FrontForm = body.rings[6];
    body.ring6FrontForm.push_back(ring6FrontFormPoint);
    const auto& ring14 = body.rings[14];
    body.ring14FrontForm.assign(ring14.begin(), ring14.begin() + 7);
    body.ring14FrontForm.insert(body.ring14FrontForm.end(), ring14FrontFormPoints.begin(), ring14FrontFormPoints.end());
    body.ring14FrontForm.insert(body.ring14FrontForm.end(), ring14.begin() + 11, ring14.end());

    // The trunk: one step of four-point subdivision of the coarse grid.
    CoarseGrid coarse{};
    for (int c = 0; c < coarseRings; ++c)
        for (int i = 0; i < coarsePoints; ++i)
            coarse[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = position(trunkCoarseGrid[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]);
    const Ring3 tail = exactRing({tailProfile.begin(), tailProfile.end()});
    const std::vector<Ring3> trunk = refineTrunk(coarse, exactRing(body.ring14FrontForm), tail);
    for (int r = firstTrunkRing; r < tailRing; ++r)
        for (const Vec3& p : trunk[static_cast<std::size_t>(r - firstTrunkRing)])
            body.rings[static_cast<std::size_t>(r)].push_back(storedPoint(p));
    body.rings[tailRing].assign(tailProfile.begin(), tailProfile.end());
    // The back and belly lines keep the ring table's heights, which the
    // subdivision meets within its last digit but next to the head, where
    // ring 14's front form stands in for a coarse ring.
    for (int r = firstTrunkRing; r < tailRing; ++r) {
        body.rings[static_cast<std::size_t>(r)].front().y = ringFigures[static_cast<std::size_t>(r)].backY;
        body.rings[static_cast<std::size_t>(r)].back().y = ringFigures[static_cast<std::size_t>(r)].bellyY;
        // So does each ring's greatest z, which the coarse grid is fitted to.
        const RingFigure& f = ringFigures[static_cast<std::size_t>(r)];
        body.rings[static_cast<std::size_t>(r)][static_cast<std::size_t>(f.greatestZPoint)].z = f.greatestZ;
    }

    // Points fixed outright keep their stored values (the subdivision comes
    // within the last digit of them).
    keepFixed(firstTrunkRing, tailRing);
    return body;
}

MeshCorner corner(MeshPoint p)
{
    MeshCorner c{sixDigits(textureU(p.x)), sixDigits(textureV(p.y, p.z)), p.x, p.y, p.z};
    for (const StoredU& t : storedU)
        if (t.x == p.x)
            c.s = t.u;
    for (const StoredV& t : storedV)
        if (t.y == p.y && t.z == std::fabs(p.z))
            c.t = t.v;
    return c;
}

struct Builder {
    MeshTable table;
    void add(MeshPoint a, MeshPoint b, MeshPoint c) { table.push_back({{corner(a), corner(b), corner(c)}}); }
};

int slitOf(const std::vector<MeshPoint>& edge, int figureSlit)
{
    return edge.size() == 18 ? figureSlit : -1;
}

// One band (or the tail-end cap) between a front edge F and a rear edge R,
// 16 quads from the back line down, upper-half diagonal F[j]-R[j+1] for
// quads 0..7, lower-half diagonal R[j]-F[j+1] for quads 8..15.
void addBand(Builder& out, const std::vector<MeshPoint>& front, int frontSlit, const std::vector<MeshPoint>& rear, int rearSlit)
{
    const auto F = [&front](int j) { return front[static_cast<std::size_t>(j)]; };
    const auto R = [&rear](int j) { return rear[static_cast<std::size_t>(j)]; };
    const auto upper = [&](int j) {
        out.add(R(j + 1), R(j), F(j));
        out.add(F(j), F(j + 1), R(j + 1));
    };
    const auto lower = [&](int j) {
        out.add(F(j + 1), R(j + 1), R(j));
        out.add(R(j), F(j), F(j + 1));
    };
    for (int q = 0; q < 16; ++q) {
        int j = q;
        if (frontSlit >= 0 && frontSlit == rearSlit) {
            j = q < frontSlit ? q : q + 1;
        } else if (frontSlit >= 0 && rearSlit >= 0) {
            const int s = frontSlit < rearSlit ? frontSlit : rearSlit;
            if (q == s) {
                if (rearSlit > frontSlit) { // the mouth slit moves toward the belly
                    out.add(R(s + 1), R(s), F(s));
                    out.add(F(s + 1), F(s + 2), R(s + 2));
                } else { // the gill slit moves toward the back
                    out.add(F(s + 2), R(s + 2), R(s + 1));
                    out.add(R(s), F(s), F(s + 1));
                }
                continue;
            }
            j = q < s ? q : q + 1;
        }
        if (q < 8)
            upper(j);
        else
            lower(j);
    }
}

MeshTable buildTable()
{
    const FishBBodyRings& body = fishBBodyRings();
    const auto ring = [&body](int r) -> const std::vector<MeshPoint>& { return body.rings[static_cast<std::size_t>(r)]; };
    const auto slit = [](int r) { return ringFigures[static_cast<std::size_t>(r)].slitAfter; };
    Builder out;
    out.table.reserve(2 * 2107);

    // The swept body, band b joining ring b - 1 (or its front form) to ring b.
    for (int b = 1; b < ringCount; ++b) {
        const std::vector<MeshPoint>* front = &ring(b - 1);
        int frontSlit = slit(b - 1);
        if (b == 5) {
            front = &body.ring4FrontForm;
            frontSlit = -1;
        } else if (b == 7) {
            front = &body.ring6FrontForm;
            frontSlit = 16;
        } else if (b == 15) {
            front = &body.ring14FrontForm;
            frontSlit = -1;
        }
        addBand(out, *front, slitOf(*front, frontSlit), ring(b), slitOf(ring(b), slit(b)));
    }

    // The tail-end cap: ring 63 against the tail-end profile line.
    addBand(out, ring(63), -1, ring(tailRing), -1);

    // The gill lining between the slit's inner lip B and its free edge E.
    const MeshPoint B[13] = {body.ring6FrontForm[17], ring(7)[16], ring(8)[15], ring(9)[15], ring(10)[15],
                             ring(11)[14], ring(12)[13], ring(13)[12], ring(14)[11], ring14FrontFormPoints[2],
                             ring14FrontFormPoints[1], ring14FrontFormPoints[0], ring(14)[6]};
    const auto& E = gillLiningEdge;
    struct GillTriangle {
        char a, ia, b, ib, c, ic;
    };
    constexpr GillTriangle gill[19] = {
        {'E', 0, 'B', 0, 'E', 1},  {'E', 1, 'B', 2, 'E', 2},  {'B', 2, 'E', 1, 'B', 1},  {'B', 1, 'E', 1, 'B', 0},
        {'B', 2, 'B', 3, 'E', 3},  {'B', 3, 'B', 4, 'E', 3},  {'E', 3, 'E', 2, 'B', 2},  {'E', 3, 'B', 6, 'E', 4},
        {'B', 6, 'E', 3, 'B', 5},  {'B', 5, 'E', 3, 'B', 4},  {'E', 7, 'E', 6, 'B', 12}, {'B', 10, 'B', 11, 'E', 6},
        {'B', 11, 'B', 12, 'E', 6}, {'E', 6, 'E', 5, 'B', 10}, {'E', 4, 'B', 8, 'B', 9},  {'E', 4, 'B', 9, 'B', 10},
        {'B', 10, 'E', 5, 'E', 4}, {'B', 8, 'E', 4, 'B', 7},  {'B', 7, 'E', 4, 'B', 6},
    };
    const auto gillPoint = [&](char which, int i) { return which == 'E' ? E[static_cast<std::size_t>(i)] : B[i]; };
    for (const GillTriangle& t : gill)
        out.add(gillPoint(t.a, t.ia), gillPoint(t.b, t.ib), gillPoint(t.c, t.ic));

    // The mouth lining: a coarse patch of ten triangles, each drawn as four
    // through one split point on each of its edges.
    enum Name { U0, U1, U2, U3, U4, U5, C, L0, L1, L2, L3, L4, L5, M1, M2, M3, N1, N2, S1 };
    const auto mouthPoint = [&](int name) -> MeshPoint {
        switch (name) {
        case U0: return ring(0)[6];
        case U1: return ring(1)[6];
        case U2: return ring(2)[6];
        case U3: return ring(3)[7];
        case U4: return ring(4)[8];
        case U5: return ring4FrontFormPoint;
        case C: return ring(4)[11];
        case L0: return ring(0)[7];
        case L1: return ring(1)[7];
        case L2: return ring(2)[7];
        case L3: return ring(3)[8];
        case L4: return ring(4)[9];
        case L5: return ring(4)[10];
        case M1: case M2: case M3: return roofMidline[name - M1];
        case N1: case N2: return floorMidline[name - N1];
        default: return mouthSplitPoints[static_cast<std::size_t>(name - S1)];
        }
    };
    constexpr int S = S1 - 1; // S + k names split point k
    constexpr int coarse[10][6] = {
        {M1, U2, U0, S + 1, U1, S + 2},   {N1, L0, L2, S + 3, L1, S + 4},   {M2, U4, U2, S + 5, U3, S + 6},
        {U2, M1, M2, S + 1, S + 7, S + 6}, {L4, N2, N1, S + 8, S + 10, S + 9}, {N1, L2, L4, S + 4, L3, S + 9},
        {M3, C, U4, S + 11, U5, S + 12},  {U4, M2, M3, S + 5, S + 13, S + 12}, {C, M3, N2, S + 11, S + 15, S + 14},
        {N2, L4, C, S + 8, L5, S + 14},
    };
    for (const auto& t : coarse) {
        const MeshPoint X = mouthPoint(t[0]), Y = mouthPoint(t[1]), Z = mouthPoint(t[2]);
        const MeshPoint xy = mouthPoint(t[3]), yz = mouthPoint(t[4]), zx = mouthPoint(t[5]);
        out.add(X, xy, zx);
        out.add(xy, Y, yz);
        out.add(zx, yz, Z);
        out.add(xy, yz, zx);
    }

    // The second half: the z-mirror.
    appendMirror(out.table);
    return out.table;
}

} // namespace
} // namespace fishb

const FishBBodyRings& fishBBodyRings()
{
    static const FishBBodyRings rings = fishb::buildRings();
    return rings;
}

const MeshTable& fishBBodyTable()
{
    static const MeshTable table = fishb::buildTable();
    return table;
}

void drawFishBBodyMesh() { drawMeshTriangles(fishBBodyTable()); }
