/*
 * Checks three generated triangle lists for a water plant (a tapering stalk, two branching stems
 * and their leaf whorls) by reading rings back out of each flat list at fixed strides of 16
 * triangles per ring segment. It also rebuilds the leaves from their construction rules in double
 * precision and checks topology, winding and bounds with the shared mesh helpers. The constant
 * tables chainRows, nodeRows and splitRowsT hold each chain's and whorl's shape and position in
 * the list, and both the readers and the rebuild use them. The rebuild emits triangles in list
 * order, so the two can be compared index by index. The GL tests check that each draw routine
 * streams its list's positions, then render one whole plant into pictures.
 */
#include "meshes/water_plant/water_plant.h"
#include "meshes/water_plant/water_plant_model.h"
#include "meshes/water_plant/water_plant_rings.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

// Double-precision pi for the degree conversions and the expected angles below.
const double pi = std::numbers::pi;

::testing::AssertionResult isPoint(const MeshPoint& p, std::array<float, 3> want)
{
    // Exact float equality, used where the list's six-digit values must come back bit for bit; the
    // failure message prints both points.
    if (p.x == want[0] && p.y == want[1] && p.z == want[2])
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << want[0]
                                         << ", " << want[1] << ", " << want[2] << ")";
}

// Unnormalised (b − a) × (c − a): its length is twice the area, and by the right-hand rule it
// points toward the side from which the corners run counter-clockwise.
std::array<double, 3> normalOf(const PlainTriangle& t)
{
    const MeshPoint &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// ---------------------------------------------------------------- the stalk

constexpr double stalkAxisZ = 0.00131508;

// Ring s corner k and ring s + 1 corner k, read back from the list through its
// section and side order.
MeshPoint stalkCorner(const PlainMeshTable& table, int ring, int corner)
{
    // Ring 9 has no section above it, so it is read as corner 1 of section 8's first triangle on
    // each side; with the quad order (lower k, upper k, upper k + 1), corner 1 is upper corner k.
    if (ring == 9)
        return table[static_cast<std::size_t>(16 * 8 + 2 * corner)].corners[1];
    // Each section holds 16 triangles, two per side, and the first triangle of side k starts on
    // lower corner k: ring 3 corner 5 is corner 0 of triangle 16·3 + 10 = 58.
    return table[static_cast<std::size_t>(16 * ring + 2 * corner)].corners[0];
}

// The first triangle of each side runs lower k, upper k, upper k + 1 and the second runs lower k,
// upper k + 1, lower k + 1, so every quad is split on the same diagonal.
TEST(WaterPlantStalk, SectionsFollowTheRingOrder)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    // 9 sections × 8 sides × 2 triangles = 144.
    ASSERT_EQ(table.size(), 144u);
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 8; ++k) {
            // (k + 1) % 8 takes side 7 back to corner 0, which closes the ring.
            const MeshPoint lk = stalkCorner(table, s, k), lk1 = stalkCorner(table, s, (k + 1) % 8);
            const MeshPoint uk = stalkCorner(table, s + 1, k), uk1 = stalkCorner(table, s + 1, (k + 1) % 8);
            const PlainTriangle& first = table[static_cast<std::size_t>(16 * s + 2 * k)];
            const PlainTriangle& second = table[static_cast<std::size_t>(16 * s + 2 * k + 1)];
            SCOPED_TRACE("section " + std::to_string(s) + " side " + std::to_string(k));
            EXPECT_TRUE(sameTriangle(first, PlainTriangle{{lk, uk, uk1}}));
            EXPECT_TRUE(sameTriangle(second, PlainTriangle{{lk, uk1, lk1}}));
        }
}

// Ring heights step by 60 from just above zero. Rings 0 and 1 both have radius 6 and make an
// upright foot prism, and each ring above is 0.9 of the one below it.
TEST(WaterPlantStalk, RingHeightsRadiiAndHeldCorners)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    const std::array<float, 10> heights{0.00131508f, 60.0013f, 120.001f, 180.001f, 240.001f,
                                        300.001f, 360.001f, 420.001f, 480.001f, 540.001f};
    // The x and z of the eight foot corners, which rings 0 and 1 share.
    const std::array<std::array<float, 2>, 8> footCorners{{{45.7575f, -4.24144f}, {50.0002f, -5.99863f},
                                                           {54.2428f, -4.24121f}, {55.9999f, 0.00147313f},
                                                           {54.2425f, 4.24407f}, {49.9998f, 6.00126f},
                                                           {45.7572f, 4.24384f}, {44.0001f, 0.00115703f}}};
    double worst = 0;
    for (int ring = 0; ring < 10; ++ring) {
        // Worked: ring 2 has radius 6 · 0.9 = 5.4, and ring 9 has 6 · 0.9^8 ≈ 2.5828.
        const double radius = ring == 0 ? 6.0 : 6.0 * std::pow(0.9, ring - 1);
        for (int k = 0; k < 8; ++k) {
            const MeshPoint p = stalkCorner(table, ring, k);
            EXPECT_EQ(p.y, heights[static_cast<std::size_t>(ring)]) << "ring " << ring;
            if (ring <= 1) {
                EXPECT_TRUE(isPoint(p, {footCorners[static_cast<std::size_t>(k)][0], heights[static_cast<std::size_t>(ring)],
                                        footCorners[static_cast<std::size_t>(k)][1]}));
            }
            // Corner k lies at 225 + 45k degrees about the axis at x 50: corner 0 is at 50 + 6·cos
            // 225° ≈ 45.757, toward −x and −z, matching footCorners[0], and corner 3 at 360° lies
            // on +x.
            const double angle = (225.0 + 45.0 * k) * pi / 180.0;
            worst = std::max({worst, std::fabs(p.x - (50 + radius * std::cos(angle))),
                              std::fabs(p.z - (stalkAxisZ + radius * std::sin(angle)))});
        }
    }
    // The six-digit values may stray from a true circle by up to this much.
    EXPECT_LE(worst, 0.0002);
    // The top ring is 0.9^8 of the foot: corner 3 at x 52.5828 against 55.9999.
    EXPECT_EQ(stalkCorner(table, 9, 3).x, 52.5828f);
}

// Spot-checks single triangles exactly, then the bounds, the welded topology and the facing of
// every triangle.
TEST(WaterPlantStalk, HeldTrianglesBoundsAndSurface)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    struct Row {
        std::size_t triangle; // counted from 1
        std::array<std::array<float, 3>, 3> corners;
    };
    // Triangles 1 to 3 open the foot section, 17 is the first triangle of the section where the
    // radius first shrinks, and 144 is the last.
    const Row rows[] = {
        {1, {{{45.7575f, 0.00131508f, -4.24144f}, {45.7575f, 60.0013f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}}}},
        {2, {{{45.7575f, 0.00131508f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}, {50.0002f, 0.00131508f, -5.99863f}}}},
        {3, {{{50.0002f, 0.00131508f, -5.99863f}, {50.0002f, 60.0013f, -5.99863f}, {54.2428f, 60.0013f, -4.24121f}}}},
        {17, {{{45.7575f, 60.0013f, -4.24144f}, {46.1817f, 120.001f, -3.81716f}, {50.0001f, 120.001f, -5.39863f}}}},
        {144, {{{47.1302f, 480.001f, 0.00123948f}, {48.1737f, 540.001f, -1.82505f}, {47.9708f, 480.001f, -2.02798f}}}},
    };
    // row.triangle counts from 1, hence the − 1 when indexing the list.
    for (const Row& row : rows)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(isPoint(table[row.triangle - 1].corners[k], row.corners[static_cast<std::size_t>(k)]))
                << "triangle " << row.triangle << " corner " << k + 1;

    // The foot rings are the widest, so they set the x and z extremes; ymax is the top ring's
    // height.
    const Box e = boxOf(table);
    EXPECT_EQ(e.xmin, 44.0001f);
    EXPECT_EQ(e.xmax, 55.9999f);
    EXPECT_EQ(e.ymin, 0.00131508f);
    EXPECT_EQ(e.ymax, 540.001f);
    EXPECT_EQ(e.zmin, -5.99863f);
    EXPECT_EQ(e.zmax, 6.00126f);

    // An open column: 80 corners, the two end rings' 16 edges free, every
    // other edge shared by two triangles running it opposite ways.
    const WeldedMesh mesh = weld(trianglesOf(table));
    // 10 rings × 8 corners once equal positions are welded.
    EXPECT_EQ(mesh.positions.size(), 80u);
    const auto uses = undirectedEdgeUses(mesh);
    std::map<int, int> byUse;
    for (const auto& [edge, count] : uses)
        ++byUse[count];
    // Worked: 80 ring edges + 72 upright edges + 72 diagonals = 224. The 16 on rings 0 and 9 have
    // one triangle each, and the other 208 have two.
    EXPECT_EQ(byUse, (std::map<int, int>{{1, 16}, {2, 208}}));
    // Every shared edge is run in opposite directions by its two triangles, so all faces are wound
    // the same way.
    EXPECT_EQ(sameWayEdges(mesh), 0);
    // The two free loops are the foot ring and the top ring.
    EXPECT_EQ(freeEdgeLoops(mesh).loops.size(), 2u);

    // Counter-clockwise seen from outside; the foot prism upright, every
    // higher section leaning in, its outward normals tilting up.
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The horizontal part of the normal, dotted with the corner's offset from the axis, is
        // positive when the face points away from the axis.
        const auto n = normalOf(table[i]);
        const MeshPoint& a = table[i].corners[0];
        EXPECT_GT(n[0] * (a.x - 50) + n[2] * (a.z - stalkAxisZ), 0) << "triangle " << i + 1;
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The first 16 triangles join the two equal foot rings, so their faces stand upright.
        if (i < 16)
            EXPECT_LT(std::fabs(n[1]) / length, 1e-4) << "triangle " << i + 1;
        else
            EXPECT_GT(n[1] / length, 0.001) << "triangle " << i + 1;
    }
}


// ---------------------------------------------------------------- the stem

struct ChainRow {
    // Arc size: the chain has 2m arc segments plus one shoot, so segments = 2m + 1, e.g. 15 for m
    // = 7.
    int m;
    // Summed over the 16 chains this is 128 segments, 2048 triangles per stem.
    int segments;
    // Quarter turns of the chain's first ring about the vertical: 1 puts its corner 1 toward +z.
    int yawQuarters;
    char arcLean[3];   // world direction of the arc's lean, "" for none
    char shootLean[3]; // world direction of the shoot's lean
    // Heights of the first ring's centre and of the shoot's top-ring centre.
    double baseY, tipY;
};

// Stem A's chains as the mesh holds them.
const ChainRow chainRows[16] = {
    {7, 15, 0, "-z", "-z", 0, 703.839},          {7, 15, 1, "+x", "-x", 656.854, 1360.69},
    {6, 13, 1, "+x", "+x", 1313.71, 1933.29},    {6, 13, 2, "+z", "-z", 1886.3, 2505.88},
    {5, 11, 2, "+z", "+z", 2458.9, 2989.86},     {5, 11, 3, "-x", "+x", 2942.88, 3473.84},
    {4, 9, 3, "-x", "-x", 3426.85, 3865.52},     {4, 9, 0, "-z", "+z", 3818.53, 4257.19},
    {3, 7, 0, "-z", "-z", 4210.21, 4553.59},     {3, 7, 1, "+x", "-x", 4506.61, 4849.99},
    {2, 5, 1, "+x", "+x", 4803, 5048.85},        {2, 5, 2, "+z", "-z", 5001.86, 5247.71},
    {1, 3, 2, "+z", "+z", 5200.72, 5347.52},     {1, 3, 3, "-x", "+x", 5300.53, 5447.32},
    {0, 1, 3, "", "-x", 5400.34, 5447.32},       {0, 1, 0, "", "+z", 5400.34, 5447.32},
};

// The stem's construction agrees with the list to within this.
constexpr double stemTolerance = 0.02;

// Six digits at a height of thousands leave a ring of radius 5 tilted by a
// few hundredths of a degree.
constexpr double ringAngleTolerance = 0.06;

using Ring8 = std::array<MeshPoint, 8>;

// One 16-triangle segment of a stem, with both rings recovered from its quads.
struct StemSegment {
    int stem, chain, segment; // segment 2m is the shoot
    std::size_t first;        // its first triangle
    Ring8 bottom, top;        // read back through the quad order
};

// Walks the list in order stem, chain, segment, taking segment counts from chainRows, which gives
// 2 × 128 = 256 segments. Each quad's first triangle gives the bottom corner j as its corner 0 and
// the top corner j as its corner 1.
std::vector<StemSegment> stemSegments(const PlainMeshTable& table)
{
    std::vector<StemSegment> out;
    std::size_t at = 0;
    for (int stem = 0; stem < 2; ++stem)
        for (int chain = 0; chain < 16; ++chain)
            for (int s = 0; s < chainRows[chain].segments; ++s) {
                StemSegment seg{stem, chain, s, at, {}, {}};
                // The bound keeps a shorter list from being read past its end; the rings of such
                // segments stay default points.
                for (std::size_t j = 0; j < 8 && at + 2 * j < table.size(); ++j) {
                    seg.bottom[j] = table[at + 2 * j].corners[0];
                    seg.top[j] = table[at + 2 * j].corners[1];
                }
                out.push_back(seg);
                // Each segment is 8 quads of 2 triangles.
                at += 16;
            }
    return out;
}

// Plain mean of the eight corners, each divided by 8 as it is added; for an even ring this is the
// circle's centre.
std::array<double, 3> centreOf(const Ring8& ring)
{
    std::array<double, 3> c{0, 0, 0};
    for (const MeshPoint& p : ring) {
        c[0] += p.x / 8.0;
        c[1] += p.y / 8.0;
        c[2] += p.z / 8.0;
    }
    return c;
}

// The ring's axis: the normal of its plane, by the corners' cross products.
std::array<double, 3> axisOf(const Ring8& ring)
{
    // Taking the cross products about the centre keeps the ring's position out of the normal, and
    // summing all eight averages out the rounding of single corners.
    const auto c = centreOf(ring);
    std::array<double, 3> n{0, 0, 0};
    for (std::size_t j = 0; j < 8; ++j) {
        const MeshPoint &a = ring[j], &b = ring[(j + 1) % 8];
        const double ax = a.x - c[0], ay = a.y - c[1], az = a.z - c[2];
        const double bx = b.x - c[0], by = b.y - c[1], bz = b.z - c[2];
        // Corners advance from +x toward +z, so b x a points along the axis.
        n[0] += by * az - bz * ay;
        n[1] += bz * ax - bx * az;
        n[2] += bx * ay - by * ax;
    }
    // A unit axis, so axis[1] is the cosine of the tilt from upright and acos of it gives the tilt
    // checked below.
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {n[0] / l, n[1] / l, n[2] / l};
}

// Names the larger horizontal component; a tie, zero included, falls to z, so (0, 0) gives "-z".
std::string horizontalDirection(double dx, double dz)
{
    if (std::fabs(dx) > std::fabs(dz))
        return dx > 0 ? "+x" : "-x";
    return dz > 0 ? "+z" : "-z";
}

TEST(WaterPlantStem, SegmentsRunChainByChainInQuadOrder)
{
    const PlainMeshTable& table = waterPlantStemTable();
    // 2 stems × 128 segments × 16 triangles = 4096.
    ASSERT_EQ(table.size(), 4096u);
    const auto segments = stemSegments(table);
    ASSERT_EQ(segments.size(), 256u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const StemSegment& seg = segments[i];
        SCOPED_TRACE("stem " + std::to_string(seg.stem) + " chain " + std::to_string(seg.chain) + " segment " +
                     std::to_string(seg.segment));
        // Corners 0 and 1 of each quad's first triangle define the rings, so only the other four
        // corners are checked here; next wraps corner 7 to 0.
        int wrong = 0;
        for (std::size_t j = 0; j < 8; ++j) {
            const std::size_t next = (j + 1) % 8;
            const PlainTriangle &a = table[seg.first + 2 * j], &b = table[seg.first + 2 * j + 1];
            // Quad j runs a = (bottom j, top j, top j + 1) and b = (bottom j, top j + 1, bottom j
            // + 1).
            wrong += !sameCorner(a.corners[2], seg.top[next]) || !sameCorner(b.corners[0], seg.bottom[j]) ||
                     !sameCorner(b.corners[1], seg.top[next]) || !sameCorner(b.corners[2], seg.bottom[next]);
        }
        EXPECT_EQ(wrong, 0);
        // Within a chain each segment starts on the ring the one before ended on.
        if (seg.segment > 0) {
            // Counts corners where segment s's bottom differs from segment s − 1's top at the same
            // index; the first segment of each chain is not compared with the chain before.
            int apart = 0;
            for (std::size_t j = 0; j < 8; ++j)
                apart += !sameCorner(seg.bottom[j], segments[i - 1].top[j]);
            EXPECT_EQ(apart, 0);
        }
    }
}

// Only stem 0 is checked here, since stem B is checked as a turned copy of it.
TEST(WaterPlantStem, ChainsRiseLeanAndBranchAsTabled)
{
    const auto segments = stemSegments(waterPlantStemTable());
    for (const StemSegment& seg : segments) {
        if (seg.stem != 0)
            continue;
        const ChainRow& row = chainRows[seg.chain];
        SCOPED_TRACE("chain " + std::to_string(seg.chain));
        // The last segment of every chain is its shoot.
        const bool shoot = seg.segment == row.segments - 1;
        // Chains 14 and 15 have m = 0 and so no arc; their single segment is the shoot.
        if (seg.segment == 0 && row.m > 0) {
            // Every arc starts with an upright segment between level rings,
            // turned to the chain's yaw.
            for (std::size_t j = 0; j < 8; ++j) {
                EXPECT_EQ(seg.bottom[j].y, seg.bottom[0].y);
                EXPECT_EQ(seg.top[j].y, seg.top[0].y);
            }
            // The upright first segment is 50 units tall.
            EXPECT_NEAR(seg.top[0].y - seg.bottom[0].y, 50, 0.001);
            EXPECT_NEAR(centreOf(seg.bottom)[1], row.baseY, stemTolerance);
            // Corner 1 lies on the ring's own +x, turned by the yaw.
            const double yaw = row.yawQuarters * pi / 2;
            // 4.99995 is the ring radius 5 as a six-digit value; with yaw 0, corner 1 sits on +x
            // from the centre.
            EXPECT_NEAR(seg.bottom[1].x - centreOf(seg.bottom)[0], 4.99995 * std::cos(yaw), 1e-3);
            EXPECT_NEAR(seg.bottom[1].z - centreOf(seg.bottom)[2], 4.99995 * std::sin(yaw), 1e-3);
        }
        if (shoot) {
            EXPECT_NEAR(centreOf(seg.top)[1], row.tipY, stemTolerance);
            const auto axis = axisOf(seg.top);
            // The shoot's top ring is tilted 20 degrees from upright.
            EXPECT_NEAR(std::acos(axis[1]) * 180 / pi, 20, ringAngleTolerance);
            EXPECT_EQ(horizontalDirection(axis[0], axis[2]), row.shootLean);
            if (row.m > 0) {
                // The arc leans toward its bend, its last ring 5 degrees off upright.
                const auto arcEnd = centreOf(seg.bottom);
                const auto arcAxis = axisOf(seg.bottom);
                // seg.first / 16 is this segment's index in segments, and stepping back segments −
                // 1 reaches the chain's first segment, whose bottom is the arc's base: for chain 0
                // that is 14 − 14 = 0.
                const auto base = centreOf(segments[seg.first / 16 - static_cast<std::size_t>(row.segments - 1)].bottom);
                EXPECT_EQ(horizontalDirection(arcEnd[0] - base[0], arcEnd[2] - base[2]), row.arcLean);
                // The shoot's bottom ring is the arc's last ring, tilted 5 degrees.
                EXPECT_NEAR(std::acos(arcAxis[1]) * 180 / pi, 5, ringAngleTolerance);
            }
        }
    }
}

TEST(WaterPlantStem, TopShootsAndTheFirstJunction)
{
    const PlainMeshTable& table = waterPlantStemTable();
    const auto segments = stemSegments(table);
    // Linear search for a chain's shoot on stem 0, falling back to the first segment.
    auto shootOf = [&](int chain) -> const StemSegment& {
        for (const StemSegment& seg : segments)
            if (seg.stem == 0 && seg.chain == chain && seg.segment == chainRows[chain].segments - 1)
                return seg;
        return segments.front();
    };
    // Chain 14: a straight prism, both rings tilted 20 degrees toward -x.
    for (const Ring8* ring : {&shootOf(14).bottom, &shootOf(14).top}) {
        const auto axis = axisOf(*ring);
        EXPECT_NEAR(axis[0], -std::sin(20 * pi / 180), 1e-3);
        EXPECT_NEAR(axis[1], std::cos(20 * pi / 180), 1e-3);
        EXPECT_NEAR(axis[2], 0, 1e-3);
    }
    // Chain 15 starts on chain 13's last arc ring, corner for corner, and ends
    // a quarter turn away: the middle of the segment narrows.
    for (std::size_t j = 0; j < 8; ++j)
        EXPECT_TRUE(sameCorner(shootOf(15).bottom[j], shootOf(13).bottom[j])) << "corner " << j;
    // c15 is the twisted segment's top-ring centre.
    const auto c15 = centreOf(shootOf(15).top);
    EXPECT_NEAR(c15[1], 5447.32, stemTolerance);
    // The smallest distance from the line joining the ring centres to the midpoint of a corner
    // pair. For a ring of radius 5 turned a quarter turn, each midpoint lies about 5·cos 45° ≈
    // 3.54 from that line, while an untwisted prism would keep 5.
    double middle = 1e9;
    const auto m15 = centreOf(shootOf(15).bottom);
    for (std::size_t j = 0; j < 8; ++j) {
        const MeshPoint &a = shootOf(15).bottom[j], &b = shootOf(15).top[j];
        const double mx = (a.x + b.x) / 2 - (m15[0] + c15[0]) / 2, mz = (a.z + b.z) / 2 - (m15[2] + c15[2]) / 2;
        middle = std::min(middle, std::sqrt(mx * mx + mz * mz));
    }
    EXPECT_LT(middle, 4.0);

    // The first triangle, and the level ring that starts chain 1 on the 5
    // degree ring ending chain 0's arc.
    EXPECT_TRUE(isPoint(table[0].corners[0], {3.53553f, 0, -3.53553f}));
    EXPECT_TRUE(isPoint(table[0].corners[1], {3.53553f, 50, -3.53553f}));
    EXPECT_TRUE(isPoint(table[0].corners[2], {4.99995f, 50, 0}));
    // Chain 0 has 15 segments at indices 0 to 14, so index 15 is chain 1's first.
    const StemSegment& chain1 = segments[15];
    ASSERT_EQ(chain1.chain, 1);
    const auto level = centreOf(chain1.bottom);
    EXPECT_NEAR(level[0], 0, stemTolerance);
    EXPECT_NEAR(level[1], 656.854, stemTolerance);
    EXPECT_NEAR(level[2], -207.102, stemTolerance);
    // Chain 1 has yaw of one quarter turn, so corner 1 lies on +z and corner 0, 45 degrees before
    // it, lies toward both +x and +z.
    EXPECT_GT(chain1.bottom[0].x, level[0]);
    EXPECT_GT(chain1.bottom[0].z, level[2]);
    // Index 13 is chain 0's last arc segment (14 is its shoot); its top ring ends the arc.
    const Ring8& arcEnd = segments[13].top;
    const auto arcCentre = centreOf(arcEnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(arcCentre[static_cast<std::size_t>(i)], level[static_cast<std::size_t>(i)], 1e-3);
    EXPECT_NEAR(std::acos(axisOf(arcEnd)[1]) * 180 / pi, 5, ringAngleTolerance);

    // Highest points: the upper corners of the tilted tips of chains 13 to 15.
    const Box e = boxOf(table);
    // Each of chains 13 to 15 reaches the list's top height with one of its shoot's top corners.
    for (int chain : {13, 14, 15}) {
        float top = -1e9f;
        for (const MeshPoint& p : shootOf(chain).top)
            top = std::max(top, p.y);
        EXPECT_EQ(top, e.ymax) << "chain " << chain;
    }
}

TEST(WaterPlantStem, StemBIsStemATurnedAQuarterTurn)
{
    const PlainMeshTable& table = waterPlantStemTable();
    ASSERT_EQ(table.size(), 4096u);
    int differing = 0;
    for (std::size_t i = 0; i < 2048; ++i)
        for (int k = 0; k < 3; ++k) {
            const MeshPoint &a = table[i].corners[k], &b = table[i + 2048].corners[k];
            // Stem B is stem A turned about the vertical with 100 added along x: (x, y, z) becomes
            // (z + 100, y, −x). The x value is rounded with sixDigitFloat, so (3.53553, 0,
            // −3.53553) must come back as exactly (96.4645, 0, −3.53553).
            differing += b.x != sixDigitFloat(static_cast<double>(a.z) + 100) || b.y != a.y || b.z != -a.x;
        }
    EXPECT_EQ(differing, 0);
}

TEST(WaterPlantStem, WoundCounterClockwiseSeenFromOutside)
{
    const PlainMeshTable& table = waterPlantStemTable();
    int inward = 0, checked = 0;
    for (const StemSegment& seg : stemSegments(table)) {
        if (seg.chain == 15)
            continue; // the twisted segment has no clean outside
        // The midpoint of the two ring centres serves as the point on the segment's axis.
        const auto b = centreOf(seg.bottom), t = centreOf(seg.top);
        for (std::size_t i = seg.first; i < seg.first + 16; ++i) {
            const auto n = normalOf(table[i]);
            double out = 0;
            for (int axis = 0; axis < 3; ++axis) {
                double c = 0;
                for (const MeshPoint& p : table[i].corners)
                    c += (&p.x)[axis] / 3;
                out += n[static_cast<std::size_t>(axis)] * (c - (b[static_cast<std::size_t>(axis)] + t[static_cast<std::size_t>(axis)]) / 2);
            }
            // Counts faces whose normal points toward the axis midpoint or lies along the face.
            inward += out <= 0;
            ++checked;
        }
    }
    // Chain 15 is one segment on each stem: 2 × 16 triangles skipped.
    EXPECT_EQ(checked, 4096 - 32);
    EXPECT_EQ(inward, 0);
}


// ---------------------------------------------------------------- the leaves

// The leaves rebuilt from their rules alone, in double precision: rings of
// radius 5, nodes from the stem path's 50-unit steps (or from the reference
// table), the second shoot as the first turned a quarter turn.
struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 v) { return {s * v.x, s * v.y, s * v.z}; }
double dotOf(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 crossOf(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Scales v to length 1.
V3 unit(V3 v) { return (1 / std::sqrt(dotOf(v, v))) * v; }
double deg(double d) { return d * pi / 180; }
V3 toV3(const MeshPoint& p) { return {p.x, p.y, p.z}; }

const V3 up{0, 1, 0};
// Reads a name such as "+x": any sign other than '+' counts as negative, and any axis other than
// 'x' counts as z.
V3 direction(const char* d)
{
    const double sign = d[0] == '+' ? 1 : -1;
    return d[1] == 'x' ? V3{sign, 0, 0} : V3{0, 0, sign};
}

struct NodeRow {
    // Shoot 1 or 2, and whorl index 0 to 13 along it.
    int shoot, k;
    // Where the whorl starts in the leaf list: 0, 318, 636 … for bladed whorls, 3180 to 3468 for a
    // bare one (288), 3756 to 3964 for a tip whorl (208).
    std::size_t firstTriangle;
    // "bladed", "bare" or "tip": which decides the petiole stride and the whorl's size.
    const char* kind;
    const char *bend, *lean;
    // The node centre expected in the list.
    V3 node;
};

const NodeRow nodeRows[28] = {
    {1, 0, 0, "bladed", "-z", "-z", {0.000, 844.793, -275.506}},
    {1, 1, 318, "bladed", "+x", "-x", {138.698, 1501.650, -207.105}},
    {1, 2, 636, "bladed", "+x", "+x", {428.929, 2074.240, -207.113}},
    {1, 3, 954, "bladed", "+z", "-z", {360.530, 2646.840, -122.091}},
    {1, 4, 1272, "bladed", "+z", "+z", {360.542, 3130.814, 122.010}},
    {1, 5, 1590, "bladed", "-x", "+x", {321.649, 3614.790, 53.609}},
    {1, 6, 1908, "bladed", "-x", "-x", {115.779, 4006.470, 53.626}},
    {1, 7, 2226, "bladed", "-z", "+z", {184.183, 4398.150, 52.962}},
    {1, 8, 2544, "bladed", "-z", "-z", {184.165, 4694.547, -122.867}},
    {1, 9, 2862, "bladed", "+x", "-x", {154.788, 4990.940, -54.459}},
    {1, 10, 3180, "bare", "+x", "+x", {308.994, 5189.800, -54.479}},
    {1, 11, 3468, "bare", "+z", "-z", {240.582, 5388.660, -105.476}},
    {1, 12, 3756, "tip", "+z", "+z", {240.604, 5488.470, 35.689}},
    {1, 13, 3964, "tip", "-x", "+x", {304.640, 5588.280, -32.727}},
    {2, 0, 4172, "bladed", "-x", "-x", {-175.506, 844.796, -0.005}},
    {2, 1, 4490, "bladed", "-z", "+z", {-107.102, 1501.650, -138.700}},
    {2, 2, 4808, "bladed", "-z", "-z", {-107.102, 2074.247, -428.932}},
    {2, 3, 5126, "bladed", "+x", "-x", {-22.082, 2646.840, -360.530}},
    {2, 4, 5444, "bladed", "+x", "+x", {222.020, 3130.820, -360.537}},
    {2, 5, 5762, "bladed", "+z", "-z", {153.618, 3614.798, -321.645}},
    {2, 6, 6080, "bladed", "+z", "+z", {153.628, 4006.470, -115.775}},
    {2, 7, 6398, "bladed", "-x", "+x", {152.967, 4398.150, -184.179}},
    {2, 8, 6716, "bladed", "-x", "-x", {-22.862, 4694.550, -184.165}},
    {2, 9, 7034, "bladed", "-z", "+z", {45.545, 4990.940, -154.787}},
    {2, 10, 7352, "bare", "-z", "-z", {45.529, 5189.800, -308.993}},
    {2, 11, 7640, "bare", "+x", "-x", {-5.470, 5388.660, -240.582}},
    {2, 12, 7928, "tip", "+x", "+x", {135.695, 5488.470, -240.601}},
    {2, 13, 8136, "tip", "+z", "-z", {67.281, 5588.280, -304.638}},
};

// The elbow quads' splits, by lean and parity, petioles 1 to 5.
struct SplitRowT {
    const char* lean;
    // The whorl index k % 2.
    int parity;
    // One string per petiole; each of the 8 letters chooses how addRebuiltSegment splits the elbow
    // quad at that ring position.
    const char* splits[5];
};
// Eight rows, four leans × two parities; each odd row holds exactly one 'D', in its second
// petiole.
const SplitRowT splitRowsT[] = {
    {"+x", 0, {"ACCAAABA", "BCCCABBB", "CACACABA", "ACCAABCA", "ACBCABCB"}},
    {"+x", 1, {"ABABACAC", "BDABCAAC", "CAABAAAC", "CCBBBABC", "CACBBACC"}},
    {"+z", 0, {"ACCAAABA", "CCCBABBC", "BACABABA", "ABCAACCA", "ACBBABCC"}},
    {"+z", 1, {"ACACACAB", "CDACBAAB", "BAACAAAB", "BBBCCABB", "BACCCACB"}},
    {"-x", 0, {"ABBAAACA", "BBBCACCC", "BABABACA", "ABBAACCA", "ABBBACCB"}},
    {"-x", 1, {"ACACABAB", "CDABBAAB", "BAACAAAB", "BCCCCABB", "BACBCABC"}},
    {"-z", 0, {"ABBAAACA", "BBBCACCB", "BABACACA", "ABBAACBA", "ABCCACBB"}},
    {"-z", 1, {"ACABABAC", "CDABBAAC", "CAABAAAC", "CCCBBACC", "CABBBABC"}},
};

// Triangles from one petiole's start to the next's, by whorl kind.
std::size_t petioleStride(const char* kind)
{
    // A bladed petiole is 3 ring segments × 16 + 6 blade triangles = 54, a bare one is 48, and a
    // tip one has only 2 segments, 32.
    return std::string(kind) == "bladed" ? 54 : std::string(kind) == "bare" ? 48 : 32;
}

// Which part of a whorl a triangle belongs to, for the accuracies.
// Six digits keep heights of thousands to a hundredth.
constexpr double sixDigitStep = 0.01;

// The values also index the per-part worst distances, so their order matters.
enum Part { twigPart, elbowPart, petiolePart, bladePart };

struct RebuiltTriangle {
    std::array<V3, 3> corners;
    Part part;
};

// The frame of one whorl: its node, twig axis, first ring direction, lean, fan normal and five
// petiole directions.
struct WhorlFrame {
    V3 node, axis, e1, lean, fanUp;
    std::array<V3, 5> petioles;
};

// The twig axis tilts 20 degrees from upright toward the lean, and e1 = bend × up is horizontal.
// The central petiole d5 swings from the axis toward e1, h is horizontal and perpendicular to it,
// and fanUp = h × d5 is normal to the fan. Petioles 1 to 4 sit at +4g, +2g, −4g and −2g from d5 in
// the d5–h plane, so 1 and 3, and 2 and 4, mirror each other about d5.
WhorlFrame whorlFrame(V3 node, V3 bend, V3 lean)
{
    WhorlFrame f;
    f.node = node;
    f.lean = lean;
    f.axis = std::cos(deg(20)) * up + std::sin(deg(20)) * lean;
    f.e1 = crossOf(bend, up);
    const double b = deg(62.708), g = deg(18.183);
    const V3 d5 = std::cos(b) * f.axis + std::sin(b) * f.e1;
    // Normalised because d5 is not perpendicular to up.
    const V3 h = unit(crossOf(d5, up));
    f.fanUp = crossOf(h, d5);
    f.petioles = {std::cos(4 * g) * d5 + std::sin(4 * g) * h, std::cos(2 * g) * d5 + std::sin(2 * g) * h,
                  std::cos(4 * g) * d5 - std::sin(4 * g) * h, std::cos(2 * g) * d5 - std::sin(2 * g) * h, d5};
    return f;
}

// Position q sits 5 units from c at 45q degrees, starting on r and turning toward −(d × r), so q =
// 2 is c − 5(d × r). The ring has radius 5 when r is a unit vector at right angles to d.
std::array<V3, 8> ringOf(V3 c, V3 d, V3 r)
{
    std::array<V3, 8> ring;
    for (int q = 0; q < 8; ++q)
        ring[static_cast<std::size_t>(q)] = c + (5 * std::cos(deg(45 * q))) * r - (5 * std::sin(deg(45 * q))) * crossOf(d, r);
    return ring;
}

// Pairs position i with its predecessor b = (i + 7) % 8, so position 0 pairs with 7. A and B split
// on the diagonal p_i–q_b and C and D on q_i–p_b; B and D give the same two triangles as A and C
// in the other order. A null splits means A everywhere.
void addRebuiltSegment(std::vector<RebuiltTriangle>& out, const std::array<V3, 8>& p, const std::array<V3, 8>& q,
                       const char* splits, Part part)
{
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t b = (i + 7) % 8;
        switch (splits ? splits[i] : 'A') {
        case 'A':
            out.push_back({{p[i], q[i], q[b]}, part});
            out.push_back({{p[i], q[b], p[b]}, part});
            break;
        case 'B':
            out.push_back({{p[i], q[b], p[b]}, part});
            out.push_back({{p[i], q[i], q[b]}, part});
            break;
        case 'C':
            out.push_back({{p[i], q[i], p[b]}, part});
            out.push_back({{q[i], q[b], p[b]}, part});
            break;
        default:
            out.push_back({{q[i], q[b], p[b]}, part});
            out.push_back({{p[i], q[i], p[b]}, part});
            break;
        }
    }
}

// Bends come in pairs; each whorl leans along its bend for even k and opposite it for odd k.
const char* bendsOfShoot1[14] = {"-z", "+x", "+x", "+z", "+z", "-x", "-x", "-z", "-z", "+x", "+x", "+z", "+z", "-x"};

// The branch points of the first shoot: 50-unit steps leaning 5 degrees more
// each step up to the middle of the internode and back.
std::array<V3, 14> branchPoints()
{
    std::array<V3, 14> points;
    V3 p{0, 0, 0};
    for (int k = 0; k < 14; ++k) {
        // Whorl k's internode has n = 14, 14, 12, 12, … 2, 2 steps of 50 units, continuing from
        // the previous branch point.
        const int n = 14 - 2 * (k / 2);
        for (int i = 0; i < n; ++i) {
            // The lean grows 5 degrees a step to the middle and back: for n = 14 it runs 0, 5, …
            // 35 at i = 7, then down to 5 at i = 13.
            const double t = deg(5.0 * std::min(i, n - i));
            p = p + 50.0 * (std::cos(t) * up + std::sin(t) * direction(bendsOfShoot1[k]));
        }
        points[static_cast<std::size_t>(k)] = p;
    }
    return points;
}

// The same quarter turn and x offset as stem B; turnDirection turns a direction without the
// offset.
V3 turnToShoot2(V3 p) { return {p.z + 100, p.y, -p.x}; }
V3 turnDirection(V3 d) { return {d.z, d.y, -d.x}; }
std::string nameOf(V3 d) { return horizontalDirection(d.x, d.z); }

// Emits triangles in list order: shoot 1 then 2, and for each whorl its 3 twig segments, then for
// each petiole its ring segments followed by its blade. With nodesFromTable the computed node is
// replaced by the one in nodeRows.
std::vector<RebuiltTriangle> rebuildLeaves(bool nodesFromTable)
{
    std::vector<RebuiltTriangle> out;
    const auto branches = branchPoints();
    for (int shoot = 1; shoot <= 2; ++shoot)
        for (int k = 0; k < 14; ++k) {
            V3 bend = direction(bendsOfShoot1[k]);
            // Even whorls lean along the bend and odd ones against it.
            V3 lean = k % 2 == 0 ? bend : -1.0 * bend;
            const V3 axis1 = std::cos(deg(20)) * up + std::sin(deg(20)) * lean;
            // The node lies 200 units along the tilted axis from the branch point.
            V3 node = branches[static_cast<std::size_t>(k)] + 200.0 * axis1;
            if (shoot == 2) {
                node = turnToShoot2(node);
                bend = turnDirection(bend);
                lean = turnDirection(lean);
            }
            if (nodesFromTable)
                node = nodeRows[(shoot - 1) * 14 + k].node;
            const WhorlFrame f = whorlFrame(node, bend, lean);
            const std::string leanName = nameOf(lean);
            const SplitRowT* splits = nullptr;
            // Picks the split row by the lean's name and the whorl's parity.
            for (const SplitRowT& row : splitRowsT)
                if (leanName == row.lean && row.parity == k % 2)
                    splits = &row;
            std::array<std::array<V3, 8>, 4> twig;
            for (int i = 0; i < 4; ++i)
                twig[static_cast<std::size_t>(i)] = ringOf(node - (150.0 - 50 * i) * f.axis, f.axis, f.e1);
            for (std::size_t i = 0; i < 3; ++i)
                addRebuiltSegment(out, twig[i], twig[i + 1], nullptr, twigPart);
            // The tip whorls, k 12 and 13, have petioles of two rings.
            const int rings = k >= 12 ? 2 : 3;
            for (std::size_t j = 0; j < 5; ++j) {
                const V3 d = f.petioles[j];
                std::array<V3, 8> previous = twig[3];
                for (int i = 1; i <= rings; ++i) {
                    // Petiole rings are centred 50, 100 and 150 units out, with position 0 along
                    // fanUp.
                    const auto ring = ringOf(node + (50.0 * i) * d, d, f.fanUp);
                    // Only the elbow, the segment leaving the node ring, uses the split letters;
                    // later segments use split A.
                    addRebuiltSegment(out, previous, ring, i == 1 ? splits->splits[j] : nullptr, i == 1 ? elbowPart : petiolePart);
                    previous = ring;
                }
                // Whorls from k 10 up have no blades.
                if (k >= 10)
                    continue;
                // The apex is the centre of the petiole's third ring.
                const V3 apex = node + 150.0 * d;
                std::array<V3, 7> outline;
                for (int path = 0; path < 7; ++path) {
                    // Path 3 is the blade's centre line; the seven paths fan out at multiples of
                    // 18.183 degrees in the plane of d and fanUp × d.
                    const double theta = (path - 3) * deg(18.183);
                    V3 h = std::cos(theta) * d + std::sin(theta) * crossOf(f.fanUp, d), u = f.fanUp;
                    // The centre path of the fifth petiole bends with its own coefficient.
                    const double c = j == 4 && path == 3 ? 0.180885 : 0.2;
                    V3 p = apex;
                    // Paths 0 and 6 take 1 step and path 3 takes 4, each 100 units long.
                    for (int step = 0; step < 4 - std::abs(path - 3); ++step) {
                        // Each step turns h toward −u by an angle proportional to h's horizontal
                        // length, so the path curls down, and it curls more slowly as h steepens.
                        const double t = c * std::sqrt(h.x * h.x + h.z * h.z);
                        const V3 nh = std::cos(t) * h - std::sin(t) * u;
                        u = std::sin(t) * h + std::cos(t) * u;
                        h = nh;
                        p = p + 100.0 * h;
                    }
                    outline[static_cast<std::size_t>(path)] = p;
                }
                // Fans six triangles (outline[i], outline[i − 1], apex) between neighbouring
                // outline points.
                for (std::size_t i = 1; i < 7; ++i)
                    out.push_back({{outline[i], outline[i - 1], apex}, bladePart});
            }
        }
    return out;
}

double distance(V3 a, V3 b) { return std::sqrt(dotOf(a - b, a - b)); }

// The worst corner distance of each part between the list and a rebuild.
std::array<double, 4> worstByPart(const PlainMeshTable& table, const std::vector<RebuiltTriangle>& rebuilt)
{
    std::array<double, 4> worst{0, 0, 0, 0};
    // Compares corner k of triangle i in both lists, up to the shorter list, and keeps the largest
    // distance for the rebuilt triangle's part.
    for (std::size_t i = 0; i < table.size() && i < rebuilt.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            worst[rebuilt[i].part] = std::max(worst[rebuilt[i].part], distance(toV3(table[i].corners[k]), rebuilt[i].corners[k]));
    return worst;
}

// The node ring of the whorl starting at `first`: the top ring of its last
// twig segment, which runs split A.
std::array<MeshPoint, 8> nodeRingAt(const PlainMeshTable& table, std::size_t first)
{
    std::array<MeshPoint, 8> ring;
    for (std::size_t q = 0; q < 8; ++q)
        ring[q] = table[first + 32 + 2 * q].corners[1];
    return ring;
}
// Position q of the twig's first ring, from corner 0 of its first segment's quad q.
std::array<MeshPoint, 8> baseRingAt(const PlainMeshTable& table, std::size_t first)
{
    std::array<MeshPoint, 8> ring;
    for (std::size_t q = 0; q < 8; ++q)
        ring[q] = table[first + 2 * q].corners[0];
    return ring;
}

TEST(WaterPlantLeaves, WhorlsSitOnTheReferenceNodesInOrder)
{
    const PlainMeshTable& table = waterPlantLeafTable();
    ASSERT_EQ(table.size(), 8344u);
    // Triangles per whorl by kind, as per petioleStride: 48 + 5 × 54, 48 + 5 × 48, 48 + 5 × 32.
    const std::map<std::string, std::size_t> sizes{{"bladed", 318}, {"bare", 288}, {"tip", 208}};
    double worst = 0;
    for (std::size_t w = 0; w < 28; ++w) {
        const NodeRow& row = nodeRows[w];
        SCOPED_TRACE("shoot " + std::to_string(row.shoot) + " whorl " + std::to_string(row.k));
        // The last whorl runs to the end of the list.
        const std::size_t next = w + 1 < 28 ? nodeRows[w + 1].firstTriangle : table.size();
        EXPECT_EQ(next - row.firstTriangle, sizes.at(row.kind));
        const auto node = centreOf(nodeRingAt(table, row.firstTriangle));
        worst = std::max(worst, distance({node[0], node[1], node[2]}, row.node));
        // The twig leans toward the lean direction; node-ring position 0 lies
        // toward bend x up.
        const auto base = centreOf(baseRingAt(table, row.firstTriangle));
        EXPECT_EQ(horizontalDirection(node[0] - base[0], node[2] - base[2]), row.lean);
        const MeshPoint p0 = nodeRingAt(table, row.firstTriangle)[0];
        // Node-ring position 0 lies along e1 = bend × up, and up × (bend × up) is the horizontal
        // bend again.
        const V3 e1 = unit(V3{p0.x - node[0], p0.y - node[1], p0.z - node[2]});
        EXPECT_EQ(nameOf(crossOf(up, e1)), row.bend);
        // The twig rises 140.954 over its 150 units and reaches 51.303 toward the lean.
        EXPECT_NEAR(node[1] - base[1], 140.954, sixDigitStep);
        // Worked: 150 · cos 20° ≈ 140.954 up and 150 · sin 20° ≈ 51.303 across.
        EXPECT_NEAR(std::hypot(node[0] - base[0], node[2] - base[2]), 51.303, sixDigitStep);
        // The first petiole starts at node-ring position 0.
        EXPECT_TRUE(sameCorner(table[row.firstTriangle + 48].corners[0], p0));
    }
    EXPECT_LE(worst, 0.0164);
}

TEST(WaterPlantLeaves, CornersMatchARebuildFromTheRules)
{
    const PlainMeshTable& table = waterPlantLeafTable();
    const auto fromPath = rebuildLeaves(false);
    // The comparison is by index, so both lists must be the same length.
    ASSERT_EQ(fromPath.size(), table.size());
    const auto worst = worstByPart(table, fromPath);
    EXPECT_LE(worst[twigPart], 0.018);
    EXPECT_LE(worst[elbowPart], 0.025);
    EXPECT_LE(worst[petiolePart], 0.036);
    EXPECT_LE(worst[bladePart], 0.082);
    // The list's sample triangles: the first twig quad, the first petiole and
    // the first blade triangle.
    struct Sample {
        std::size_t triangle;
        std::array<V3, 3> corners;
        double tolerance;
    };
    const Sample samples[] = {
        {0, {{{4.99995, 703.839, -224.203}, {4.99995, 750.824, -241.304}, {3.53553, 749.614, -244.626}}}, 0.018},
        {1, {{{4.99995, 703.839, -224.203}, {3.53553, 749.614, -244.626}, {3.53553, 702.63, -227.525}}}, 0.018},
        {96, {{{64.7348, 785.233, 41.4364}, {33.3471, 821.05, -56.6419}, {64.4633, 863.979, -141.43}}}, 0.082},
    };
    for (const Sample& s : samples)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_LE(distance(toV3(table[s.triangle].corners[k]), s.corners[k]), s.tolerance)
                << "triangle " << s.triangle << " corner " << k;
    // Triangle 48 opens the first elbow; its corner 0 is node-ring position 0.
    EXPECT_LE(distance(toV3(table[48].corners[0]), {4.99995, 844.793, -275.506}), 0.018);
}

TEST(WaterPlantLeaves, ElbowSplitsAndEdgeUses)
{
    const PlainMeshTable& table = waterPlantLeafTable();
    // Read every elbow's split back from its triangles: the node ring, and the
    // petiole's first ring from the split-A segment that follows.
    std::map<char, int> splits;
    for (const NodeRow& row : nodeRows) {
        const auto node = nodeRingAt(table, row.firstTriangle);
        const std::size_t stride = petioleStride(row.kind);
        for (std::size_t j = 0; j < 5; ++j) {
            // The elbow of petiole j starts after the 48 twig triangles, e.g. first + 48 + 2 × 54
            // for a bladed whorl's third petiole.
            const std::size_t elbow = row.firstTriangle + 48 + j * stride;
            std::array<MeshPoint, 8> ring1;
            for (std::size_t q = 0; q < 8; ++q)
                ring1[q] = table[elbow + 16 + 2 * q].corners[0];
            for (std::size_t q = 0; q < 8; ++q) {
                const std::size_t b = (q + 7) % 8;
                const MeshPoint &p0 = node[q], &q0 = ring1[q], &q1 = ring1[b], &p1 = node[b];
                auto is = [&](const PlainTriangle& t, const MeshPoint& x, const MeshPoint& y, const MeshPoint& z) {
                    return sameTriangle(t, PlainTriangle{{x, y, z}});
                };
                const PlainTriangle &t1 = table[elbow + 2 * q], &t2 = table[elbow + 2 * q + 1];
                // Matches each letter's triangle pair as addRebuiltSegment builds it, '?' when
                // none fits.
                const char split = is(t1, p0, q0, q1) && is(t2, p0, q1, p1)   ? 'A'
                                   : is(t1, p0, q1, p1) && is(t2, p0, q0, q1) ? 'B'
                                   : is(t1, p0, q0, p1) && is(t2, q0, q1, p1) ? 'C'
                                   : is(t1, q0, q1, p1) && is(t2, p0, q0, p1) ? 'D'
                                                                              : '?';
                ++splits[split];
            }
        }
    }
    // Worked: 28 whorls × 5 elbows × 8 quads = 1120 = 434 + 336 + 336 + 14, the 14 D's being one
    // per odd whorl.
    EXPECT_EQ(splits, (std::map<char, int>{{'A', 434}, {'B', 336}, {'C', 336}, {'D', 14}}));

    // Node-ring edges are used six times: once by the twig, once the other
    // way by each elbow. Every other edge is used twice in opposite
    // directions, or once on an open end or a blade's rim and outer spokes.
    const WeldedMesh mesh = weld(trianglesOf(table));
    // Worked: a bladed whorl welds to 32 twig corners + 5 × (24 ring corners + 8 blade points) =
    // 192, a bare one to 152, a tip one to 112; 20 × 192 + 4 × 152 + 4 × 112 = 4896.
    EXPECT_EQ(mesh.positions.size(), 4896u);
    std::map<int, int> byUse;
    for (const auto& [edge, count] : undirectedEdgeUses(mesh))
        ++byUse[count];
    // Twig base rings 28 × 8, petiole end rings 28 × 5 × 8, and 100 blades (20 bladed whorls × 5)
    // each with 6 rim edges and 2 outer spokes.
    const int free = 28 * 8 + 28 * 5 * 8 + 100 * 8;
    EXPECT_EQ(byUse[1], free);
    EXPECT_EQ(byUse[6], 28 * 8);
    // Use counts of exactly 1, 2 and 6 and no other.
    EXPECT_EQ(byUse.size(), 3u);
    const EdgeUses directed = directedEdgeUses(mesh);
    int badNodeEdges = 0, sameWay = 0;
    for (const auto& [edge, count] : directed) {
        // Counts how often the same edge is run the other way.
        const auto reverse = directed.find({edge.second, edge.first});
        const int back = reverse == directed.end() ? 0 : reverse->second;
        // A six-use node edge must be run once one way and five times the other; every other edge
        // may run at most once in each direction.
        if (count + back == 6)
            badNodeEdges += !((count == 1 && back == 5) || (count == 5 && back == 1));
        else
            sameWay += count > 1;
    }
    EXPECT_EQ(badNodeEdges, 0);
    EXPECT_EQ(sameWay, 0);
    // No degenerate triangle and no two triangles on the same three corners.
    std::set<std::array<int, 3>> seen;
    int degenerate = 0, repeated = 0;
    for (const auto& t : mesh.triangles) {
        degenerate += t[0] == t[1] || t[1] == t[2] || t[0] == t[2];
        // Sorting the indices makes any order of the same three corners compare equal.
        std::array<int, 3> sorted = t;
        std::sort(sorted.begin(), sorted.end());
        repeated += !seen.insert(sorted).second;
    }
    EXPECT_EQ(degenerate, 0);
    EXPECT_EQ(repeated, 0);
    // The open edges close into loops of eight: the twigs' base rings, the
    // petioles' last rings, and each blade's rim with its two outer spokes.
    const FreeLoops loops = freeEdgeLoops(mesh);
    EXPECT_EQ(loops.broken, 0);
    EXPECT_EQ(loops.loops.size(), 28u + 28 * 5 + 100);
    int notEight = 0;
    for (const auto& loop : loops.loops)
        notEight += loop.size() != 8;
    EXPECT_EQ(notEight, 0);
}

TEST(WaterPlantLeaves, FanAndBladesKeepTheirShape)
{
    const PlainMeshTable& table = waterPlantLeafTable();
    const auto branches = branchPoints();
    // (p, v, w) of outline points 0 to 6 for blades 1, 2 and 5; 3 and 4 are 1
    // and 2 mirrored.
    const double blades[3][7][3] = {
        {{56.92, -19.19, 79.95}, {153.50, -57.48, 113.03}, {260.04, -113.58, 85.41}, {344.53, -184.38, 0},
         {259.84, -113.34, -85.34}, {153.76, -56.16, -113.22}, {57.04, -18.15, -80.11}},
        {{56.84, -19.87, 79.84}, {153.17, -58.47, 112.79}, {259.84, -113.34, 85.34}, {345.42, -181.68, 0},
         {261.43, -109.44, -85.87}, {154.19, -54.44, -113.54}, {57.04, -18.15, -80.11}},
        {{56.92, -19.24, 79.94}, {153.76, -56.16, 113.22}, {261.43, -109.44, 85.87}, {356.65, -162.93, 0},
         {261.43, -109.44, -85.87}, {153.76, -56.16, -113.22}, {56.92, -19.24, -79.94}},
    };
    // Distance from apex to the middle outline point, per blade.
    const double tips[5] = {390.76, 390.29, 390.76, 390.29, 392.11};
    const double elevations[5] = {7.35, 20.30, 7.35, 20.30, 25.52};
    // Signed horizontal angle of each petiole from the central one, positive toward h.
    const double azimuths[5] = {74.33, 39.21, -74.33, -39.21, 0};
    double worstBlade = 0, worstTip = 0, worstElevation = 0, worstAzimuth = 0;
    int aboveFan = 0;
    for (const NodeRow& row : nodeRows) {
        if (std::string(row.kind) != "bladed")
            continue;
        V3 bend = direction(row.bend), lean = direction(row.lean);
        // For shoot 1 this gives the lean: along the bend for even k, against it for odd.
        const double side = row.k % 2 == 0 ? 1.0 : -1.0;
        const V3 axis1 = std::cos(deg(20)) * up + (side * std::sin(deg(20))) * direction(bendsOfShoot1[row.k]);
        // The node comes from the path, not from nodeRows.
        V3 node = branches[static_cast<std::size_t>(row.k)] + 200.0 * axis1;
        if (row.shoot == 2)
            node = turnToShoot2(node);
        const WhorlFrame f = whorlFrame(node, bend, lean);
        // Horizontal and perpendicular to the central petiole; it fixes the sign of the azimuth.
        const V3 h = unit(crossOf(f.petioles[4], up));
        for (std::size_t j = 0; j < 5; ++j) {
            // 96 = 48 twig triangles + the first petiole's 48 ring triangles; each later petiole
            // adds 54.
            const std::size_t blade = row.firstTriangle + 96 + 54 * j;
            const V3 apex = toV3(table[blade].corners[2]);
            std::array<V3, 7> outline;
            // In fan order, outline point 0 is corner 1 of the first blade triangle and point i is
            // corner 0 of triangle i − 1.
            outline[0] = toV3(table[blade].corners[1]);
            for (std::size_t i = 1; i < 7; ++i)
                outline[i] = toV3(table[blade + i - 1].corners[0]);
            // Blade coordinates: p along the petiole, v along fanUp, w = d × fanUp.
            const V3 d = f.petioles[j], a = f.fanUp, w = crossOf(d, a);
            for (std::size_t i = 0; i < 7; ++i) {
                const V3 r = outline[i] - apex;
                const double pvw[3] = {dotOf(r, d), dotOf(r, a), dotOf(r, w)};
                // Blades 3 and 4 are 1 and 2 mirrored: point i is point 6 - i with w negated.
                const bool mirrored = j == 2 || j == 3;
                // Petiole 5 uses row 2, petioles 1 and 3 row 0, petioles 2 and 4 row 1. A mirrored
                // blade reads the point 6 − i and flips w: petiole 3's point 0 expects w 80.11.
                const auto& want = blades[j == 4 ? 2 : j % 2][mirrored ? 6 - i : i];
                for (int c = 0; c < 3; ++c)
                    worstBlade = std::max(worstBlade, std::fabs(pvw[c] - (mirrored && c == 2 ? -want[c] : want[c])));
                // Counts outline points on or above the fan plane; blades must hang below it.
                aboveFan += pvw[1] >= 0;
            }
            worstTip = std::max(worstTip, std::fabs(distance(outline[3], apex) - tips[j]));
            // The petiole's direction read back from the mesh: apex from node.
            const V3 along = unit(apex - node);
            worstElevation = std::max(worstElevation, std::fabs(std::asin(along.y) * 180 / pi - elevations[j]));
            // The angle between the horizontal projections of the central petiole and this one,
            // signed by whether the turn goes toward h.
            const V3 flat = unit({along.x, 0, along.z}), centre = unit({f.petioles[4].x, 0, f.petioles[4].z});
            const double azimuth = std::atan2(dotOf(crossOf(centre, flat), up) * (dotOf(crossOf(centre, h), up) > 0 ? 1 : -1),
                                              dotOf(centre, flat)) * 180 / pi;
            worstAzimuth = std::max(worstAzimuth, std::fabs(azimuth - azimuths[j]));
        }
    }
    // The table's hundredths, and six digits on apex and point high up the shoot.
    EXPECT_LE(worstBlade, 0.005 + 2 * sixDigitStep / 2);
    EXPECT_LE(worstTip, 0.005 + 2 * sixDigitStep / 2);
    EXPECT_LE(worstElevation, 0.006);
    EXPECT_LE(worstAzimuth, 0.006);
    EXPECT_EQ(aboveFan, 0);
}

TEST(WaterPlantLeaves, WindClockwiseFromOutsideAndBladesFromAbove)
{
    const PlainMeshTable& table = waterPlantLeafTable();
    const auto rebuilt = rebuildLeaves(false);
    int wrong = 0, checked = 0;
    for (const NodeRow& row : nodeRows) {
        // The row's index comes from the pointer difference; the last whorl runs to the end of the
        // list.
        const std::size_t end = &row - nodeRows + 1 < 28 ? (&row + 1)->firstTriangle : table.size();
        for (std::size_t i = row.firstTriangle; i < end; ++i) {
            const auto n = normalOf(table[i]);
            const V3 normal{n[0], n[1], n[2]};
            if (rebuilt[i].part == bladePart) {
                // Blade normals must point down, so blades run clockwise when seen from above.
                wrong += normal.y >= 0;
                ++checked;
            } else if (rebuilt[i].part != elbowPart) {
                // Outward: away from the segment's axis, the mean of its two
                // rings (split A uses every ring position three times).
                const std::size_t offset = i - row.firstTriangle;
                const std::size_t stride = petioleStride(row.kind);
                // Twig segments start every 16 triangles, and petiole segments every 16 within
                // each stride. Worked for a bladed whorl: offset 122 → 74 past the twig → petiole
                // 1, 20 in → start 48 + 54 + 16 = 118.
                const std::size_t start = offset < 48 ? offset / 16 * 16
                                                      : 48 + (offset - 48) / stride * stride + (offset - 48) % stride / 16 * 16;
                V3 centre{0, 0, 0};
                for (std::size_t t = 0; t < 16; ++t)
                    for (const MeshPoint& p : table[row.firstTriangle + start + t].corners)
                        centre = centre + (1.0 / 48) * toV3(p);
                V3 mid{0, 0, 0};
                for (const MeshPoint& p : table[i].corners)
                    mid = mid + (1.0 / 3) * toV3(p);
                // Normals must point toward the axis, so tube faces run clockwise when seen from
                // outside.
                wrong += dotOf(normal, mid - centre) >= 0;
                ++checked;
            }
        }
    }
    // Elbows are skipped: 28 × 5 × 16 = 2240, leaving 6104.
    EXPECT_EQ(checked, 8344 - 28 * 5 * 16);
    EXPECT_EQ(wrong, 0);
}

TEST(WaterPlantLeaves, TwigsStartOnTheStemsShootRings)
{
    const PlainMeshTable& leaves = waterPlantLeafTable();
    const auto segments = stemSegments(waterPlantStemTable());
    double worst = 0;
    int joined = 0;
    for (const NodeRow& row : nodeRows) {
        const auto base = baseRingAt(leaves, row.firstTriangle);
        for (const StemSegment& seg : segments) {
            // Shoot s belongs to stem s − 1, and whorl k to chain k; only the chain's shoot
            // segment is compared.
            if (seg.stem != row.shoot - 1 || seg.chain != row.k || seg.segment != chainRows[seg.chain].segments - 1)
                continue;
            ++joined;
            // Leaf ring position q is the stem's shoot-ring point q + 1.
            for (std::size_t q = 0; q < 8; ++q)
                worst = std::max(worst, distance(toV3(base[q]), toV3(seg.top[(q + 1) % 8])));
        }
    }
    // Every whorl found its shoot exactly once.
    EXPECT_EQ(joined, 28);
    EXPECT_LE(worst, 0.0001);
}

// ---------------------------------------------------------------- all three

struct MeshCase {
    // Label for traces.
    const char* what;
    void (*draw)();
    const PlainMeshTable& (*table)();
    std::size_t triangles;
    std::size_t positions;
    // Order: xmin, xmax, ymin, ymax, zmin, zmax.
    std::array<float, 6> extent; // x, y, z: least and greatest
    // Zero for the stalk means its bounds must match exactly.
    double extentTolerance;      // the construction's own
};

const MeshCase meshCases[] = {
    {"stalk", drawWaterPlantStalkMesh, waterPlantStalkTable, 144, 80,
     {44.0001f, 55.9999f, 0.00131508f, 540.001f, -5.99863f, 6.00126f}, 0},
    {"stem", drawWaterPlantStemMesh, waterPlantStemTable, 4096, 2232,
     {-128.901f, 382.325f, 0, 5449.04f, -382.328f, 75.4056f}, stemTolerance},
    {"leaves", drawWaterPlantLeafMesh, waterPlantLeafTable, 8344, 4896,
     {-677.385f, 930.815f, 702.129f, 5635.88f, -930.814f, 623.899f}, 0.082},
};

TEST(WaterPlantMeshes, ValuesAreSixDigitDecimals)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        int off = 0, negativeZero = 0;
        for (const PlainTriangle& t : c.table())
            for (const MeshPoint& p : t.corners)
                for (float v : {p.x, p.y, p.z}) {
                    // A value counts only if rounding it to six digits gives it back unchanged.
                    off += sixDigitFloat(v) != v;
                    // Negative zero is counted on its own, since it compares equal to zero.
                    negativeZero += v == 0 && std::signbit(v);
                }
        EXPECT_EQ(off, 0);
        EXPECT_EQ(negativeZero, 0);
        EXPECT_EQ(c.table().size(), c.triangles);
        EXPECT_EQ(weld(trianglesOf(c.table())).positions.size(), c.positions);
        const Box e = boxOf(c.table());
        const std::array<float, 6> got{e.xmin, e.xmax, e.ymin, e.ymax, e.zmin, e.zmax};
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.extent[i], c.extentTolerance) << "bound " << i;
    }
}

using WaterPlantDrawTest = GlTest;

TEST_F(WaterPlantDrawTest, RoutinesSendTheirTablesAsBarePositions)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        const auto& e = c.extent;
        const float margin = 10;
        // A window coordinate keeps about seven digits of the view's width,
        // and the plants stand thousands of units tall (a position of the
        // leaves comes back within 5e-4): the tolerance grows with the view.
        const float tolerance = (e[3] - e[2] + 2 * margin) * 2e-6f + 1e-3f;
        // The view box is the expected bounds widened by 10 units on every side.
        expectMeshStream({c.draw,
                          {e[0] - margin, e[1] + margin, e[2] - margin, e[3] + margin, e[4] - margin, e[5] + margin},
                          tolerance,
                          std::nullopt},
                         c.table());
    }
}

} // namespace

namespace {

// One plant as the aquarium draws it: plant colour, no texture, both faces,
// under the plant scale; the triangles' edges drawn over it in a darker green
// so that the tubes and blades can be told apart in a picture.
void drawPlantForLooking()
{
    glDisable(GL_TEXTURE_2D);
    // Culling is off so both faces of each triangle show.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    // Brings plant units of thousands down to a few tenths.
    glScalef(0.00005f, 0.00005f, 0.00005f);
    glColor3f(0.5f, 1.0f, 0.5f);
    // The offset pushes filled faces back, so the edge lines drawn afterward at the same depth
    // stay visible.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    drawWaterPlantMeshes();
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The second pass draws only the triangle edges, in the darker green.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.1f, 0.4f, 0.1f);
    drawWaterPlantMeshes();
    // Fill mode is restored so later drawing is unaffected.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
}

struct View {
    const char* name;
    // Plant-scaled box seen, in screen axes: across, up, and depth toward the eye.
    float across0, across1, up0, up1;
    // The picture is 256 pixels per tile in each direction.
    int tilesAcross, tilesUp;
    // Turns the scene so the view looks down onto it from above.
    bool fromAbove;
};

// Renders the view in tiles of the 256 x 256 surface into one picture.
Picture renderView(const View& view)
{
    const int tile = 256;
    Picture picture;
    picture.width = tile * view.tilesAcross;
    picture.height = tile * view.tilesUp;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    // Worked for the front view: (960 + 720)/3 = 560 and (5700 + 60)/10 = 576 plant units per
    // tile, each times the scale.
    const float stepAcross = (view.across1 - view.across0) / view.tilesAcross;
    const float stepUp = (view.up1 - view.up0) / view.tilesUp;
    for (int ty = 0; ty < view.tilesUp; ++ty)
        for (int tx = 0; tx < view.tilesAcross; ++tx) {
            glViewport(0, 0, tile, tile);
            glClearColor(0.05f, 0.1f, 0.2f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Depth −1 to 1 is enough: even the top at 5700 × 5e-5 ≈ 0.29 falls inside it, in
            // either view.
            glOrtho(view.across0 + tx * stepAcross, view.across0 + (tx + 1) * stepAcross, view.up0 + ty * stepUp,
                    view.up0 + (ty + 1) * stepUp, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            if (view.fromAbove)
                glRotatef(90, 1, 0, 0); // looking down: -z up the picture
            drawPlantForLooking();
            // Tile row ty counts up from the bottom; the picture's rows run down.
            const Picture tilePicture = readFrame(0, 0, tile, tile);
            // Tile row 0, the bottom one, lands at picture row (tilesUp − 1) × 256.
            const std::size_t top = static_cast<std::size_t>(view.tilesUp - 1 - ty) * tile;
            for (int row = 0; row < tile; ++row)
                std::memcpy(&picture.rgb[((top + static_cast<std::size_t>(row)) * static_cast<std::size_t>(picture.width) +
                                          static_cast<std::size_t>(tx * tile)) * 3],
                            &tilePicture.rgb[static_cast<std::size_t>(row) * tile * 3], static_cast<std::size_t>(tile) * 3);
        }
    return picture;
}

using WaterPlantLookTest = GlTest;

// Written to PNGs when VARNO_MESH_PNG_DIR names a folder.
TEST_F(WaterPlantLookTest, OnePlantFromTheFrontAndFromAbove)
{
    // The same scale that drawPlantForLooking applies.
    const float s = 0.00005f;
    // The front view is 3 × 10 tiles, 768 × 2560 pixels.
    const View front{"front", -720 * s, 960 * s, -60 * s, 5700 * s, 3, 10, false};
    const View above{"above", -720 * s, 960 * s, -660 * s, 960 * s, 4, 4, true};
    // The lowest whorls close up, where the twigs leave the stems' side shoots.
    const View whorl{"lowest-whorls", -300 * s, 450 * s, 600 * s, 975 * s, 4, 2, false};
    for (const View& view : {front, above, whorl}) {
        SCOPED_TRACE(view.name);
        const Picture picture = renderView(view);
        // The plant's green and its darker edges against the dark blue water.
        const double share = shareOf(picture, [](const Rgb8& c) { return c[1] > 60; });
        // Thin tubes and a few hundred blades: a plant, not an empty tank nor a block.
        EXPECT_GT(share, 0.01);
        EXPECT_LT(share, 0.6);
        // The check passes whether or not a picture is written.
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("water-plant-") + view.name));
    }
}

} // namespace
