#include "meshes/water_plant.h"
#include "meshes/water_plant_model.h"
#include "meshes/water_plant_rings.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using waterplant::sixDigits;

const double pi = std::acos(-1.0);

bool sameBits(const MeshPoint& a, const MeshPoint& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult isPoint(const MeshPoint& p, std::array<float, 3> want)
{
    if (p.x == want[0] && p.y == want[1] && p.z == want[2])
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << want[0]
                                         << ", " << want[1] << ", " << want[2] << ")";
}

struct Extent {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
};
Extent extentOf(const PlainMeshTable& table)
{
    Extent e;
    for (const PlainTriangle& t : table)
        for (const MeshPoint& p : t.corners) {
            e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
            e.y0 = std::min(e.y0, p.y), e.y1 = std::max(e.y1, p.y);
            e.z0 = std::min(e.z0, p.z), e.z1 = std::max(e.z1, p.z);
        }
    return e;
}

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
    if (ring == 9)
        return table[static_cast<std::size_t>(16 * 8 + 2 * corner)].corners[1];
    return table[static_cast<std::size_t>(16 * ring + 2 * corner)].corners[0];
}

TEST(WaterPlantStalk, SectionsFollowTheRingOrder)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    ASSERT_EQ(table.size(), 144u);
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 8; ++k) {
            const MeshPoint lk = stalkCorner(table, s, k), lk1 = stalkCorner(table, s, (k + 1) % 8);
            const MeshPoint uk = stalkCorner(table, s + 1, k), uk1 = stalkCorner(table, s + 1, (k + 1) % 8);
            const PlainTriangle& first = table[static_cast<std::size_t>(16 * s + 2 * k)];
            const PlainTriangle& second = table[static_cast<std::size_t>(16 * s + 2 * k + 1)];
            SCOPED_TRACE("section " + std::to_string(s) + " side " + std::to_string(k));
            EXPECT_TRUE(sameBits(first.corners[0], lk) && sameBits(first.corners[1], uk) && sameBits(first.corners[2], uk1));
            EXPECT_TRUE(sameBits(second.corners[0], lk) && sameBits(second.corners[1], uk1) && sameBits(second.corners[2], lk1));
        }
}

TEST(WaterPlantStalk, RingHeightsRadiiAndHeldCorners)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    const std::array<float, 10> heights{0.00131508f, 60.0013f, 120.001f, 180.001f, 240.001f,
                                        300.001f, 360.001f, 420.001f, 480.001f, 540.001f};
    const std::array<std::array<float, 2>, 8> footCorners{{{45.7575f, -4.24144f}, {50.0002f, -5.99863f},
                                                           {54.2428f, -4.24121f}, {55.9999f, 0.00147313f},
                                                           {54.2425f, 4.24407f}, {49.9998f, 6.00126f},
                                                           {45.7572f, 4.24384f}, {44.0001f, 0.00115703f}}};
    double worst = 0;
    for (int ring = 0; ring < 10; ++ring) {
        const double radius = ring == 0 ? 6.0 : 6.0 * std::pow(0.9, ring - 1);
        for (int k = 0; k < 8; ++k) {
            const MeshPoint p = stalkCorner(table, ring, k);
            EXPECT_EQ(p.y, heights[static_cast<std::size_t>(ring)]) << "ring " << ring;
            if (ring <= 1) {
                EXPECT_TRUE(isPoint(p, {footCorners[static_cast<std::size_t>(k)][0], heights[static_cast<std::size_t>(ring)],
                                        footCorners[static_cast<std::size_t>(k)][1]}));
            }
            const double angle = (225.0 + 45.0 * k) * pi / 180.0;
            worst = std::max({worst, std::fabs(p.x - (50 + radius * std::cos(angle))),
                              std::fabs(p.z - (stalkAxisZ + radius * std::sin(angle)))});
        }
    }
    EXPECT_LE(worst, 0.0002);
    // The top ring is 0.9^8 of the foot: corner 3 at x 52.5828 against 55.9999.
    EXPECT_EQ(stalkCorner(table, 9, 3).x, 52.5828f);
}

TEST(WaterPlantStalk, HeldTrianglesBoundsAndSurface)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    struct Row {
        std::size_t triangle; // counted from 1
        std::array<std::array<float, 3>, 3> corners;
    };
    const Row rows[] = {
        {1, {{{45.7575f, 0.00131508f, -4.24144f}, {45.7575f, 60.0013f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}}}},
        {2, {{{45.7575f, 0.00131508f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}, {50.0002f, 0.00131508f, -5.99863f}}}},
        {3, {{{50.0002f, 0.00131508f, -5.99863f}, {50.0002f, 60.0013f, -5.99863f}, {54.2428f, 60.0013f, -4.24121f}}}},
        {17, {{{45.7575f, 60.0013f, -4.24144f}, {46.1817f, 120.001f, -3.81716f}, {50.0001f, 120.001f, -5.39863f}}}},
        {144, {{{47.1302f, 480.001f, 0.00123948f}, {48.1737f, 540.001f, -1.82505f}, {47.9708f, 480.001f, -2.02798f}}}},
    };
    for (const Row& row : rows)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(isPoint(table[row.triangle - 1].corners[k], row.corners[static_cast<std::size_t>(k)]))
                << "triangle " << row.triangle << " corner " << k + 1;

    const Extent e = extentOf(table);
    EXPECT_EQ(e.x0, 44.0001f);
    EXPECT_EQ(e.x1, 55.9999f);
    EXPECT_EQ(e.y0, 0.00131508f);
    EXPECT_EQ(e.y1, 540.001f);
    EXPECT_EQ(e.z0, -5.99863f);
    EXPECT_EQ(e.z1, 6.00126f);

    // An open column: 80 corners, the two end rings' 16 edges free, every
    // other edge shared by two triangles running it opposite ways.
    const WeldedMesh mesh = weld(trianglesOf(table));
    EXPECT_EQ(mesh.positions.size(), 80u);
    const auto uses = undirectedEdgeUses(mesh);
    std::map<int, int> byUse;
    for (const auto& [edge, count] : uses)
        ++byUse[count];
    EXPECT_EQ(byUse, (std::map<int, int>{{1, 16}, {2, 208}}));
    EXPECT_EQ(sameWayEdges(mesh), 0);
    EXPECT_EQ(freeEdgeLoops(mesh).loops.size(), 2u);

    // Counter-clockwise seen from outside; the foot prism upright, every
    // higher section leaning in, its outward normals tilting up.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto n = normalOf(table[i]);
        const MeshPoint& a = table[i].corners[0];
        EXPECT_GT(n[0] * (a.x - 50) + n[2] * (a.z - stalkAxisZ), 0) << "triangle " << i + 1;
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (i < 16)
            EXPECT_LT(std::fabs(n[1]) / length, 1e-4) << "triangle " << i + 1;
        else
            EXPECT_GT(n[1] / length, 0.001) << "triangle " << i + 1;
    }
}


// ---------------------------------------------------------------- the stem

struct ChainRow {
    int m;
    int segments;
    int yawQuarters;
    char arcLean[3];   // world direction of the arc's lean, "" for none
    char shootLean[3]; // world direction of the shoot's lean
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

struct StemSegment {
    int stem, chain, segment; // segment 2m is the shoot
    std::size_t first;        // its first triangle
    Ring8 bottom, top;        // read back through the quad order
};

std::vector<StemSegment> stemSegments(const PlainMeshTable& table)
{
    std::vector<StemSegment> out;
    std::size_t at = 0;
    for (int stem = 0; stem < 2; ++stem)
        for (int chain = 0; chain < 16; ++chain)
            for (int s = 0; s < chainRows[chain].segments; ++s) {
                StemSegment seg{stem, chain, s, at, {}, {}};
                for (std::size_t j = 0; j < 8 && at + 2 * j < table.size(); ++j) {
                    seg.bottom[j] = table[at + 2 * j].corners[0];
                    seg.top[j] = table[at + 2 * j].corners[1];
                }
                out.push_back(seg);
                at += 16;
            }
    return out;
}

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
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {n[0] / l, n[1] / l, n[2] / l};
}

std::string horizontalDirection(double dx, double dz)
{
    if (std::fabs(dx) > std::fabs(dz))
        return dx > 0 ? "+x" : "-x";
    return dz > 0 ? "+z" : "-z";
}

TEST(WaterPlantStem, SegmentsRunChainByChainInQuadOrder)
{
    const PlainMeshTable& table = waterPlantStemTable();
    ASSERT_EQ(table.size(), 4096u);
    const auto segments = stemSegments(table);
    ASSERT_EQ(segments.size(), 256u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const StemSegment& seg = segments[i];
        SCOPED_TRACE("stem " + std::to_string(seg.stem) + " chain " + std::to_string(seg.chain) + " segment " +
                     std::to_string(seg.segment));
        int wrong = 0;
        for (std::size_t j = 0; j < 8; ++j) {
            const std::size_t next = (j + 1) % 8;
            const PlainTriangle &a = table[seg.first + 2 * j], &b = table[seg.first + 2 * j + 1];
            wrong += !sameBits(a.corners[2], seg.top[next]) || !sameBits(b.corners[0], seg.bottom[j]) ||
                     !sameBits(b.corners[1], seg.top[next]) || !sameBits(b.corners[2], seg.bottom[next]);
        }
        EXPECT_EQ(wrong, 0);
        // Within a chain each segment starts on the ring the one before ended on.
        if (seg.segment > 0) {
            int apart = 0;
            for (std::size_t j = 0; j < 8; ++j)
                apart += !sameBits(seg.bottom[j], segments[i - 1].top[j]);
            EXPECT_EQ(apart, 0);
        }
    }
}

TEST(WaterPlantStem, ChainsRiseLeanAndBranchAsTabled)
{
    const auto segments = stemSegments(waterPlantStemTable());
    for (const StemSegment& seg : segments) {
        if (seg.stem != 0)
            continue;
        const ChainRow& row = chainRows[seg.chain];
        SCOPED_TRACE("chain " + std::to_string(seg.chain));
        const bool shoot = seg.segment == row.segments - 1;
        if (seg.segment == 0 && row.m > 0) {
            // Every arc starts with an upright segment between level rings,
            // turned to the chain's yaw.
            for (std::size_t j = 0; j < 8; ++j) {
                EXPECT_EQ(seg.bottom[j].y, seg.bottom[0].y);
                EXPECT_EQ(seg.top[j].y, seg.top[0].y);
            }
            EXPECT_NEAR(seg.top[0].y - seg.bottom[0].y, 50, 0.001);
            EXPECT_NEAR(centreOf(seg.bottom)[1], row.baseY, stemTolerance);
            // Corner 1 lies on the ring's own +x, turned by the yaw.
            const double yaw = row.yawQuarters * pi / 2;
            EXPECT_NEAR(seg.bottom[1].x - centreOf(seg.bottom)[0], 4.99995 * std::cos(yaw), 1e-3);
            EXPECT_NEAR(seg.bottom[1].z - centreOf(seg.bottom)[2], 4.99995 * std::sin(yaw), 1e-3);
        }
        if (shoot) {
            EXPECT_NEAR(centreOf(seg.top)[1], row.tipY, stemTolerance);
            const auto axis = axisOf(seg.top);
            EXPECT_NEAR(std::acos(axis[1]) * 180 / pi, 20, ringAngleTolerance);
            EXPECT_EQ(horizontalDirection(axis[0], axis[2]), row.shootLean);
            if (row.m > 0) {
                // The arc leans toward its bend, its last ring 5 degrees off upright.
                const auto arcEnd = centreOf(seg.bottom);
                const auto arcAxis = axisOf(seg.bottom);
                const auto base = centreOf(segments[seg.first / 16 - static_cast<std::size_t>(row.segments - 1)].bottom);
                EXPECT_EQ(horizontalDirection(arcEnd[0] - base[0], arcEnd[2] - base[2]), row.arcLean);
                EXPECT_NEAR(std::acos(arcAxis[1]) * 180 / pi, 5, ringAngleTolerance);
            }
        }
    }
}

TEST(WaterPlantStem, TopShootsAndTheFirstJunction)
{
    const PlainMeshTable& table = waterPlantStemTable();
    const auto segments = stemSegments(table);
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
        EXPECT_TRUE(sameBits(shootOf(15).bottom[j], shootOf(13).bottom[j])) << "corner " << j;
    const auto c15 = centreOf(shootOf(15).top);
    EXPECT_NEAR(c15[1], 5447.32, stemTolerance);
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
    const StemSegment& chain1 = segments[15];
    ASSERT_EQ(chain1.chain, 1);
    const auto level = centreOf(chain1.bottom);
    EXPECT_NEAR(level[0], 0, stemTolerance);
    EXPECT_NEAR(level[1], 656.854, stemTolerance);
    EXPECT_NEAR(level[2], -207.102, stemTolerance);
    EXPECT_GT(chain1.bottom[0].x, level[0]);
    EXPECT_GT(chain1.bottom[0].z, level[2]);
    const Ring8& arcEnd = segments[13].top;
    const auto arcCentre = centreOf(arcEnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(arcCentre[static_cast<std::size_t>(i)], level[static_cast<std::size_t>(i)], 1e-3);
    EXPECT_NEAR(std::acos(axisOf(arcEnd)[1]) * 180 / pi, 5, ringAngleTolerance);

    // Highest points: the upper corners of the tilted tips of chains 13 to 15.
    const Extent e = extentOf(table);
    for (int chain : {13, 14, 15}) {
        float top = -1e9f;
        for (const MeshPoint& p : shootOf(chain).top)
            top = std::max(top, p.y);
        EXPECT_EQ(top, e.y1) << "chain " << chain;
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
            differing += b.x != sixDigits(static_cast<double>(a.z) + 100) || b.y != a.y || b.z != -a.x;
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
            inward += out <= 0;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4096 - 32);
    EXPECT_EQ(inward, 0);
}

// ---------------------------------------------------------------- all three

struct MeshCase {
    const char* what;
    void (*draw)();
    const PlainMeshTable& (*table)();
    std::size_t triangles;
    std::size_t positions;
    std::array<float, 6> extent; // x, y, z: least and greatest
    double extentTolerance;      // the construction's own
};

const MeshCase meshCases[] = {
    {"stalk", drawWaterPlantStalkMesh, waterPlantStalkTable, 144, 80,
     {44.0001f, 55.9999f, 0.00131508f, 540.001f, -5.99863f, 6.00126f}, 0},
    {"stem", drawWaterPlantStemMesh, waterPlantStemTable, 4096, 2232,
     {-128.901f, 382.325f, 0, 5449.04f, -382.328f, 75.4056f}, stemTolerance},
};

TEST(WaterPlantMeshes, ValuesAreSixDigitDecimals)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        int off = 0;
        for (const PlainTriangle& t : c.table())
            for (const MeshPoint& p : t.corners)
                for (float v : {p.x, p.y, p.z})
                    off += sixDigits(v) != v || std::signbit(v) != std::signbit(sixDigits(v));
        EXPECT_EQ(off, 0);
        EXPECT_EQ(c.table().size(), c.triangles);
        EXPECT_EQ(weld(trianglesOf(c.table())).positions.size(), c.positions);
        const Extent e = extentOf(c.table());
        const std::array<float, 6> got{e.x0, e.x1, e.y0, e.y1, e.z0, e.z1};
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.extent[i], c.extentTolerance) << "bound " << i;
    }
}

using WaterPlantDrawTest = GlTest;

bool polygonIs(const FeedbackPolygon& polygon, const PlainTriangle& triangle, float tolerance)
{
    if (polygon.vertices.size() != 3)
        return false;
    for (int start = 0; start < 3; ++start) {
        bool all = true;
        for (int k = 0; k < 3 && all; ++k) {
            const ObjectPoint p = objectPoint(polygon.vertices[static_cast<std::size_t>(k)]);
            const MeshPoint& c = triangle.corners[(start + k) % 3];
            all = std::fabs(c.x - p.x) < tolerance && std::fabs(c.y - p.y) < tolerance && std::fabs(c.z - p.z) < tolerance;
        }
        if (all)
            return true;
    }
    return false;
}

TEST_F(WaterPlantDrawTest, RoutinesSendTheirTablesAsBarePositions)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        const auto& e = c.extent;
        const float margin = 10;
        setOrthoView(e[0] - margin, e[1] + margin, e[2] - margin, e[3] + margin, e[4] - margin, e[5] + margin);
        glDisable(GL_CULL_FACE);
        glColor3f(0.5f, 1.0f, 0.5f);
        glTexCoord2f(0.25f, 0.75f);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        const auto first = capturePolygons(c.draw);
        const auto second = capturePolygons(c.draw);
        const PlainMeshTable& table = c.table();
        ASSERT_EQ(first.size(), c.triangles);
        ASSERT_EQ(second.size(), c.triangles);
        // A window coordinate keeps about seven digits of the view's width.
        const float tolerance = (e[3] - e[2] + 2 * margin) * 2e-6f + 1e-3f;
        EXPECT_TRUE(polygonIs(first.front(), table.front(), tolerance));
        EXPECT_TRUE(polygonIs(first.back(), table.back(), tolerance));
        int differing = 0, coloured = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (first[i].vertices.size() != 3 || second[i].vertices.size() != 3) {
                ++differing;
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const FeedbackVertex &a = first[i].vertices[k], &b = second[i].vertices[k];
                differing += a.x != b.x || a.y != b.y || a.z != b.z;
                coloured += a.r != 0.5f || a.g != 1.0f || a.b != 0.5f || a.s != 0.25f || a.t != 0.75f;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(coloured, 0) << "the stream set a colour or a texture coordinate";
        GLfloat colour[4], texCoord[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
        EXPECT_EQ(colour[0], 0.5f);
        EXPECT_EQ(colour[1], 1.0f);
        EXPECT_EQ(colour[2], 0.5f);
        EXPECT_EQ(texCoord[0], 0.25f);
        EXPECT_EQ(texCoord[1], 0.75f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
