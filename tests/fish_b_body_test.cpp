// The species B body: counts and sections, the mirror, topology, the
// reference rows and points, the texture rule, the trunk's four-point rule,
// the ring table, the bands regenerated from the rings, the linings'
// orientation, the call stream, and pictures of the body under its texture.

#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_body_figures.h"
#include "meshes/fish_b/fish_model_b.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using namespace fishb;

// Checks the species B body mesh against how it is built: section counts and bounds, the z mirror
// of the second half, the welded surface's topology, reference corners and ring points, the
// texture rule, the ring table and four-point rule, each band rebuilt from the rings, the linings'
// facing, the GL call stream and rendered pictures. Triangles come from fishBBodyTable and rings
// from fishBBodyRings; the helpers below number triangles from 1 and rings from 0, and compare
// positions through pointKey, which the mesh_checks helpers also use to weld corners into shared
// positions. halfCount is the size of the first half: the table holds twice as many triangles, and
// triangle k + halfCount is the mirror of triangle k. The two drawing tests run in the GlTest
// fixture; the others only read the tables.
constexpr std::size_t halfCount = 2107;

// Triangle numbers start at 1, as in the section ranges and reference rows, so triangle 1 is
// element 0; number must lie in 1..2 * halfCount, since nothing here checks it.
const MeshTriangle& triangle(int number) { return fishBBodyTable()[static_cast<std::size_t>(number - 1)]; }
// Rings are numbered from 0, ring 0 being the snout profile; tailRing is read through this helper
// as well.
const std::vector<MeshPoint>& ring(int r) { return fishBBodyRings().rings[static_cast<std::size_t>(r)]; }

// Compares positions only, through pointKey, so texture coordinates play no part; two points are
// the same exactly when their keys are equal.
bool samePoint(const MeshPoint& p, const MeshCorner& c) { return pointKey(p.x, p.y, p.z) == pointKey(c.x, c.y, c.z); }
bool samePoint(const MeshPoint& a, const MeshPoint& b) { return pointKey(a.x, a.y, a.z) == pointKey(b.x, b.y, b.z); }

// The unmirrored half as plain triangles, whose seam edges stay open because their partners lie in
// the second half.
std::vector<Triangle3> halfTriangles()
{
    const auto all = trianglesOf(fishBBodyTable());
    // The iterator offset is cast to a signed type to match the iterator's difference type.
    return {all.begin(), all.begin() + static_cast<long>(halfCount)};
}

// Returns the dot product of the unnormalised normal (b - a) x (c - a) with the direction (dx, dy,
// dz); it is positive when the corners turn counter-clockwise seen from the side the direction
// points to. Example: corners (0,0,0), (1,0,0), (0,1,0) give normal (0,0,1), so direction (0,0,1)
// gives 1 and (0,0,-1) gives -1.
double normalDot(const MeshTriangle& t, double dx, double dy, double dz)
{
    const MeshCorner &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return (uy * vz - uz * vy) * dx + (uz * vx - ux * vz) * dy + (ux * vy - uy * vx) * dz;
}

// ---- Counts, sections and the mirror ----

TEST(FishBBody, SectionsCountsAndBounds)
{
    const MeshTable& table = fishBBodyTable();
    // The first two conditions for everything below: both halves present, so table[k + halfCount]
    // exists for every k of the first half.
    ASSERT_EQ(table.size(), 2 * halfCount);
    // One section of the first half: its triangle range, the positions it brings that no earlier
    // section had, how many of those lie on z = 0, and its coordinate bounds.
    struct Section {
        const char* name;
        int first, last, newPositions, newOnSeam;
        float xMin, xMax, yMin, yMax, zMax;
    };
    // The ranges run without gap from 1 to halfCount and must stay in this order, because
    // newPositions depends on which sections came first.
    const Section sections[] = {
        {"swept body", 1, 2016, 1106, 145, -0.200068f, 0.143755f, -0.0691199f, 0.0420687f, 0.0330098f},
        {"tail-end cap", 2017, 2048, 17, 17, 0.136832f, 0.146474f, -0.0212644f, 0.0105204f, 0.00164133f},
        {"gill lining", 2049, 2067, 8, 1, -0.167321f, -0.123062f, -0.0473626f, 0.0106317f, 0.0294389f},
        {"mouth lining", 2068, 2107, 20, 11, -0.199657f, -0.17136f, -0.0258892f, -0.00785696f, 0.0172209f},
    };
    // Shared across sections, so a position met in an earlier section is not counted again in a
    // later one.
    std::set<PointKey> seen;
    for (const Section& s : sections) {
        SCOPED_TRACE(s.name);
        int added = 0, addedOnSeam = 0;
        // Starting bounds of 1 and -1 lie outside every coordinate of the body, which stays within
        // about 0.2 of the origin.
        float xMin = 1, xMax = -1, yMin = 1, yMax = -1, zMin = 1, zMax = -1;
        for (int k = s.first; k <= s.last; ++k)
            for (const MeshCorner& c : triangle(k).corners) {
                if (seen.insert(pointKey(c.x, c.y, c.z)).second) {
                    ++added;
                    // Counts a new position on the seam only when its z is exactly 0, so near-zero
                    // values would not count.
                    addedOnSeam += c.z == 0.0f;
                }
                xMin = std::min(xMin, c.x), xMax = std::max(xMax, c.x);
                yMin = std::min(yMin, c.y), yMax = std::max(yMax, c.y);
                zMin = std::min(zMin, c.z), zMax = std::max(zMax, c.z);
            }
        EXPECT_EQ(added, s.newPositions);
        EXPECT_EQ(addedOnSeam, s.newOnSeam);
        EXPECT_EQ(xMin, s.xMin);
        EXPECT_EQ(xMax, s.xMax);
        EXPECT_EQ(yMin, s.yMin);
        EXPECT_EQ(yMax, s.yMax);
        // Every section reaches the seam and none goes below it, so zMin is 0 in each.
        EXPECT_EQ(zMin, 0.0f);
        EXPECT_EQ(zMax, s.zMax);
    }
    // 1106 + 17 + 8 + 20 = 1151 distinct positions in the first half.
    EXPECT_EQ(seen.size(), 1151u);
    // Of the first half's 1151 positions, 145 + 17 + 1 + 11 = 174 lie on the seam and are shared
    // with the mirror; the other 977 appear again mirrored, giving 1151 + 977 = 2128.
    EXPECT_EQ(weld(trianglesOf(table)).positions.size(), 2128u);
}

TEST(FishBBody, SecondHalfIsTheZMirrorWithPositiveZeroOnTheSeam)
{
    const MeshTable& table = fishBBodyTable();
    int negativeZero = 0, mismatched = 0, belowSeam = 0;
    for (std::size_t k = 0; k < halfCount; ++k) {
        const MeshTriangle &t = table[k], &m = table[k + halfCount];
        for (int c = 0; c < 3; ++c) {
            const MeshCorner& a = t.corners[c];
            // The mirror keeps corner 0 and swaps corners 1 and 2, so corner c of triangle k
            // matches corner 0, 2 or 1 of its mirror, which reverses the winding so the mirrored
            // faces still turn outward.
            const MeshCorner& b = m.corners[c == 0 ? 0 : 3 - c];
            // Negating 0.0f would give -0.0f, whose sign bit is set; a seam corner must map to +0,
            // so it is kept as it is.
            const float z = a.z == 0.0f ? 0.0f : -a.z;
            // pointKey serves here as a key for any three floats: one key checks s, t and x, the
            // other y and the negated z.
            mismatched += pointKey(a.s, a.t, a.x) != pointKey(b.s, b.t, b.x) || pointKey(a.y, z, 0) != pointKey(b.y, b.z, 0);
            // The first half must lie entirely on z >= 0.
            belowSeam += a.z < 0;
        }
    }
    // Scans both halves, so a -0 anywhere in the table is counted.
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners)
            negativeZero += c.z == 0.0f && std::signbit(c.z);
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(belowSeam, 0);
    EXPECT_EQ(negativeZero, 0);
    // One pair of texture coordinates per position, the same on its mirror.
    std::map<std::array<std::uint32_t, 3>, std::pair<float, float>> texture;
    int clashes = 0;
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners) {
            const auto [it, added] = texture.emplace(pointKey(c.x, c.y, std::fabs(c.z)), std::pair{c.s, c.t});
            clashes += !added && it->second != std::pair{c.s, c.t};
        }
    EXPECT_EQ(clashes, 0);
}

// ---- Topology ----

TEST(FishBBody, OneSurfaceOpenOnlyAtTheGillSlit)
{
    const auto all = trianglesOf(fishBBodyTable());
    const WeldedMesh mesh = weld(all);
    // Welded by position, the whole table must be a single connected surface.
    EXPECT_EQ(connectedPieces(mesh), 1);
    const auto uses = undirectedEdgeUses(mesh);
    std::map<int, int> byUse;
    // Histogram of how many triangles use each undirected edge.
    for (const auto& [edge, n] : uses)
        ++byUse[n];
    // 40 edges used once form the free edges; the two used four times are the flaps' bases, and
    // every other edge is shared by exactly two triangles.
    EXPECT_EQ(byUse[1], 40);
    EXPECT_EQ(byUse[4], 2);
    EXPECT_EQ(byUse[2], 6297);
    // No edge may be used any other number of times.
    EXPECT_EQ(byUse[1] + byUse[2] + byUse[4], static_cast<int>(uses.size()));
    EXPECT_EQ(uses.size(), 6339u); // 6335 and the flaps' four outer edges

    // The four-use edges are the flaps' bases R0-P1 and R16-P15.
    const auto id = [&mesh](const MeshPoint& p) {
        // Linear search through the welded positions; a point not in the mesh yields
        // positions.size(), and uses.at then throws, which fails the test.
        return static_cast<int>(std::find(mesh.positions.begin(), mesh.positions.end(), pointKey(p.x, p.y, p.z)) - mesh.positions.begin());
    };
    // Undirected edges are keyed with the smaller position index first.
    const auto edge = [](int a, int b) { return std::pair{std::min(a, b), std::max(a, b)}; };
    EXPECT_EQ(uses.at(edge(id(ring(63)[0]), id(tailProfile[1]))), 4);
    EXPECT_EQ(uses.at(edge(id(ring(63)[16]), id(tailProfile[15]))), 4);

    // Shared edges run opposite ways; only the flaps' bases run twice each way.
    const EdgeUses directed = directedEdgeUses(mesh);
    int sameWay = 0;
    for (const auto& [e, n] : directed)
        if (n > 1)
            ++sameWay;
    // Two flap bases, each run twice in each of their two directions.
    EXPECT_EQ(sameWay, 2 * 2);

    // One loop of 40 free edges around the gill slit, crossing z = 0 at the
    // outer lip's belly point and at the lining's front tip.
    const FreeLoops loops = freeEdgeLoops(mesh);
    // ASSERT rather than EXPECT, because loops[0] is indexed below.
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_EQ(loops.broken, 0);
    ASSERT_EQ(loops.loops[0].size(), 40u);
    std::set<PointKey> onSeam;
    float xMin = 1, xMax = -1, yMin = 1, yMax = -1;
    for (int v : loops.loops[0]) {
        float p[3];
        // A position's key holds the float bits of x, y and z, so copying its 12 bytes back gives
        // the coordinates.
        std::memcpy(p, mesh.positions[static_cast<std::size_t>(v)].data(), sizeof p);
        if (p[2] == 0.0f)
            onSeam.insert(mesh.positions[static_cast<std::size_t>(v)]);
        xMin = std::min(xMin, p[0]), xMax = std::max(xMax, p[0]), yMin = std::min(yMin, p[1]), yMax = std::max(yMax, p[1]);
    }
    // Exactly two points of the loop lie on z = 0, where the loop crosses from one half to the
    // other.
    EXPECT_EQ(onSeam, (std::set<PointKey>{pointKey(-0.162545f, -0.0480036f, 0), pointKey(-0.167321f, -0.0408428f, 0)}));
    EXPECT_EQ(xMin, -0.167321f);
    EXPECT_EQ(xMax, -0.123062f);
    EXPECT_EQ(yMin, -0.0498554f);
    EXPECT_EQ(yMax, 0.0106317f);

    // Without the flaps the surface is a disc: V - E + F = 1.
    EXPECT_EQ(static_cast<int>(mesh.positions.size()) - 2 - (static_cast<int>(uses.size()) - 4) + static_cast<int>(all.size()) - 4, 1);

    // The half list: 173 seam edges used once, closing against the mirror,
    // through all 174 seam points.
    const WeldedMesh half = weld(halfTriangles());
    int seamEdges = 0;
    std::set<int> seamPoints;
    for (const auto& [e, n] : undirectedEdgeUses(half)) {
        float a[3], b[3];
        std::memcpy(a, half.positions[static_cast<std::size_t>(e.first)].data(), sizeof a);
        std::memcpy(b, half.positions[static_cast<std::size_t>(e.second)].data(), sizeof b);
        // A seam edge of the half list has both ends at z = 0 and only one triangle, the other
        // side being in the mirror.
        if (n == 1 && a[2] == 0.0f && b[2] == 0.0f) {
            ++seamEdges;
            seamPoints.insert(e.first);
            seamPoints.insert(e.second);
        }
    }
    EXPECT_EQ(seamEdges, 173);
    // 174 = 173 + 1, as for a single unbroken run of edges along the seam; it equals the 145 + 17
    // + 1 + 11 seam positions counted per section.
    EXPECT_EQ(seamPoints.size(), 174u);
}

TEST(FishBBody, SweptBodyLeaves194EdgesOpen)
{
    const auto half = halfTriangles();
    // Only triangles 1..2016, the swept body, without cap or linings.
    const WeldedMesh swept = weld({half.begin(), half.begin() + 2016});
    // The same 1106 positions that the swept-body section adds first in the section count test.
    EXPECT_EQ(swept.positions.size(), 1106u);
    int open = 0, onSeam = 0, onRing63 = 0;
    for (const auto& [e, n] : undirectedEdgeUses(swept)) {
        if (n != 1)
            continue;
        ++open;
        float a[3], b[3];
        std::memcpy(a, swept.positions[static_cast<std::size_t>(e.first)].data(), sizeof a);
        std::memcpy(b, swept.positions[static_cast<std::size_t>(e.second)].data(), sizeof b);
        onSeam += a[2] == 0.0f && b[2] == 0.0f;
        // x > 0.13 picks ring 63's edges, since the swept body reaches only 0.143755; edges lying
        // on the seam are left out so they are not counted twice.
        onRing63 += a[0] > 0.13f && b[0] > 0.13f && !(a[2] == 0.0f && b[2] == 0.0f);
    }
    // 194 = 142 on the seam + 16 along ring 63's 17 points + 36 others, which this test leaves
    // unclassified.
    EXPECT_EQ(open, 194);
    EXPECT_EQ(onSeam, 142);
    EXPECT_EQ(onRing63, 16);
}

TEST(FishBBody, TrianglesAroundEachPositionFormOneFan)
{
    // Without the two flap pairs, the triangles at a position, joined
    // through the edges they share there, form a single fan.
    std::vector<Triangle3> kept;
    const auto all = trianglesOf(fishBBodyTable());
    for (std::size_t k = 0; k < all.size(); ++k)
        if (k + 1 != 2017 && k + 1 != 2047 && k + 1 != 2017 + halfCount && k + 1 != 2047 + halfCount)
            kept.push_back(all[k]);
    const WeldedMesh mesh = weld(kept);
    // For each position, the triangles that use it.
    std::vector<std::vector<int>> around(mesh.positions.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (int v : mesh.triangles[t])
            around[static_cast<std::size_t>(v)].push_back(static_cast<int>(t));
    int split = 0;
    for (std::size_t v = 0; v < around.size(); ++v) {
        const auto& fan = around[v];
        std::vector<int> group(fan.size());
        for (std::size_t i = 0; i < fan.size(); ++i)
            group[i] = static_cast<int>(i);
        // Walks parent links up to the root, without path compression; the groups are only as
        // large as one position's fan.
        const auto find = [&group](int i) {
            while (group[static_cast<std::size_t>(i)] != i)
                i = group[static_cast<std::size_t>(i)];
            return i;
        };
        for (std::size_t i = 0; i < fan.size(); ++i)
            for (std::size_t j = i + 1; j < fan.size(); ++j) {
                // Two triangles of the same fan always share the centre position, so a second
                // shared position means they share an edge through it.
                int shared = 0;
                for (int a : mesh.triangles[static_cast<std::size_t>(fan[i])])
                    for (int b : mesh.triangles[static_cast<std::size_t>(fan[j])])
                        shared += a == b;
                if (shared >= 2)
                    group[static_cast<std::size_t>(find(static_cast<int>(i)))] = find(static_cast<int>(j));
            }
        std::set<int> roots;
        for (std::size_t i = 0; i < fan.size(); ++i)
            roots.insert(find(static_cast<int>(i)));
        // A position counts as split when its triangles fall into more than one edge-joined group.
        split += roots.size() != 1;
    }
    EXPECT_EQ(split, 0);
    // Two fewer than the full 2128, because removing the flap triangles also removes two
    // positions.
    EXPECT_EQ(mesh.positions.size(), 2126u);
}

TEST(FishBBody, TailEndCapStandsJustBehindRingSixtyThree)
{
    const auto distance = [](const MeshPoint& a, const MeshPoint& b) {
        return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) + double(a.z - b.z) * (a.z - b.z));
    };
    const auto& r63 = ring(63);
    // The tail ring's points are the tail profile's points, checked at the end of the ring
    // reference test.
    const auto& p = ring(tailRing);
    EXPECT_NEAR(p[0].x - r63[0].x, 0.001862, 1e-6);
    EXPECT_NEAR(p[8].x - r63[8].x, 0.002706, 1e-6);
    EXPECT_NEAR(distance(r63[0], p[1]), 0.003735, 1e-6);
    EXPECT_NEAR(distance(r63[16], p[15]), 0.004250, 1e-6);
    // P0 and P16 stand just outside the flaps' bases.
    const auto offLine = [](const MeshPoint& q, const MeshPoint& a, const MeshPoint& b) {
        const double ux = b.x - a.x, uy = b.y - a.y;
        return std::fabs(ux * (q.y - a.y) - uy * (q.x - a.x)) / std::sqrt(ux * ux + uy * uy);
    };
    EXPECT_NEAR(offLine(p[0], r63[0], p[1]), 0.000197, 1e-6);
    // A looser tolerance than the other checks in this test.
    EXPECT_NEAR(offLine(p[16], r63[16], p[15]), 0.000220, 2e-6);
    double nearest = 1, farthest = 0, gapMost = 0;
    for (std::size_t j = 0; j < 17; ++j) {
        nearest = std::min(nearest, distance(r63[j], p[j]));
        farthest = std::max(farthest, distance(r63[j], p[j]));
        gapMost = std::max(gapMost, double(p[j].x) - r63[j].x);
    }
    // Reports the measured spread; only nearest is asserted.
    std::printf("tail-end cap: profile points %.6g..%.6g from ring 63, at most %.6g behind it\n", nearest, farthest, gapMost);
    EXPECT_NEAR(nearest, 0.001914, 1e-6);
    // The rearmost: point 9 of ring 63 in the swept body, P9 in the whole body.
    for (std::size_t j = 0; j < 17; ++j) {
        // Ties are allowed, so point 9 need only be no further forward than any other point of its
        // ring.
        EXPECT_LE(r63[j].x, r63[9].x);
        EXPECT_LE(p[j].x, p[9].x);
    }
}

TEST(FishBBody, TrianglesTurnCounterClockwiseSeenFromOutside)
{
    // Over the trunk, every triangle of the swept body faces away from the
    // ring's middle; the whole body encloses a positive volume.
    int inward = 0;
    // From triangle 32 * 16 + 1 = 513 to 2016, the bands from 17 to the end of the swept body.
    for (int k = 32 * 16 + 1; k <= 2016; ++k) {
        const MeshTriangle& t = triangle(k);
        // Band b holds triangles 32(b - 1) + 1 to 32b when bandTriangles is 32; band b lies
        // between rings b - 1 and b, and the rear ring's figure gives its back and belly heights.
        const int band = (k - 1) / bandTriangles + 1;
        const RingFigure& f = ringFigures[static_cast<std::size_t>(band)];
        // Halfway between back and belly at z = 0; the outward direction at a triangle runs from
        // this height toward its centroid in y and z, with no x part.
        const double middle = 0.5 * (f.backY + f.bellyY);
        const double cy = (t.corners[0].y + t.corners[1].y + t.corners[2].y) / 3, cz = (t.corners[0].z + t.corners[1].z + t.corners[2].z) / 3;
        // Counts faces that point inward or lie edge-on to that direction.
        inward += normalDot(t, 0, cy - middle, cz) <= 0;
    }
    EXPECT_EQ(inward, 0);
    // A positive signed volume over the whole table shows the faces turn outward overall, not only
    // on the trunk.
    EXPECT_GT(signedVolume(trianglesOf(fishBBodyTable())), 0);
}

TEST(FishBBody, NoTriangleIsDegenerate)
{
    int degenerate = 0;
    for (const Triangle3& t : trianglesOf(fishBBodyTable())) {
        const double ax = t[1][0] - t[0][0], ay = t[1][1] - t[0][1], az = t[1][2] - t[0][2];
        const double bx = t[2][0] - t[0][0], by = t[2][1] - t[0][1], bz = t[2][2] - t[0][2];
        const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        // Flags triangles whose doubled area, the length of the cross product, is under 1e-12.
        degenerate += std::sqrt(nx * nx + ny * ny + nz * nz) < 1e-12;
    }
    EXPECT_EQ(degenerate, 0);
}

// ---- Reference rows and points ----

TEST(FishBBody, ReferenceTrianglesCornerForCorner)
{
    struct Row {
        int triangle;
        // Each row holds corners in stored order, so the check also fixes the winding.
        float corners[3][5]; // u, v, x, y, z
    };
    // 2108, 4214, 4124 and 4156 are the mirrors of 1, 2107, 2017 and 2049 (each plus 2107): z
    // negated on the non-seam corners, corners 1 and 2 swapped.
    const Row rows[] = {
        {1, {{0.057028f, 1.85007f, -0.182126f, 0.00690198f, 0.00213152f}, {0.0656876f, 1.86015f, -0.179089f, 0.00883428f, 0.0f}, {0.0559782f, 1.85199f, -0.182494f, 0.00680997f, 0.0f}}},
        {2, {{0.0559782f, 1.85199f, -0.182494f, 0.00680997f, 0.0f}, {0.0476334f, 1.84281f, -0.18542f, 0.00453136f, 0.0f}, {0.057028f, 1.85007f, -0.182126f, 0.00690198f, 0.00213152f}}},
        {2108, {{0.057028f, 1.85007f, -0.182126f, 0.00690198f, -0.00213152f}, {0.0559782f, 1.85199f, -0.182494f, 0.00680997f, 0.0f}, {0.0656876f, 1.86015f, -0.179089f, 0.00883428f, 0.0f}}},
        {2107, {{0.0328521f, 1.76348f, -0.190603f, -0.0154346f, 0.0116928f}, {0.0386756f, 1.75249f, -0.188561f, -0.0190391f, 0.0162251f}, {0.0422851f, 1.75786f, -0.187295f, -0.0171879f, 0.0135829f}}},
        {4214, {{0.0328521f, 1.76348f, -0.190603f, -0.0154346f, -0.0116928f}, {0.0422851f, 1.75786f, -0.187295f, -0.0171879f, -0.0135829f}, {0.0386756f, 1.75249f, -0.188561f, -0.0190391f, -0.0162251f}}},
        {2017, {{0.976696f, 1.86198f, 0.140357f, 0.00928637f, 0.0f}, {0.971954f, 1.86516f, 0.138694f, 0.0100772f, 0.0f}, {0.966645f, 1.86695f, 0.136832f, 0.0105204f, 0.0f}}},
        {4124, {{0.976696f, 1.86198f, 0.140357f, 0.00928637f, 0.0f}, {0.966645f, 1.86695f, 0.136832f, 0.0105204f, 0.0f}, {0.971954f, 1.86516f, 0.138694f, 0.0100772f, 0.0f}}},
        {2018, {{0.966645f, 1.86695f, 0.136832f, 0.0105204f, 0.0f}, {0.970892f, 1.86268f, 0.138322f, 0.00954533f, 0.000278769f}, {0.976696f, 1.86198f, 0.140357f, 0.00928637f, 0.0f}}},
        {2049, {{0.0992477f, 1.65987f, -0.167321f, -0.0408428f, 0.0f}, {0.112869f, 1.64068f, -0.162545f, -0.0456035f, 0.0f}, {0.104192f, 1.67326f, -0.165588f, -0.0401806f, 0.00763575f}}},
        {4156, {{0.0992477f, 1.65987f, -0.167321f, -0.0408428f, 0.0f}, {0.104192f, 1.67326f, -0.165588f, -0.0401806f, -0.00763575f}, {0.112869f, 1.64068f, -0.162545f, -0.0456035f, 0.0f}}},
        {2068, {{0.0182011f, 1.78964f, -0.195741f, -0.0086557f, 0.0f}, {0.0134864f, 1.78592f, -0.197394f, -0.00934374f, 0.00430136f}, {0.00880312f, 1.79f, -0.199036f, -0.00856604f, 0.0f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.triangle);
        const MeshTriangle& t = triangle(row.triangle);
        for (int c = 0; c < 3; ++c) {
            const MeshCorner& k = t.corners[c];
            // Texture coordinates must match exactly; positions are matched through pointKey.
            EXPECT_EQ(k.s, row.corners[c][0]);
            EXPECT_EQ(k.t, row.corners[c][1]);
            EXPECT_EQ(pointKey(k.x, k.y, k.z), pointKey(row.corners[c][2], row.corners[c][3], row.corners[c][4]));
        }
    }
}

TEST(FishBBody, ReferenceRowsOfBandTwentyFour)
{
    struct Row {
        int ring, point;
        float u, v, x, y, z;
    };
    const Row rows[] = {
        {23, 0, 0.36106f, 1.97438f, -0.0755165f, 0.0371676f, 0.0f},
        {23, 1, 0.36106f, 1.95614f, -0.0755165f, 0.0360067f, 0.00520342f},
        {23, 8, 0.361061f, 1.76971f, -0.0755161f, -0.0136545f, 0.0323166f},
        {23, 9, 0.361061f, 1.74576f, -0.0755162f, -0.0240865f, 0.0329772f},
        {24, 0, 0.376495f, 1.976f, -0.0701042f, 0.0375701f, 0.0f},
        {24, 1, 0.376495f, 1.95774f, -0.0701042f, 0.0364267f, 0.00519282f},
        {24, 2, 0.376495f, 1.93403f, -0.0701042f, 0.0334583f, 0.0102735f},
        {24, 4, 0.376495f, 1.8794f, -0.0701042f, 0.0229697f, 0.0196498f},
        {24, 8, 0.376495f, 1.77019f, -0.0701042f, -0.0134452f, 0.0321221f},
        {24, 9, 0.376495f, 1.7459f, -0.0701042f, -0.0239933f, 0.0328538f},
    };
    // The corners of triangles 737..768 by ring and point.
    std::map<PointKey, MeshCorner> band;
    // Triangles 737..768 are 32 * 23 + 1 to 32 * 24, the band between rings 23 and 24.
    for (int k = 737; k <= 768; ++k)
        for (const MeshCorner& c : triangle(k).corners)
            band[pointKey(c.x, c.y, c.z)] = c;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.ring) + "/" + std::to_string(row.point));
        const MeshPoint& p = ring(row.ring)[static_cast<std::size_t>(row.point)];
        EXPECT_EQ(pointKey(p.x, p.y, p.z), pointKey(row.x, row.y, row.z));
        // Stops here if the position is missing, because band[] below would otherwise insert a
        // default corner.
        ASSERT_TRUE(band.count(pointKey(row.x, row.y, row.z)));
        const MeshCorner& c = band[pointKey(row.x, row.y, row.z)];
        EXPECT_EQ(c.s, row.u);
        EXPECT_EQ(c.t, row.v);
    }
    // Triangles 737, 738, 753, 754 and the mirror of 737.
    EXPECT_TRUE(samePoint(ring(24)[1], triangle(737).corners[0]));
    EXPECT_TRUE(samePoint(ring(24)[0], triangle(737).corners[1]));
    EXPECT_TRUE(samePoint(ring(23)[0], triangle(737).corners[2]));
    EXPECT_TRUE(samePoint(ring(23)[0], triangle(738).corners[0]));
    EXPECT_TRUE(samePoint(ring(23)[9], triangle(753).corners[0]));
    EXPECT_TRUE(samePoint(ring(24)[8], triangle(754).corners[0]));
    // Triangle 2844 = 737 + 2107 is the mirror of 737: its corner 0 is ring 24's point 1 with z
    // negated, and corners 1 and 2 are swapped.
    EXPECT_EQ(triangle(2844).corners[0].z, -0.00519282f);
    EXPECT_TRUE(samePoint(ring(23)[0], triangle(2844).corners[1]));
    EXPECT_TRUE(samePoint(ring(24)[0], triangle(2844).corners[2]));
}

TEST(FishBBody, ReferencePointsOfRingsFrontFormsAndPieces)
{
    const FishBBodyRings& body = fishBBodyRings();
    for (std::size_t j = 0; j < snoutProfile.size(); ++j)
        EXPECT_TRUE(samePoint(ring(0)[j], snoutProfile[j])) << j;
    for (const FixedRingPoint& f : fixedRingPoints)
        EXPECT_TRUE(samePoint(ring(f.ring)[static_cast<std::size_t>(f.point)], f.at)) << f.ring << "/" << f.point;
    EXPECT_EQ(ring(14)[6].y, ring14Point6Y);
    EXPECT_EQ(ring(14)[10].y, ring14Point10Y);
    EXPECT_EQ(ring(14)[11].y, ring14Point11Y);
    ASSERT_EQ(body.ring4FrontForm.size(), 17u);
    EXPECT_TRUE(samePoint(body.ring4FrontForm[9], ring4FrontFormPoint));
    // Ring 6's front form has 18 points, one more than the 17 of rings 4 and 14.
    ASSERT_EQ(body.ring6FrontForm.size(), 18u);
    EXPECT_TRUE(samePoint(body.ring6FrontForm[17], ring6FrontFormPoint));
    ASSERT_EQ(body.ring14FrontForm.size(), 17u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(samePoint(body.ring14FrontForm[static_cast<std::size_t>(7 + i)], ring14FrontFormPoints[static_cast<std::size_t>(i)]));
    // Band-level rows: triangles 77/78, 145, 223/224, 377/378.
    EXPECT_TRUE(samePoint(ring(3)[7], triangle(77).corners[0]));
    EXPECT_TRUE(samePoint(ring(2)[6], triangle(77).corners[2]));
    EXPECT_TRUE(samePoint(ring(2)[7], triangle(78).corners[0]));
    EXPECT_TRUE(samePoint(ring(3)[8], triangle(78).corners[2]));
    EXPECT_TRUE(samePoint(ring4FrontFormPoint, triangle(145).corners[0]));
    EXPECT_TRUE(samePoint(ring(5)[8], triangle(145).corners[2]));
    EXPECT_TRUE(samePoint(ring6FrontFormPoint, triangle(223).corners[0]));
    EXPECT_TRUE(samePoint(ring(7)[16], triangle(223).corners[2]));
    EXPECT_TRUE(samePoint(ring(7)[15], triangle(224).corners[0]));
    EXPECT_TRUE(samePoint(ring(6)[16], triangle(224).corners[2]));
    EXPECT_TRUE(samePoint(ring(11)[14], triangle(377).corners[0]));
    EXPECT_TRUE(samePoint(ring(12)[13], triangle(377).corners[2]));
    EXPECT_TRUE(samePoint(ring(12)[12], triangle(378).corners[0]));
    EXPECT_TRUE(samePoint(ring(11)[13], triangle(378).corners[2]));
    // Ring 4's points 9 and 10 occur in band 4 only; ring 14's 7..10 in band 14 only.
    const auto bandsUsing = [](const MeshPoint& p) {
        std::set<int> bands;
        for (int k = 1; k <= 2016; ++k)
            for (const MeshCorner& c : triangle(k).corners)
                if (samePoint(p, c))
                    bands.insert((k - 1) / bandTriangles + 1);
        return bands;
    };
    // These points stay out of band 5, whose front edge is ring 4's front form rather than ring 4
    // itself.
    for (int j : {9, 10})
        EXPECT_EQ(bandsUsing(ring(4)[static_cast<std::size_t>(j)]), std::set<int>{4});
    for (int j = 7; j <= 10; ++j)
        EXPECT_EQ(bandsUsing(ring(14)[static_cast<std::size_t>(j)]), std::set<int>{14});
    // The pieces' own points.
    for (std::size_t j = 0; j < 17; ++j)
        EXPECT_TRUE(samePoint(ring(tailRing)[j], tailProfile[j]));
}

// ---- Texture rule ----

TEST(FishBBody, TextureRuleAtEveryCornerAndStoredDecimals)
{
    int offRule = 0, notStored = 0;
    float uMin = 9, uMax = -9, vMin = 9, vMax = -9;
    for (const MeshTriangle& t : fishBBodyTable())
        for (const MeshCorner& c : t.corners) {
            // Every corner must follow textureU of x and textureV of y and z, within 2e-6 in u and
            // 6e-6 in v.
            offRule += std::fabs(c.s - textureU(c.x)) > 2e-6 || std::fabs(c.t - textureV(c.y, c.z)) > 6e-6;
            for (float v : {c.s, c.t, c.x, c.y, c.z})
                notStored += sixDigits(v) != v || (v == 0.0f && std::signbit(v));
            uMin = std::min(uMin, c.s), uMax = std::max(uMax, c.s), vMin = std::min(vMin, c.t), vMax = std::max(vMax, c.t);
        }
    EXPECT_EQ(offRule, 0);
    EXPECT_EQ(notStored, 0);
    EXPECT_EQ(uMin, 0.00585952f);
    // The largest u comes from the tail-end cap and the smallest v from the swept body, as the
    // per-section ranges below show.
    EXPECT_EQ(uMax, 0.994141f);
    EXPECT_EQ(vMin, 1.54587f);
    EXPECT_EQ(vMax, 1.99414f);
}

TEST(FishBBody, EachPieceMapsItsOwnPartOfTheTexture)
{
    struct Range {
        const char* name;
        int first, last;
        float uMin, uMax, vMin, vMax;
    };
    // Each range covers a section's triangles in the first half; the mirror has the same texture
    // pairs, so it adds nothing here.
    const Range ranges[] = {
        {"swept body", 1, 2016, 0.00585952f, 0.986386f, 1.54587f, 1.99414f},
        {"tail-end cap", 2017, 2048, 0.966645f, 0.994141f, 1.73881f, 1.86695f},
        {"gill lining", 2049, 2067, 0.0992477f, 0.225468f, 1.64068f, 1.84263f},
        {"mouth lining", 2068, 2107, 0.00703128f, 0.08773f, 1.72016f, 1.79286f},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        float uMin = 9, uMax = -9, vMin = 9, vMax = -9;
        for (int k = r.first; k <= r.last; ++k)
            for (const MeshCorner& c : triangle(k).corners)
                uMin = std::min(uMin, c.s), uMax = std::max(uMax, c.s), vMin = std::min(vMin, c.t), vMax = std::max(vMax, c.t);
        EXPECT_EQ(uMin, r.uMin);
        EXPECT_EQ(uMax, r.uMax);
        EXPECT_EQ(vMin, r.vMin);
        EXPECT_EQ(vMax, r.vMax);
    }
}

// ---- Rings: slits, the ring table, the four-point rule ----

TEST(FishBBody, HeightFallsAlongEveryRunOfEveryRing)
{
    for (int r = 0; r < ringCount; ++r) {
        const RingFigure& f = ringFigures[static_cast<std::size_t>(r)];
        const auto& points = ring(r);
        // ASSERT, because the loop below indexes up to f.points - 1.
        ASSERT_EQ(static_cast<int>(points.size()), f.points) << r;
        for (int j = 0; j + 1 < f.points; ++j) {
            // At the slit the step between neighbours breaks the rule: rings 0..4 still fall, by a
            // step between 0.0009 and 0.00225, and the later slitted rings rise by 0.0016 to
            // 0.0034.
            if (j == f.slitAfter) {
                const double step = points[static_cast<std::size_t>(j + 1)].y - points[static_cast<std::size_t>(j)].y;
                if (r <= 4)
                    EXPECT_TRUE(step <= -0.0009 && step >= -0.00225) << "mouth slit of ring " << r << ": " << step;
                else
                    EXPECT_TRUE(step >= 0.0016 && step <= 0.0034) << "gill slit of ring " << r << ": " << step;
                continue;
            }
            const MeshPoint &a = points[static_cast<std::size_t>(j)], &b = points[static_cast<std::size_t>(j + 1)];
            EXPECT_GT(a.y, b.y) << r << "/" << j;
            // textureV must fall along the same runs, so v is ordered like y within each run.
            EXPECT_GT(textureV(a.y, a.z), textureV(b.y, b.z)) << r << "/" << j;
        }
        // Both ends of every ring lie on the seam; for rings after 0 every inner point lies
        // strictly off it.
        EXPECT_EQ(points.front().z, 0.0f);
        EXPECT_EQ(points.back().z, 0.0f);
        for (int j = 1; r > 0 && j + 1 < f.points; ++j)
            EXPECT_GT(points[static_cast<std::size_t>(j)].z, 0.0f) << r << "/" << j;
    }
}

TEST(FishBBody, RingTableBackBellyAndGreatestZ)
{
    double worstZ = 0, worstX = 0;
    for (int r = 0; r < ringCount; ++r) {
        SCOPED_TRACE(r);
        const RingFigure& f = ringFigures[static_cast<std::size_t>(r)];
        const auto& points = ring(r);
        EXPECT_EQ(points.front().y, f.backY);
        EXPECT_EQ(points.back().y, f.bellyY);
        float xMin = 1, xMax = -1;
        int widest = 0;
        for (int j = 0; j < f.points; ++j) {
            const MeshPoint& p = points[static_cast<std::size_t>(j)];
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            // Strict comparison, so on a tie the first point with the greatest z is taken.
            if (p.z > points[static_cast<std::size_t>(widest)].z)
                widest = j;
        }
        // Only the worst deviation of the x extents over all rings is kept and asserted after the
        // loop.
        worstX = std::max({worstX, std::fabs(double(xMin) - f.xMin), std::fabs(double(xMax) - f.xMax)});
        // Ring 0 is checked only for its back, belly and x extents.
        if (r == 0)
            continue;
        EXPECT_EQ(widest, f.greatestZPoint);
        const double dz = std::fabs(points[static_cast<std::size_t>(widest)].z - f.greatestZ);
        worstZ = std::max(worstZ, dz);
        // Within 2 % of the body's greatest width, and exact at the head.
        EXPECT_LT(dz, 0.02 * 2 * 0.0330098);
        // Rings before firstTrunkRing must match the table exactly.
        if (r < firstTrunkRing) {
            EXPECT_EQ(points[static_cast<std::size_t>(widest)].z, f.greatestZ);
        }
    }
    std::printf("ring table: greatest z within %.3g, x extents within %.3g\n", worstZ, worstX);
    EXPECT_LE(worstX, 0.00003);
    // The widest point of the body: ring 22's point 9.
    EXPECT_EQ(ring(22)[9].z, 0.0330098f);
}

TEST(FishBBody, TrunkRingsFollowTheFourPointRule)
{
    // Index j runs around the whole cross-section: below 0 or above 16 it takes point -j or 32 - j
    // with z negated, so j = -1 reads point 1 and j = 17 reads point 15, both mirrored.
    const auto around = [](int r, int j) {
        const auto& points = ring(r);
        if (j < 0)
            return MeshPoint{points[static_cast<std::size_t>(-j)].x, points[static_cast<std::size_t>(-j)].y, -points[static_cast<std::size_t>(-j)].z};
        if (j > 16)
            return MeshPoint{points[static_cast<std::size_t>(32 - j)].x, points[static_cast<std::size_t>(32 - j)].y, -points[static_cast<std::size_t>(32 - j)].z};
        return points[static_cast<std::size_t>(j)];
    };
    // The four-point midpoint rule with weights (-1, 9, 9, -1) / 16; for points at 0, 1, 2 and 3
    // on a line it gives (0 + 9 + 18 - 3) / 16 = 1.5, the midpoint of the middle two.
    const auto rule = [](MeshPoint a, MeshPoint b, MeshPoint c, MeshPoint d) {
        return MeshPoint{static_cast<float>((-double(a.x) + 9.0 * b.x + 9.0 * c.x - d.x) / 16),
                         static_cast<float>((-double(a.y) + 9.0 * b.y + 9.0 * c.y - d.y) / 16),
                         static_cast<float>((-double(a.z) + 9.0 * b.z + 9.0 * c.z - d.z) / 16)};
    };
    // Past tailRing it reads ring 2 * tailRing - r with z negated, mirroring the rings about the
    // tail ring.
    const auto ringPoint = [&around](int r, int j) {
        if (r <= tailRing)
            return around(r, j);
        const MeshPoint p = around(2 * tailRing - r, j);
        return MeshPoint{p.x, p.y, -p.z};
    };
    double worst = 0;
    for (int r = 18; r <= tailRing; ++r) {
        // Ring 19 is left out of the rule.
        if (r == 19)
            continue;
        for (int j = 0; j <= 16; ++j) {
            MeshPoint expected;
            // Odd rings are interpolated along the body from rings r - 3, r - 1, r + 1 and r + 3;
            // on even rings only the odd points are interpolated around the ring, and the even
            // points are checked below.
            if (r % 2 == 1)
                expected = rule(ringPoint(r - 3, j), ringPoint(r - 1, j), ringPoint(r + 1, j), ringPoint(r + 3, j));
            else if (j % 2 == 1)
                expected = rule(around(r, j - 3), around(r, j - 1), around(r, j + 1), around(r, j + 3));
            else
                continue;
            const MeshPoint& p = ring(r)[static_cast<std::size_t>(j)];
            worst = std::max({worst, std::fabs(double(p.x) - expected.x), std::fabs(double(p.y) - expected.y), std::fabs(double(p.z) - expected.z)});
        }
    }
    EXPECT_LE(worst, 1.0e-6);
    // z on the coarse grid: points 2, 6, 10, 14 from 0, 4, 8, 12, 16.
    double worstCoarse = 0;
    // On even rings the points 2, 6, 10 and 14 take z from the points two and six away, so j = 2
    // reads -4 (point 4 mirrored), 0, 4 and 8.
    for (int r = firstTrunkRing; r < tailRing; r += 2)
        for (int j = 2; j <= 14; j += 4) {
            const double expected = (-double(around(r, j - 6).z) + 9.0 * around(r, j - 2).z + 9.0 * around(r, j + 2).z - around(r, j + 6).z) / 16;
            worstCoarse = std::max(worstCoarse, std::fabs(ring(r)[static_cast<std::size_t>(j)].z - expected));
        }
    // ... and the even points of rings 22, 26, ..., 62 from the rings four
    // apart (ring 64 in z = 0, ring 68 the mirror of ring 60).
    const auto coarseZ = [](int r, int j) {
        if (r == 64)
            return 0.0;
        if (r == 68)
            return -double(ring(60)[static_cast<std::size_t>(j)].z);
        return double(ring(r)[static_cast<std::size_t>(j)].z);
    };
    for (int r = 22; r <= 62; r += 4)
        for (int j = 0; j <= 16; j += 2) {
            // Uses rings two and six away, so ring 22 reads rings 16, 20, 24 and 28.
            const double expected = (-coarseZ(r - 6, j) + 9 * coarseZ(r - 2, j) + 9 * coarseZ(r + 2, j) - coarseZ(r + 6, j)) / 16;
            worstCoarse = std::max(worstCoarse, std::fabs(ring(r)[static_cast<std::size_t>(j)].z - expected));
        }
    EXPECT_LE(worstCoarse, 1.0e-6);
}

TEST(FishBBody, TrunkRingsKeepNearTheMeanOutline)
{
    double worstHeight = 0, worstWidth = 0, worstY = 0, worstZ = 0;
    // From ring 15 on; only the first 17 points of each ring are compared with trunkOutline.
    for (int r = 15; r < ringCount; ++r) {
        const RingFigure& f = ringFigures[static_cast<std::size_t>(r)];
        for (int j = 0; j < 17; ++j) {
            const MeshPoint& p = ring(r)[static_cast<std::size_t>(j)];
            const OutlineFraction& o = trunkOutline[static_cast<std::size_t>(j)];
            // Height fraction 0 at the belly and 1 at the back; width fraction 1 at the ring's
            // greatest z.
            const double height = (p.y - f.bellyY) / (f.backY - f.bellyY), width = p.z / f.greatestZ;
            worstHeight = std::max(worstHeight, std::fabs(height - o.height));
            worstWidth = std::max(worstWidth, std::fabs(width - o.width));
            // The same deviations in absolute y and z, so the bounds also hold in body units.
            worstY = std::max(worstY, std::fabs(double(p.y) - (f.bellyY + o.height * (f.backY - f.bellyY))));
            worstZ = std::max(worstZ, std::fabs(double(p.z) - o.width * f.greatestZ));
        }
    }
    std::printf("trunk outline: height fraction within %.3g, width fraction within %.3g, y within %.3g, z within %.3g\n",
                worstHeight, worstWidth, worstY, worstZ);
    EXPECT_LE(worstHeight, 0.043);
    EXPECT_LE(worstWidth, 0.112);
    EXPECT_LE(worstY, 0.0022);
    EXPECT_LE(worstZ, 0.0022);
}

TEST(FishBBody, GillSlitLipsAndFreeEdgeKeepTheirDistances)
{
    const FishBBodyRings& body = fishBBodyRings();
    // The slit's inner and outer lips in matching order from front to back; the last pair is one
    // point, ring 14's point 6, where the lips meet.
    const MeshPoint inner[13] = {body.ring6FrontForm[17], ring(7)[16], ring(8)[15], ring(9)[15], ring(10)[15],
                                 ring(11)[14], ring(12)[13], ring(13)[12], ring(14)[11], ring14FrontFormPoints[2],
                                 ring14FrontFormPoints[1], ring14FrontFormPoints[0], ring(14)[6]};
    const MeshPoint outer[13] = {ring(6)[16], ring(7)[15], ring(8)[14], ring(9)[14], ring(10)[14], ring(11)[13], ring(12)[12],
                                 ring(13)[11], ring(14)[10], ring(14)[9], ring(14)[8], ring(14)[7], ring(14)[6]};
    const auto distance = [](const MeshPoint& a, const MeshPoint& b) {
        return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) + double(a.z - b.z) * (a.z - b.z));
    };
    double lipMin = 1, lipMax = 0;
    // Only the first 12 pairs, since the 13th has zero distance.
    for (int i = 0; i < 12; ++i) {
        lipMin = std::min(lipMin, distance(inner[i], outer[i]));
        lipMax = std::max(lipMax, distance(inner[i], outer[i]));
    }
    EXPECT_TRUE(samePoint(inner[12], outer[12]));
    // The free edge's distance from the inner lip (the nearest point of its
    // segments).
    const auto toSegment = [](const MeshPoint& p, const MeshPoint& a, const MeshPoint& b) {
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double wx = p.x - a.x, wy = p.y - a.y, wz = p.z - a.z;
        const double t = std::clamp((ux * wx + uy * wy + uz * wz) / (ux * ux + uy * uy + uz * uz), 0.0, 1.0);
        const double dx = wx - t * ux, dy = wy - t * uy, dz = wz - t * uz;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    double edgeMin = 1, edgeMax = 0;
    for (const MeshPoint& e : gillLiningEdge) {
        double nearest = 1;
        for (int i = 0; i < 12; ++i)
            nearest = std::min(nearest, toSegment(e, inner[i], inner[i + 1]));
        edgeMin = std::min(edgeMin, nearest);
        edgeMax = std::max(edgeMax, nearest);
    }
    // The free edge's distances are reported but not asserted; only the lips' spread and E7's
    // offset are.
    std::printf("gill slit: lips %.4g..%.4g apart, free edge %.4g..%.4g from the inner lip\n", lipMin, lipMax, edgeMin, edgeMax);
    EXPECT_GE(lipMin, 0.0017);
    EXPECT_LE(lipMax, 0.0035);
    // E7 stands 0.008998 in front of the slit's upper end and 0.010779 above it.
    EXPECT_NEAR(inner[12].x - gillLiningEdge[7].x, 0.008998, 1e-6);
    EXPECT_NEAR(gillLiningEdge[7].y - inner[12].y, 0.010779, 1e-6);
}

// ---- Bands regenerated from the rings ----

TEST(FishBBody, BandsFollowFromTheRingsByTheQuadRules)
{
    const FishBBodyRings& body = fishBBodyRings();
    // Each quad of a band, as the indices of its corners (F: front edge,
    // R: rear edge), from the rule written out per case.
    const auto slitAfter = [](const std::vector<MeshPoint>& edge, int r) { return edge.size() == 18 ? ringFigures[static_cast<std::size_t>(r)].slitAfter : -1; };
    int wrong = 0;
    for (int b = 1; b <= 64; ++b) {
        const std::vector<MeshPoint>* front = &ring(b - 1);
        int frontSlit = slitAfter(*front, b - 1);
        // Bands 5, 7 and 15 take their front edge from the front forms instead of rings 4, 6 and
        // 14; ring 6's form keeps a slit after point 16.
        if (b == 5)
            front = &body.ring4FrontForm, frontSlit = -1;
        if (b == 7)
            front = &body.ring6FrontForm, frontSlit = 16;
        if (b == 15)
            front = &body.ring14FrontForm, frontSlit = -1;
        const auto& rear = ring(b);
        // Band 64's rear edge is the tail ring, which has no slit.
        const int rearSlit = b == 64 ? -1 : slitAfter(rear, b);
        const int firstTriangle = 32 * (b - 1) + 1;
        for (int q = 0; q < 16; ++q) {
            // Which pair of points the quad's first and second triangles join.
            int j1 = q, j2 = q;
            // The lower of the two slit indices when both edges have one, otherwise whichever
            // exists, or -1.
            const int s = std::min(frontSlit, rearSlit) >= 0 ? std::min(frontSlit, rearSlit) : (frontSlit >= 0 ? frontSlit : rearSlit);
            const bool slitted = frontSlit >= 0 && rearSlit >= 0;
            // Past the slit both triangles move up one point to step over the extra point on the
            // slitted edges.
            if (slitted && q > s)
                j1 = j2 = q + 1;
            // When the slits sit at different points, the quad at the slit joins different point
            // pairs in its two triangles.
            bool straddle = slitted && frontSlit != rearSlit && q == s;
            if (straddle) {
                if (q < 8)
                    j2 = s + 1; // first triangle at s, second at s + 1
                else
                    j1 = s + 1; // first triangle at s + 1, second at s
            } else if (slitted && frontSlit == rearSlit && q == s) {
                j1 = j2 = q + 1;
            }
            const auto F = [&](int j) { return (*front)[static_cast<std::size_t>(j)]; };
            const auto R = [&](int j) { return rear[static_cast<std::size_t>(j)]; };
            MeshPoint first[3], second[3];
            // The first eight quads and the last eight use opposite diagonals, so the two halves
            // of a ring are built mirror-wise.
            if (q < 8) {
                first[0] = R(j1 + 1), first[1] = R(j1), first[2] = F(j1);
                second[0] = F(j2), second[1] = F(j2 + 1), second[2] = R(j2 + 1);
            } else {
                first[0] = F(j1 + 1), first[1] = R(j1 + 1), first[2] = R(j1);
                second[0] = R(j2), second[1] = F(j2), second[2] = F(j2 + 1);
            }
            // Quad q of band b holds triangles 32(b - 1) + 1 + 2q and the one after it.
            const MeshTriangle& t1 = triangle(firstTriangle + 2 * q);
            const MeshTriangle& t2 = triangle(firstTriangle + 2 * q + 1);
            for (int c = 0; c < 3; ++c) {
                // Corners are compared in order, so winding and starting corner must match as well
                // as position.
                wrong += !samePoint(first[c], t1.corners[c]);
                wrong += !samePoint(second[c], t2.corners[c]);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// ---- The linings ----

TEST(FishBBody, LiningsFaceTheirWayWithoutFolds)
{
    // The gill lining faces away from the body's axis, toward the head's
    // surface that covers it.
    for (int k = 2049; k <= 2067; ++k) {
        const MeshTriangle& t = triangle(k);
        const double cy = (t.corners[0].y + t.corners[1].y + t.corners[2].y) / 3, cz = (t.corners[0].z + t.corners[1].z + t.corners[2].z) / 3;
        // The direction runs from the line y = -0.015, z = 0 toward the triangle's centroid in y
        // and z.
        EXPECT_GT(normalDot(t, 0, cy - (-0.015), cz), 0) << k;
    }
    // Each of the mouth lining's four triangles per coarse triangle turns
    // like the coarse triangle it splits, and the roof faces down into the
    // cavity, the floor up.
    for (int c = 0; c < 10; ++c) {
        // The mouth lining is 40 triangles in ten groups of four, each group the split of one
        // coarse triangle.
        const int first = 2068 + 4 * c;
        // The coarse triangle's corners are read from corner 0 of the group's first triangle,
        // corner 1 of its second and corner 2 of its third.
        const MeshCorner X = triangle(first).corners[0], Y = triangle(first + 1).corners[1], Z = triangle(first + 2).corners[2];
        const MeshTriangle coarse{{X, Y, Z}};
        const double ux = Y.x - X.x, uy = Y.y - X.y, uz = Y.z - X.z, vx = Z.x - X.x, vy = Z.y - X.y, vz = Z.z - X.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        for (int k = first; k < first + 4; ++k)
            EXPECT_GT(normalDot(triangle(k), nx, ny, nz), 0) << k;
        // Groups 1, 3, 4, 7 and 8 form the roof and 2, 5, 6 and 10 the floor; group 9 is checked
        // only against its coarse triangle.
        const bool roof = c == 0 || c == 2 || c == 3 || c == 6 || c == 7;
        const bool floor = c == 1 || c == 4 || c == 5 || c == 9;
        if (roof) {
            EXPECT_LT(normalDot(coarse, 0, 1, 0), 0) << "roof " << c + 1;
        }
        if (floor) {
            EXPECT_GT(normalDot(coarse, 0, 1, 0), 0) << "floor " << c + 1;
        }
    }
}

TEST(FishBBody, GillLiningLiesUnderTheHeadsSurface)
{
    // From each free-edge point and each lining triangle's centre, a ray
    // outward along +z meets the head's surface (the swept body of the half
    // list) at least once: the surface covering the lining stands farther
    // from z = 0.
    const auto half = halfTriangles();
    // The swept body of the first half only, so the probes on z >= 0 are tested against the
    // surface above them.
    const std::vector<Triangle3> swept(half.begin(), half.begin() + 2016);
    // The probes are the free-edge points and the centroids of triangles 2049..2067.
    std::vector<MeshPoint> probes(gillLiningEdge.begin(), gillLiningEdge.end());
    for (int k = 2049; k <= 2067; ++k) {
        const MeshTriangle& t = triangle(k);
        probes.push_back({(t.corners[0].x + t.corners[1].x + t.corners[2].x) / 3, (t.corners[0].y + t.corners[1].y + t.corners[2].y) / 3,
                          (t.corners[0].z + t.corners[1].z + t.corners[2].z) / 3});
    }
    for (const MeshPoint& e : probes) {
        int hits = 0;
        for (const Triangle3& t : swept) {
            // Point-in-triangle in the xy projection, then the surface's z there.
            const double x = e.x, y = e.y;
            const double x0 = t[0][0], y0 = t[0][1], x1 = t[1][0], y1 = t[1][1], x2 = t[2][0], y2 = t[2][1];
            // Twice the signed area of the triangle projected on xy; triangles seen edge-on along
            // z are skipped.
            const double d = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
            if (std::fabs(d) < 1e-14)
                continue;
            // Barycentric weights of (x, y). Example: corners (0,0), (1,0), (0,1) and the point
            // (0.25, 0.25) give d = 1, a = 0.5, b = 0.25, c = 0.25.
            const double a = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / d;
            const double b = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / d;
            const double c = 1 - a - b;
            // Points on an edge, where a weight is 0, still count as inside.
            if (a < 0 || b < 0 || c < 0)
                continue;
            const double z = a * t[0][2] + b * t[1][2] + c * t[2][2];
            // Counts only a surface lying farther from z = 0 than the probe.
            hits += z > e.z;
        }
        EXPECT_GT(hits, 0) << e.x << ", " << e.y << ", " << e.z;
    }
}

// ---- The call stream ----

using FishBBodyDrawTest = GlTest;

TEST_F(FishBBodyDrawTest, SendsTheTableAsPolygonsWithoutColour)
{
    // In a view half a unit across a position comes back within 3e-8, as
    // for fish A: 1e-6 holds it.
    expectMeshStream({drawFishBBodyMesh, {-0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f}, 1e-6f, std::nullopt},
                     fishBBodyTable());
}

// ---- Pictures ----

// The body under the species texture from the side, from above, from the
// front and close up, and once more flat-shaded in a colour per section: each
// view covers the share of the frame that the whole body gives; from the side
// the texture's red lies on the rear belly and its olive on the back; from
// below the head and in front of the mouth the slits show their linings.
// Written to PNGs when VARNO_MESH_PNG_DIR names a folder.
TEST_F(FishBBodyDrawTest, PicturesUnderTheSpeciesTextureAndBySection)
{
    // ASSERT, because a zero name means no texture was bound and the textured pictures would be
    // meaningless.
    const GLuint texture = bindFishTextureForPictures("Tekstury/NeonTeT.bmp");
    ASSERT_NE(texture, 0u);
    struct View {
        const char* name;
        float angle, ax, ay;
        // The view is rotated by angle degrees about the axis (ax, ay, 0).
        double centreX, centreY, half; // the picture's middle and half width
        double share;                  // of the frame that the body covers, to a tenth of itself
    };
    const View views[] = {
        {"side", 0, 0, 1, -0.03, -0.01, 0.19, 0.169},          {"top", 90, 1, 0, -0.03, 0, 0.19, 0.0999},
        {"front", 90, 0, 1, 0, -0.01, 0.06, 0.383},             {"three-quarter", 35, 0.3f, 1, -0.03, -0.01, 0.19, 0.141},
        {"head", 40, 0.2f, 1, -0.16, -0.015, 0.05, 0.578},      {"head-below", -60, 1, 0.4f, -0.15, -0.02, 0.05, 0.556},
        {"mouth", 60, 0.1f, 1, -0.19, -0.012, 0.02, 0.795},     {"gill", 20, 0.1f, 1, -0.145, -0.025, 0.035, 0.876},
        {"head-side", 0, 0, 1, -0.15, -0.012, 0.055, 0.591},    {"head-top", 90, 1, 0, -0.15, 0.0, 0.055, 0.447},
        {"snout-top", 90, 1, 0, -0.18, 0.0, 0.025, 0.697},      {"snout-side", 0, 0, 1, -0.18, -0.012, 0.025, 0.749},
    };
    const std::array<float, 3> clear{0.2f, 0.3f, 0.5f};
    // The clear colour as the frame stores it, so coverage can count every pixel that differs from
    // it as body.
    const Rgb8 background = storedColour(clear[0], clear[1], clear[2]);
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        startOrthographicPicture(clear, -v.half, v.half, -v.half, v.half);
        // The translation is issued after the rotation, so it applies to the vertices first: the
        // view's centre moves to the origin and is then turned.
        glRotatef(v.angle, v.ax, v.ay, 0);
        glTranslated(-v.centreX, -v.centreY, 0);
        drawFishBBodyMesh();
        const Picture picture = readFrame(0, 0, 256, 256);
        const double covered = coverage(picture, background);
        // Allows a tenth of the expected share either way.
        EXPECT_NEAR(covered, v.share, v.share / 10);
        if (std::string(v.name) == "side") {
            // Head at the left, back up: the rear belly red, the back olive.
            const auto rearBelly = meanCoveredColour(picture, background, 0.5, 0.8, 0.75, 1);
            const auto back = meanCoveredColour(picture, background, 0.2, 0.8, 0, 0.15);
            // Red must be more than twice green and blue on the rear belly; on the back red and
            // green lie within 20 of each other with blue below green.
            EXPECT_GT(rearBelly[0], 2 * rearBelly[1]);
            EXPECT_GT(rearBelly[0], 2 * rearBelly[2]);
            EXPECT_NEAR(back[0], back[1], 20);
            EXPECT_GT(back[1], back[2]);
        }
        // keepPictureIfAsked must report success whether or not a folder is named.
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("fish-b-body-") + v.name));
    }
    glDeleteTextures(1, &texture);

    // The shape alone: flat-shaded, without the texture, to see the slits.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Two-sided lighting lights the linings' back faces too, and GL_NORMALIZE rescales the
    // unnormalised cross products given as normals below.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    // Pixel tests for the red gill lining and the yellow mouth lining of the flat-shaded pass.
    auto red = [](const Rgb8& c) { return c[0] > 60 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; };
    auto yellow = [](const Rgb8& c) { return c[0] > 60 && c[1] > c[0] * 0.6 && c[2] < c[1] / 2; };
    for (const View& v : views) {
        SCOPED_TRACE(std::string("shape ") + v.name);
        startOrthographicPicture(clear, -v.half, v.half, -v.half, v.half);
        const GLfloat light[4] = {0.3f, 0.5f, 1, 0};
        // Given before glRotatef, so turning the view does not turn the light with it.
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glRotatef(v.angle, v.ax, v.ay, 0);
        glTranslated(-v.centreX, -v.centreY, 0);
        int k = 0;
        for (const MeshTriangle& t : fishBBodyTable()) {
            const MeshCorner &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
            ++k;
            // Swept body grey, cap green, gill lining red, mouth lining yellow.
            const int section = (k - 1) % 2107 + 1;
            if (section <= 2016)
                glColor3f(0.8f, 0.8f, 0.8f);
            else if (section <= 2048)
                glColor3f(0.3f, 0.8f, 0.3f);
            else if (section <= 2067)
                glColor3f(0.9f, 0.2f, 0.2f);
            else
                glColor3f(0.9f, 0.8f, 0.2f);
            glBegin(GL_POLYGON);
            // One normal before the three vertices gives the triangle flat shading; it points to
            // the side from which the corners turn counter-clockwise.
            glNormal3d(uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx);
            for (const MeshCorner& corner : t.corners)
                glVertex3f(corner.x, corner.y, corner.z);
            glEnd();
        }
        const Picture picture = readFrame(0, 0, 256, 256);
        // From below the head the gill slit's red lining shows, in front of
        // the mouth its yellow one.
        if (std::string(v.name) == "head-below") {
            // Thresholds on the share of the whole frame: 0.1 % red from below the head and 0.3 %
            // yellow in front of the mouth.
            EXPECT_GT(shareOf(picture, red), 0.001);
        }
        if (std::string(v.name) == "mouth") {
            EXPECT_GT(shareOf(picture, yellow), 0.003);
        }
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("fish-b-body-shape-") + v.name));
    }
    // Turns off the lighting state this pass switched on, so later drawing in the fixture is not
    // lit by it.
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
}

} // namespace
