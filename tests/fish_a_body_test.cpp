/*
 * Checks a fixed triangle table for a fish body and its drawing: counts, the two mirrored halves,
 * grid order, welded topology, reference values, station and weight rules, texture formulas, the
 * GL feedback stream and rendered pictures. Most tests read the table through body() and the
 * vertex list through fishABodyVertices(). The topology tests first drop triangles with a repeated
 * corner, then weld the rest into shared positions before counting edges, loops and neighbours.
 * The tests expect the first halfTriangles entries to form the +z half and the next halfTriangles
 * entries to mirror them. The grid part comes in 64 strips of 32 triangles: two per quad, 16 quads
 * per strip.
 */
#include "meshes/fish_a/fish_a_body.h"
#include "meshes/fish_a/fish_model_a.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fish_a_body;

// Returns the table by reference. Every test reads it through this, so an index such as
// halfTriangles + i addresses the same storage each time.
const MeshTable& body() { return fishABodyTable(); }

// Half the length of the cross product of the two edges from corner a. For example, corners
// (0,0,0), (1,0,0) and (0,1,0) give u = (1,0,0), v = (0,1,0), n = (0,0,1) and area 0.5. The result
// is exactly zero when the corners coincide or lie on one line.
double area(const MeshTriangle& t)
{
    const MeshCorner &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// Keeps each triangle whose three corners differ pairwise under Triangle3 equality. A triangle
// with three distinct corners on one line has zero area but stays. The topology tests expect this
// to leave 4280 of the 4284 triangles.
std::vector<Triangle3> nonDegenerate()
{
    std::vector<Triangle3> out;
    for (const Triangle3& t : trianglesOf(body()))
        if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0])
            out.push_back(t);
    return out;
}

// --- Counts and the list's layout ----------------------------------------

TEST(FishABody, CountsOfTrianglesCornersAndVertices)
{
    // The index arithmetic later on, such as halfTriangles + i and strips of 32, rests on this
    // total.
    ASSERT_EQ(body().size(), 4284u);
    // Sets of distinct positions: all covers the whole table, half covers the first halfTriangles
    // entries, midline holds z equal to 0.0f under sameBits, and lips holds z equal to lipZ.
    std::set<PointKey> all, half, midline, lips;
    // These count corner uses, not positions: 418 uses fall on 141 midline positions, and 117 uses
    // fall on 39 lip positions, three each.
    int midlineCorners = 0, lipCorners = 0;
    for (std::size_t i = 0; i < body().size(); ++i)
        for (const MeshCorner& c : body()[i].corners) {
            const PointKey key = pointKey(c.x, c.y, c.z);
            all.insert(key);
            if (i < std::size_t(halfTriangles)) {
                half.insert(key);
                if (sameBits(c.z, 0.0f))
                    midline.insert(key), ++midlineCorners;
                if (sameBits(c.z, lipZ))
                    lips.insert(key), ++lipCorners;
            }
        }
    // Midline positions are shared by both halves and every other position is mirrored, so 2 *
    // 1172 - 141 = 2203.
    EXPECT_EQ(all.size(), 2203u);
    EXPECT_EQ(half.size(), 1172u);
    EXPECT_EQ(midline.size(), 141u);
    EXPECT_EQ(lips.size(), 39u);
    EXPECT_EQ(midlineCorners, 418);
    EXPECT_EQ(lipCorners, 117);
    EXPECT_EQ(fishABodyVertices().size(), std::size_t(vertexCount));
}

TEST(FishABody, TrianglesByWhereTheirCornersLie)
{
    // Buckets for the +z half's triangles: off touches neither plane, closed touches z = 0 only,
    // lip touches lipZ only, and both touches the two.
    int off = 0, closed = 0, lip = 0, both = 0, zeroArea = 0;
    for (int i = 0; i < halfTriangles; ++i) {
        const MeshTriangle& t = body()[i];
        // Zero-area triangles are counted apart and never bucketed. The six expected counts sum to
        // 1790 + 270 + 76 + 4 + 2 = 2142, one for each triangle of the half.
        if (area(t) == 0) {
            ++zeroArea;
            continue;
        }
        bool onClosed = false, onLip = false;
        for (const MeshCorner& c : t.corners)
            onClosed |= sameBits(c.z, 0.0f), onLip |= sameBits(c.z, lipZ);
        (onClosed && onLip ? both : onClosed ? closed : onLip ? lip : off) += 1;
    }
    EXPECT_EQ(off, 1790);
    EXPECT_EQ(closed, 270);
    EXPECT_EQ(lip, 76);
    EXPECT_EQ(both, 4);
    EXPECT_EQ(zeroArea, 2);
}

TEST(FishABody, PositionsCarryOnePairOfTextureCoordinates)
{
    // Keyed by x, y and |z|, so a vertex and its mirror share one entry. The first corner seen
    // fixes the (s, t) pair, and every later corner at that key must match it bit for bit.
    std::map<PointKey, std::pair<float, float>> texture;
    std::set<std::pair<float, float>> pairs;
    for (const MeshTriangle& t : body())
        for (const MeshCorner& c : t.corners) {
            const auto [it, added] = texture.emplace(pointKey(c.x, c.y, std::fabs(c.z)), std::make_pair(c.s, c.t));
            // Pairs are collected only on a key's first sighting. 1172 distinct pairs over the
            // 1172 keys means no two positions share texture coordinates.
            if (added)
                pairs.insert({c.s, c.t});
            EXPECT_TRUE(sameBits(it->second.first, c.s) && sameBits(it->second.second, c.t))
                << c.x << ' ' << c.y << ' ' << c.z;
        }
    EXPECT_EQ(pairs.size(), 1172u);
}

TEST(FishABody, MinusZHalfMirrorsThePlusZHalf)
{
    for (int i = 0; i < halfTriangles; ++i) {
        const MeshTriangle& a = body()[i];
        const MeshTriangle& m = body()[halfTriangles + i];
        // The mirror lists corners 0, 2, 1 of its source, which reverses the winding. Triangle
        // 2142's reference rows show this against triangle 0.
        const int order[3] = {0, 2, 1};
        for (int k = 0; k < 3; ++k) {
            MeshCorner want = a.corners[order[k]];
            // Negating a zero would give -0.0f, which sameCorner must not see. The loop below also
            // requires that no corner anywhere stores negative zero.
            want.z = want.z == 0.0f ? 0.0f : -want.z;
            // The message counts corners from 1, as the reference rows do.
            ASSERT_TRUE(sameCorner(m.corners[k], want)) << "triangle " << halfTriangles + i << " corner " << k + 1;
        }
    }
    for (const MeshTriangle& t : body())
        for (const MeshCorner& c : t.corners)
            EXPECT_FALSE(c.z == 0.0f && std::signbit(c.z));
}

TEST(FishABody, OffMidlineVerticesKeepClearOfIt)
{
    int off = 0;
    // The search starts at 1, above any z here, so the first qualifying corner replaces it.
    float least = 1;
    for (int i = 0; i < halfTriangles; ++i)
        for (const MeshCorner& c : body()[i].corners) {
            EXPECT_GE(c.z, 0.0f);
            // Corners on the midline or at lipZ are excluded; every other +z corner must keep at
            // least the bound below from z = 0.
            if (c.z != 0.0f && !sameBits(c.z, lipZ))
                least = std::min(least, c.z), ++off;
        }
    EXPECT_GE(least, 0.000210698f);
}

TEST(FishABody, ValuesAreSixDigitDecimals)
{
    for (const MeshTriangle& t : body())
        for (const MeshCorner& c : t.corners)
            for (float v : {c.s, c.t, c.x, c.y, c.z})
                ASSERT_TRUE(sameBits(sixDigitFloat(v), v) || sameBits(v, 0.0f)) << v;
}

// --- Grid order and the corner rule ---------------------------------------

// The position of a grid corner's record, whichever copy a cut gave it.
bool atGridPosition(const MeshCorner& c, int ring, int point)
{
    // Grid and copy indices below address this list.
    const auto v = fishABodyVertices();
    // Only x and y are compared, by sameBits, so a corner from either half matches its grid
    // record.
    auto matches = [&](int index) {
        const MeshCorner& a = v[index];
        return sameBits(a.x, c.x) && sameBits(a.y, c.y);
    };
    // The plain grid slot is tried first. After it come the mouth and head path copies whose ring
    // and point are the ones asked for.
    if (matches(gridIndex(ring, point)))
        return true;
    for (int i = 0; i < mouthCopyCount; ++i)
        if (mouthPath[i].ring == ring && mouthPath[i].point == point && matches(mouthCopyIndex(i)))
            return true;
    for (int i = 0; i < headCopyCount; ++i)
        if (headPath[i].ring == ring && headPath[i].point == point && matches(headCopyIndex(i)))
            return true;
    return false;
}

TEST(FishABody, GridTrianglesFollowTheCornerRuleWithItsChevron)
{
    // Strip k holds triangles 32k to 32k + 31, and quad j owns the pair 32k + 2j and 32k + 2j + 1.
    for (int k = 0; k < 64; ++k)
        for (int j = 0; j < 16; ++j) {
            const MeshTriangle& first = body()[32 * k + 2 * j];
            const MeshTriangle& second = body()[32 * k + 2 * j + 1];
            using P = std::array<int, 2>;
            std::array<P, 3> a, b;
            // Below point 8 the quad's diagonal runs from (k, j) to (k+1, j+1); from point 8 on it
            // runs from (k, j+1) to (k+1, j), which flips it into a chevron. For k = 0, j = 0,
            // triangles 0 and 1 share the edge from ring 0 point 0 to ring 1 point 1.
            if (j < 8)
                a = {P{k + 1, j + 1}, P{k + 1, j}, P{k, j}}, b = {P{k, j}, P{k, j + 1}, P{k + 1, j + 1}};
            else
                a = {P{k, j + 1}, P{k + 1, j + 1}, P{k + 1, j}}, b = {P{k + 1, j}, P{k, j}, P{k, j + 1}};
            for (int c = 0; c < 3; ++c) {
                EXPECT_TRUE(atGridPosition(first.corners[c], a[c][0], a[c][1])) << k << ':' << j << " first " << c;
                EXPECT_TRUE(atGridPosition(second.corners[c], b[c][0], b[c][1])) << k << ':' << j << " second " << c;
            }
        }
}

TEST(FishABody, QuadsCrossedByTheHeadCutShareNoEdge)
{
    // The quads of strip:point where the two triangles must share no edge. Every other quad shares
    // exactly its diagonal.
    const std::set<std::pair<int, int>> crossed{{6, 15}, {7, 14}, {12, 13}, {13, 12}, {14, 11},
                                                {15, 10}, {18, 9}, {19, 8}};
    for (int k = 0; k < 64; ++k)
        for (int j = 0; j < 16; ++j) {
            const MeshTriangle& a = body()[32 * k + 2 * j];
            const MeshTriangle& b = body()[32 * k + 2 * j + 1];
            // Each edge is stored as a (smaller, larger) key pair so direction does not matter. An
            // edge whose two ends weld to one key is left out.
            auto edges = [](const MeshTriangle& t) {
                std::set<std::pair<PointKey, PointKey>> out;
                for (int c = 0; c < 3; ++c) {
                    const MeshCorner &p = t.corners[c], &q = t.corners[(c + 1) % 3];
                    const PointKey u = pointKey(p.x, p.y, p.z), v = pointKey(q.x, q.y, q.z);
                    if (u != v)
                        out.insert({std::min(u, v), std::max(u, v)});
                }
                return out;
            };
            int shared = 0;
            for (const auto& e : edges(a))
                shared += int(edges(b).count(e));
            EXPECT_EQ(shared, crossed.count({k, j}) ? 0 : 1) << "strip " << k << " quad " << j;
        }
}

// --- Topology --------------------------------------------------------------

TEST(FishABody, SurfaceIsClosedButForThreeRims)
{
    // Welded without the four triangles that have a repeated corner.
    const WeldedMesh mesh = weld(nonDegenerate());
    EXPECT_EQ(mesh.triangles.size(), 4280u);
    EXPECT_EQ(mesh.positions.size(), 2203u);
    const auto undirected = undirectedEdgeUses(mesh);
    std::map<int, int> byUse;
    for (const auto& [edge, uses] : undirected)
        ++byUse[uses];
    // 4280 triangles have 12840 edge uses, which is 2 * 6356 + 128, so no edge is used three or
    // more times.
    EXPECT_EQ(undirected.size(), 6484u);
    EXPECT_EQ(byUse[2], 6356);
    EXPECT_EQ(byUse[1], 128);
    EXPECT_EQ(byUse.size(), 2u);
    EXPECT_EQ(sameWayEdges(mesh), 0);
    // One connected piece is expected.
    EXPECT_EQ(connectedPieces(mesh), 1);

    const FreeLoops loops = freeEdgeLoops(mesh);
    EXPECT_EQ(loops.broken, 0);
    std::vector<std::size_t> sizes;
    for (const auto& loop : loops.loops)
        sizes.push_back(loop.size());
    std::sort(sizes.begin(), sizes.end());
    // The three free loops hold 20 + 46 + 62 = 128 edges, which is every edge used once.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 46, 62}));
}

TEST(FishABody, MidlineSeamClosesTheBodyInThreeRuns)
{
    const WeldedMesh mesh = weld(nonDegenerate());
    // Welded positions hold float bit patterns, so 0u matches +0.0f only.
    auto onMidline = [&](int i) { return mesh.positions[i][2] == 0u; };
    // Edges joining two midline vertices: one triangle of each half, run
    // in opposite directions.
    const EdgeUses directed = directedEdgeUses(mesh);
    std::map<int, std::vector<int>> neighbours;
    int seamEdges = 0;
    for (const auto& [edge, uses] : undirectedEdgeUses(mesh)) {
        if (!onMidline(edge.first) || !onMidline(edge.second))
            continue;
        ++seamEdges;
        EXPECT_EQ(uses, 2);
        // Each seam edge must be run once in each direction.
        EXPECT_EQ(directed.count(edge), 1u);
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u);
        neighbours[edge.first].push_back(edge.second);
        neighbours[edge.second].push_back(edge.first);
    }
    // 138 seam edges join 141 midline positions in three runs of 36 + 39 + 66 = 141. With 141 - 3
    // = 138 edges, no run closes a cycle, and every midline position lies on the seam.
    EXPECT_EQ(seamEdges, 138);
    // The runs, as the midline vertices joined by these edges.
    std::set<int> seen;
    std::vector<std::size_t> runs;
    // A depth-first walk from each midline position not yet seen. Positions are marked when
    // pushed, so each is counted once and the sizes give the runs.
    for (const auto& [start, unused] : neighbours) {
        if (seen.count(start))
            continue;
        std::vector<int> stack{start};
        std::size_t size = 0;
        seen.insert(start);
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            ++size;
            for (int n : neighbours[v])
                if (seen.insert(n).second)
                    stack.push_back(n);
        }
        runs.push_back(size);
    }
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (std::vector<std::size_t>{36, 39, 66}));
}

TEST(FishABody, RimOfTheHalfAloneIsOneLoopThroughItsMidlineLipsAndOpening)
{
    const std::vector<Triangle3> all = trianglesOf(body());
    std::vector<Triangle3> half;
    // Applies nonDegenerate's test to the first halfTriangles entries only.
    for (int i = 0; i < halfTriangles; ++i)
        if (all[i][0] != all[i][1] && all[i][1] != all[i][2] && all[i][2] != all[i][0])
            half.push_back(all[i]);
    // Alone, the half's free edges take in the midline seam as well as the rims, and they must
    // form a single unbroken loop.
    const FreeLoops loops = freeEdgeLoops(weld(half));
    EXPECT_EQ(loops.broken, 0);
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_EQ(loops.loops[0].size(), 202u);
}

TEST(FishABody, HeadOpeningRimMeetsTheMidlineOnlyAtTheChinAndTheThroat)
{
    const WeldedMesh mesh = weld(nonDegenerate());
    const FreeLoops loops = freeEdgeLoops(mesh);
    for (const auto& loop : loops.loops) {
        // The 46-edge loop is the one checked here.
        if (loop.size() != 46)
            continue;
        std::set<std::array<float, 2>> midline;
        for (int v : loop)
            if (mesh.positions[v][2] == 0u) {
                float x, y;
                // Turns the stored bit patterns back into floats for comparing with literal
                // coordinates.
                std::memcpy(&x, &mesh.positions[v][0], 4);
                std::memcpy(&y, &mesh.positions[v][1], 4);
                midline.insert({x, y});
            }
        // These are the chin, front point and e0 from the fixed-vertex list.
        EXPECT_EQ(midline, (std::set<std::array<float, 2>>{{-0.169333f, -0.0270603f}, {-0.173309f, -0.0229912f}}));
    }
}

TEST(FishABody, GridVerticesHaveSixNeighboursAndLipsFour)
{
    const WeldedMesh mesh = weld(nonDegenerate());
    std::vector<std::set<int>> neighbours(mesh.positions.size());
    // Each corner gets the triangle's other two corners as neighbours. Sets drop repeats from the
    // triangles around a vertex.
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            neighbours[t[k]].insert(t[(k + 1) % 3]);
            neighbours[t[k]].insert(t[(k + 2) % 3]);
        }
    int six = 0, lipsWithFour = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        six += neighbours[i].size() == 6;
        float z;
        std::memcpy(&z, &mesh.positions[i][2], 4);
        // |z| takes in lips of both halves. 78 is twice the 39 lip positions, so every lip has
        // four neighbours.
        if (std::fabs(z) == lipZ)
            lipsWithFour += neighbours[i].size() == 4;
    }
    EXPECT_EQ(six, 2035);
    EXPECT_EQ(lipsWithFour, 78);
}

TEST(FishABody, SignedVolumeIsPositive)
{
    // Takes the whole table, zero-area triangles included.
    const double volume = signedVolume(trianglesOf(body()));
    EXPECT_GT(volume, 0.0);
    // Only printed; the test checks nothing beyond the sign.
    std::printf("signed volume %.6g (authored toward 0.000931938)\n", volume);
}

TEST(FishABody, ZeroAreaTrianglesAreTheFourAtTheTailEnd)
{
    std::vector<int> degenerate;
    for (std::size_t i = 0; i < body().size(); ++i)
        if (area(body()[i]) == 0)
            degenerate.push_back(int(i));
    // 2016 and 2046 are quads 0 and 15 of strip 63, the last strip. 4158 and 4188 are their
    // mirrors, offset by 2142.
    EXPECT_EQ(degenerate, (std::vector<int>{2016, 2046, 4158, 4188}));
    for (int i : degenerate)
        for (const MeshCorner& c : body()[i].corners)
            EXPECT_TRUE(sameBits(c.z, 0.0f));
}

// --- Reference rows and extremes ---------------------------------------------

struct ReferenceCorner {
    // The corner field counts from 1.
    int triangle, corner;
    float s, t, x, y, z;
};
// Expected bits for chosen corners. Triangle 2142 is triangle 0 mirrored: its corner 1 is corner 1
// with z negated, and its corners 2 and 3 are triangle 0's corners 3 and 2. The lower pairs, such
// as 864 and 3006 or 688 and 2830, differ by the same offset.
const ReferenceCorner referenceCorners[] = {
    {0, 1, 0.0730892f, 1.19841f, -0.177764f, 0.0156461f, 0.00242193f},
    {0, 2, 0.0828476f, 1.20337f, -0.174588f, 0.0179406f, 0},
    {0, 3, 0.075762f, 1.20077f, -0.176894f, 0.016649f, 0},
    {1, 1, 0.075762f, 1.20077f, -0.176894f, 0.016649f, 0},
    {1, 2, 0.0688308f, 1.19772f, -0.17915f, 0.0151358f, 0},
    {1, 3, 0.0730892f, 1.19841f, -0.177764f, 0.0156461f, 0.00242193f},
    {2, 1, 0.0571764f, 1.19082f, -0.182943f, 0.0117561f, 0.00335416f},
    {2, 2, 0.0730892f, 1.19841f, -0.177764f, 0.0156461f, 0.00242193f},
    {2, 3, 0.0688308f, 1.19772f, -0.17915f, 0.0151358f, 0},
    {2142, 1, 0.0730892f, 1.19841f, -0.177764f, 0.0156461f, -0.00242193f},
    {2142, 2, 0.075762f, 1.20077f, -0.176894f, 0.016649f, 0},
    {2142, 3, 0.0828476f, 1.20337f, -0.174588f, 0.0179406f, 0},
    // The extremes, where they are first sent.
    {18, 1, 0.00585938f, 1.14148f, -0.199645f, -0.0127683f, 0},
    {2018, 1, 0.994141f, 1.17752f, 0.121999f, 0.00511234f, 0},
    {864, 2, 0.4336f, 1.32647f, -0.0604331f, 0.0790167f, 1e-7f},
    {3006, 3, 0.4336f, 1.32647f, -0.0604331f, 0.0790167f, -1e-7f},
    {1374, 2, 0.687864f, 1.05176f, 0.0223188f, -0.0572854f, 1e-7f},
    {3516, 3, 0.687864f, 1.05176f, 0.0223188f, -0.0572854f, -1e-7f},
    {688, 2, 0.341579f, 1.15524f, -0.0903819f, -0.0177434f, 0.0285328f},
    {2830, 3, 0.341579f, 1.15524f, -0.0903819f, -0.0177434f, -0.0285328f},
};

// Runs one check per referenceCorners entry.
class FishABodyReferenceCorner : public ::testing::TestWithParam<ReferenceCorner> {};

TEST_P(FishABodyReferenceCorner, HoldsItsValuesToTheBit)
{
    const ReferenceCorner g = GetParam();
    // Converts the 1-based corner to an index.
    const MeshCorner& c = body()[g.triangle].corners[g.corner - 1];
    EXPECT_TRUE(sameCorner(c, MeshCorner{g.s, g.t, g.x, g.y, g.z}))
        << c.s << ' ' << c.t << ' ' << c.x << ' ' << c.y << ' ' << c.z;
}

INSTANTIATE_TEST_SUITE_P(Rows, FishABodyReferenceCorner, ::testing::ValuesIn(referenceCorners),
                         [](const auto& testInfo) {
                             // Names each case by its row, for example triangle2142corner3.
                             return "triangle" + std::to_string(testInfo.param.triangle) + "corner" +
                                    std::to_string(testInfo.param.corner);
                         });

// Vertices whose positions the body fixes: the snout's front profile, the
// cut corners, the slit ends, points of the side outline, the tail end and
// the band's free edge.
struct FixedVertex {
    const char* name;
    float x, y, z;
};
const FixedVertex fixedVertices[] = {
    {"top of the snout 0:0", -0.176894f, 0.016649f, 0},
    {"upper lip 0:7", -0.199063f, -0.00422246f, 0},
    {"upper jaw's 0:8", -0.198203f, -0.00659856f, 0},
    {"lower jaw's 0:8", -0.198692f, -0.00789279f, 0},
    {"nose tip 0:10", -0.199645f, -0.0127683f, 0},
    {"under the chin 0:16", -0.181071f, -0.0223272f, 0},
    {"corner of the mouth 6:12", -0.168451f, -0.0202413f, 0.0195144f},
    {"back end of the mouth", -0.150611f, -0.0202413f, 0},
    {"chin, front 6:16", -0.169333f, -0.0270603f, 0},
    {"chin, rear 6:16", -0.169333f, -0.0257073f, 0},
    {"end of the head cut 20:8", -0.100347f, -0.00895889f, 0.0277644f},
    {"front end of the dorsal slit 23:0", -0.0853993f, 0.0736471f, 0},
    {"first dorsal lip 24:0", -0.0803636f, 0.0770745f, 1e-7f},
    {"last dorsal lip 53:0", 0.0663298f, 0.0189821f, 1e-7f},
    {"rear end of the dorsal slit 54:0", 0.0666593f, 0.013116f, 0},
    {"front end of the ventral slit 40:16", 0.00104396f, -0.055298f, 0},
    {"last ventral lip 49:16", 0.0523625f, -0.0392199f, 1e-7f},
    {"rear end of the ventral slit 50:16", 0.0514815f, -0.0336121f, 0},
    {"lower line at the head 23:16", -0.0853993f, -0.0561787f, 0},
    {"lower line's highest 38:16", -0.0100373f, -0.0539401f, 0},
    {"tail stalk's belly 56:16", 0.0790278f, -0.030277f, 0},
    {"tail stalk's lowest back 59:0", 0.0936857f, 0.00519795f, 0},
    {"tail stalk's top 62:0", 0.111384f, 0.0125975f, 0},
    {"tail stalk's low belly 62:16", 0.109509f, -0.0398511f, 0},
    {"tail end top 64:0", 0.121111f, 0.00784141f, 0},
    {"tail end's deepest point 64:8", 0.118491f, -0.0151726f, 0},
    {"tail end's lower corner", 0.121749f, -0.0356046f, 0},
    {"tail end bottom 64:16", 0.119829f, -0.0376185f, 0},
    {"e0", -0.173309f, -0.0229912f, 0},
    {"e1", -0.168739f, -0.0227028f, 0.0107578f},
    {"e2", -0.160139f, -0.0229277f, 0.0148718f},
    {"e3", -0.150174f, -0.0255487f, 0.0160145f},
    {"e4", -0.140208f, -0.0255053f, 0.0185345f},
    {"e5", -0.130243f, -0.0204427f, 0.0237092f},
    {"e6", -0.120278f, -0.00367598f, 0.0243348f},
    {"e7", -0.110312f, -0.00336208f, 0.0247515f},
    {"e8", -0.110312f, 0.0173529f, 0.0215231f},
};

TEST(FishABody, FixedVerticesAreInTheList)
{
    // Only the +z half is gathered, so each fixed vertex must appear there with its z as written.
    std::set<PointKey> positions;
    for (int i = 0; i < halfTriangles; ++i)
        for (const MeshCorner& c : body()[i].corners)
            positions.insert(pointKey(c.x, c.y, c.z));
    for (const FixedVertex& g : fixedVertices)
        EXPECT_EQ(positions.count(pointKey(g.x, g.y, g.z)), 1u) << g.name;
}

TEST(FishABody, ExtremesAreReachedByOneVertexEach)
{
    // A projection of a corner and whether the test looks for its greatest or least value, with
    // the value expected.
    struct Extreme {
        const char* name;
        float (*value)(const MeshCorner&);
        bool greatest;
        float want;
    };
    const Extreme extremes[] = {
        {"least x", [](const MeshCorner& c) { return c.x; }, false, -0.199645f},
        {"greatest x", [](const MeshCorner& c) { return c.x; }, true, 0.121999f},
        {"least y", [](const MeshCorner& c) { return c.y; }, false, -0.0572854f},
        {"greatest y", [](const MeshCorner& c) { return c.y; }, true, 0.0790167f},
        {"greatest z", [](const MeshCorner& c) { return c.z; }, true, 0.0285328f},
        {"least z", [](const MeshCorner& c) { return c.z; }, false, -0.0285328f},
        {"least s", [](const MeshCorner& c) { return c.s; }, false, 0.00585938f},
        {"greatest s", [](const MeshCorner& c) { return c.s; }, true, 0.994141f},
        {"least t", [](const MeshCorner& c) { return c.t; }, false, 1.05176f},
        {"greatest t", [](const MeshCorner& c) { return c.t; }, true, 1.32647f},
    };
    for (const Extreme& e : extremes) {
        // Starts beyond any coordinate so the first corner replaces it.
        float best = e.greatest ? -1e9f : 1e9f;
        for (const MeshTriangle& t : body())
            for (const MeshCorner& c : t.corners)
                best = e.greatest ? std::max(best, e.value(c)) : std::min(best, e.value(c));
        EXPECT_TRUE(sameBits(best, e.want)) << e.name << ' ' << best;
        std::set<std::array<float, 2>> reaching; // by x and y: a vertex and its mirror count once
        for (const MeshTriangle& t : body())
            for (const MeshCorner& c : t.corners)
                if (e.value(c) == best)
                    reaching.insert({c.x, c.y});
        // Every corner at the extreme must share one (x, y).
        EXPECT_EQ(reaching.size(), 1u) << e.name;
    }
}

TEST(FishABody, HighestPointOfEverySectionLiesOnTheMidline)
{
    // Sweeps sections 0.0001 apart across the body's x range.
    for (double x = -0.1995; x < 0.1219; x += 0.0001) {
        float high = -1, highZ = 0;
        for (const MeshTriangle& t : body())
            for (int k = 0; k < 3; ++k) {
                const MeshCorner &a = t.corners[k], &b = t.corners[(k + 1) % 3];
                // The half-open test counts each crossing once and skips edges parallel to the
                // plane, so b.x - a.x is never zero.
                if ((a.x <= x && b.x > x) || (b.x <= x && a.x > x)) {
                    const double f = (x - a.x) / (b.x - a.x);
                    const float y = float(a.y + (b.y - a.y) * f), z = float(a.z + (b.z - a.z) * f);
                    // The highest y wins. On a tie, the smaller |z| is kept.
                    if (y > high || (y == high && std::fabs(z) < highZ))
                        high = y, highZ = std::fabs(z);
                }
            }
        // Lip positions, which stand just off z = 0, pass this bound.
        EXPECT_LE(highZ, 1.1e-7f) << "x " << x;
    }
}

// --- The openings --------------------------------------------------------------

TEST(FishABody, SlitLipsStandOffTheMidlineAndNeverMeetTheirMirrors)
{
    for (const MeshTriangle& t : body()) {
        bool up = false, down = false;
        for (const MeshCorner& c : t.corners)
            up |= sameBits(c.z, lipZ), down |= sameBits(c.z, -lipZ);
        // No triangle may join a lip to its own mirror.
        EXPECT_FALSE(up && down);
    }
    // No vertex at z = 0 has the x and y of a lip.
    std::set<std::array<float, 2>> lips, midline;
    for (const MeshTriangle& t : body())
        for (const MeshCorner& c : t.corners) {
            if (sameBits(c.z, lipZ))
                lips.insert({c.x, c.y});
            if (sameBits(c.z, 0.0f))
                midline.insert({c.x, c.y});
        }
    for (const auto& p : lips)
        EXPECT_EQ(midline.count(p), 0u);
}

TEST(FishABody, MouthLiningAddsNoRim)
{
    const WeldedMesh mesh = weld(nonDegenerate());
    const auto undirected = undirectedEdgeUses(mesh);
    const auto all = trianglesOf(body());
    // Maps each welded position back to its index so table corners can be looked up.
    std::map<PointKey, int> index;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        index[mesh.positions[i]] = int(i);
    // Each edge of a lining triangle must be used by exactly two welded triangles, so the lining
    // leaves no free edge.
    for (int i = liningFirst; i < halfTriangles; ++i)
        for (int k = 0; k < 3; ++k) {
            const auto& a = all[i][k];
            const auto& b = all[i][(k + 1) % 3];
            const int p = index.at(pointKey(a[0], a[1], a[2])), q = index.at(pointKey(b[0], b[1], b[2]));
            EXPECT_EQ(undirected.at({std::min(p, q), std::max(p, q)}), 2) << "lining triangle " << i;
        }
}

// The greatest |z| at which the +z grid crosses the line (x, y) across the body.
double gridHalfWidthAt(double x, double y)
{
    double best = 0;
    // Only the first gridTriangles entries of the table count.
    for (int i = 0; i < gridTriangles; ++i) {
        const MeshTriangle& t = body()[i];
        std::vector<std::array<double, 2>> points; // (y, z) where the triangle meets the plane at x
        for (int k = 0; k < 3; ++k) {
            const MeshCorner &a = t.corners[k], &b = t.corners[(k + 1) % 3];
            // Same crossing test as the section sweep. A triangle that meets the plane gives two
            // (y, z) points.
            if ((a.x <= x && b.x > x) || (b.x <= x && a.x > x)) {
                const double f = (x - a.x) / (b.x - a.x);
                points.push_back({a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f});
            }
        }
        // The segment between the two points must span y and must not be vertical in y. z is then
        // interpolated at y. If no triangle qualifies, the result is 0.
        if (points.size() == 2 && (points[0][0] - y) * (points[1][0] - y) <= 0 && points[0][0] != points[1][0]) {
            const double f = (y - points[0][0]) / (points[1][0] - points[0][0]);
            best = std::max(best, points[0][1] + (points[1][1] - points[0][1]) * f);
        }
    }
    return best;
}

TEST(FishABody, BandsFreeEdgeLiesInsideTheFlank)
{
    const auto v = fishABodyVertices();
    // Starts at 1: e0 lies on the midline.
    for (int i = 1; i < bandEdgeCount; ++i) {
        const MeshCorner& e = v[bandEdgeIndex(i)];
        // Each free-edge point must lie more than 0.002 in z inside the grid's surface at its x
        // and y.
        EXPECT_GT(gridHalfWidthAt(e.x, e.y) - e.z, 0.002) << "e" << i;
    }
}

// --- Texture rules ---------------------------------------------------------------

TEST(FishABody, TextureCoordinatesFollowPositionAtEveryCorner)
{
    for (const MeshTriangle& t : body())
        for (const MeshCorner& c : t.corners) {
            // s is linear in x. For x = -0.176894, 0.619287 - 3.0726 * 0.176894 gives 0.0757625
            // against the stored 0.075762.
            EXPECT_NEAR(c.s, 0.619287 + 3.0726 * c.x, 0.000002) << c.x;
            // y is drawn toward 0.0108657 as |z| grows. At z = 0, h = y, so y = 0.016649 gives t =
            // 1.167214 + 2.015462 * 0.016649, which is 1.200769 against the stored 1.20077.
            const double h = 0.0108657 + (c.y - 0.0108657) * (1 - 14.4599 * std::fabs(c.z));
            EXPECT_NEAR(c.t, 1.167214 + 2.015462 * h, 0.000006) << c.x << ' ' << c.y << ' ' << c.z;
            EXPECT_GT(c.t, 1.0f);
        }
}

// --- Stations and weights --------------------------------------------------------

double stationOf(int ring) { return -0.2 + 0.00498264 * ring; }

TEST(FishABody, RingsTenToFiftySixStandAtTheirStations)
{
    const auto v = fishABodyVertices();
    for (int k = 10; k <= 56; ++k) {
        int onStation = 0;
        for (int j = 0; j < pointCount; ++j)
            onStation += std::fabs(v[gridIndex(k, j)].x - stationOf(k)) <= 0.000001;
        EXPECT_GE(onStation, 8) << "ring " << k;
    }
}

// Where the points of rings 8 to 60 stand along x: offset = x - station.
struct StationRule {
    const char* name;
    // Ring and point ranges are inclusive.
    int firstRing, lastRing, firstPoint, lastPoint;
    double least, greatest; // bounds of the offset
};
// For example, the first dorsal lip, 24:0, has x -0.0803636, and ring 24's station is -0.08041664.
// That gives an offset of 0.000053, inside [0, 0.0049].
const StationRule stationRules[] = {
    {"ring 8 is a section", 8, 8, 0, 16, -0.000001, 0.000001},
    {"dorsal lips stand behind", 24, 53, 0, 0, 0, 0.0049},
    {"ends of the dorsal slit's rear stand ahead", 54, 54, 0, 1, -0.004, 0},
    {"point 1 of ring 53 stands ahead", 53, 53, 1, 1, -0.004, 0},
    {"belly lobe's flank", 33, 43, 13, 15, 0, 0.0015},
    {"belly lobe's lowest points", 33, 50, 16, 16, 0, 0.0148},
    {"head's lower points", 11, 17, 13, 16, -0.0017, 0.0017},
    {"point 7 of ring 12", 12, 12, 7, 7, -0.0004, 0},
    {"point 7 of ring 13", 13, 13, 7, 7, -0.0023, 0},
    {"last rings near their stations", 57, 60, 0, 16, -0.0004, 0.0004},
};

// True when any rule's ranges cover the point. Such points escape the plain 0.0002 check.
bool ruledPoint(int ring, int point)
{
    for (const StationRule& r : stationRules)
        if (ring >= r.firstRing && ring <= r.lastRing && point >= r.firstPoint && point <= r.lastPoint)
            return true;
    return false;
}

TEST(FishABody, PointsStandAtTheirStationsOrWithinTheirBounds)
{
    const auto v = fishABodyVertices();
    auto x = [&](int ring, int point) {
        // The cut copies share their position's station.
        return double(v[gridIndex(ring, point)].x);
    };
    for (const StationRule& r : stationRules)
        for (int k = r.firstRing; k <= r.lastRing; ++k)
            for (int j = r.firstPoint; j <= r.lastPoint; ++j) {
                const double offset = x(k, j) - stationOf(k);
                // The bounds get 1e-7 of slack for float rounding.
                EXPECT_GE(offset, r.least - 1e-7) << r.name << ' ' << k << ':' << j;
                EXPECT_LE(offset, r.greatest + 1e-7) << r.name << ' ' << k << ':' << j;
            }
    for (int k = 10; k <= 56; ++k)
        for (int j = 0; j < pointCount; ++j)
            if (!ruledPoint(k, j)) {
                EXPECT_NEAR(x(k, j), stationOf(k), 0.0002) << k << ':' << j;
            }
    // Ring 9 has no station rule; its points only have to fall within a fixed x band.
    for (int j = 0; j < pointCount; ++j) {
        EXPECT_GE(x(9, j), -0.15553 - 1e-7);
        EXPECT_LE(x(9, j), -0.154689 + 1e-7);
    }
}

TEST(FishABody, PointNineIsTheWidestOfRingsEightToSixtyThree)
{
    const auto v = fishABodyVertices();
    for (int k = 8; k <= 63; ++k)
        for (int j = 0; j < pointCount; ++j)
            if (j != 9) {
                // Point 9 must be strictly wider in z than every other point of its ring.
                EXPECT_LT(v[gridIndex(k, j)].z, v[gridIndex(k, 9)].z) << k << ':' << j;
            }
}

TEST(FishABody, RingsTwentyToSixtyTakeTheCrossSectionWeights)
{
    // Weights of the ring's half width at each of the 17 points. They are 0 at both ends and 1 at
    // point 9.
    const double weights[17] = {0,        0.172414, 0.339523, 0.496021, 0.636605, 0.753316,
                                0.848806, 0.925729, 0.976127, 1,        0.976127, 0.8687,
                                0.721485, 0.571618, 0.403183, 0.206897, 0};
    const auto v = fishABodyVertices();
    for (int k = 20; k <= 60; ++k) {
        // The half width is point 9's z, so weights[9] = 1 checks it against itself.
        const double halfWidth = v[gridIndex(k, 9)].z;
        for (int j = 0; j < pointCount; ++j) {
            // Point 1 of ring 54, at the dorsal slit's rear, takes its own weight of 0.1145.
            if (k == 54 && j == 1) {
                EXPECT_NEAR(v[gridIndex(k, j)].z, halfWidth * 0.1145, 0.00001);
                continue;
            }
            EXPECT_NEAR(v[gridIndex(k, j)].z, halfWidth * weights[j], 0.00001) << k << ':' << j;
        }
    }
}

TEST(FishABody, SnoutArchesAndLastRingsKeepTheirTables)
{
    struct Row {
        int ring;
        double x0, x16, halfWidth;
    };
    // Ring, x of point 0, x of point 16 and widest z. On ring 8 the two ends share x, as its
    // section rule requires.
    const Row rows[] = {{1, -0.174588, -0.179663, 0.00489}, {2, -0.172097, -0.177285, 0.00902},
                        {3, -0.170104, -0.175309, 0.0123},  {4, -0.168111, -0.173309, 0.0149},
                        {5, -0.166118, -0.171647, 0.0172},  {6, -0.164125, -0.169333, 0.0195},
                        {7, -0.162506, -0.16511, 0.0205},   {8, -0.160139, -0.160139, 0.0229},
                        {60, 0.0990251, 0.0992071, 0.00315}, {61, 0.105241, 0.10445, 0.00233},
                        {62, 0.111384, 0.109509, 0.00187},  {63, 0.117628, 0.115071, 0.00113}};
    const auto v = fishABodyVertices();
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(v[gridIndex(r.ring, 0)].x, float(r.x0)) << r.ring;
        EXPECT_FLOAT_EQ(v[gridIndex(r.ring, 16)].x, float(r.x16)) << r.ring;
        // The widest z is found over all points, not taken from point 9.
        float widest = 0;
        for (int j = 0; j < pointCount; ++j)
            widest = std::max(widest, v[gridIndex(r.ring, j)].z);
        EXPECT_NEAR(widest, r.halfWidth, 0.00005) << r.ring;
    }
}

// --- The call stream -------------------------------------------------------------

class FishABodyDrawing : public GlTest {};

TEST_F(FishABodyDrawing, SendsEveryTriangleAsItsOwnPolygonAndLeavesTheLastTextureCoordinate)
{
    // Every triangle of the table, in its order: the four zero-area ones
    // produce no fragments but still reach feedback, and nothing is merged
    // or dropped. In a view half a unit across a position comes back within
    // 3e-8: 1e-6 holds it.
    expectMeshStream({drawFishABodyMesh, {-0.25f, 0.15f, -0.1f, 0.1f, -0.05f, 0.05f}, 1e-6f, std::nullopt}, body());
    // The texture coordinate the body leaves current.
    EXPECT_FLOAT_EQ(body().back().corners[2].s, 0.0909683f);
    EXPECT_FLOAT_EQ(body().back().corners[2].t, 1.14436f);
}

} // namespace

// --- Looking at it ------------------------------------------------------------

namespace {

// The body textured as the aquarium draws it, from every side: each view
// shows the fish over a share of the frame that only the whole body gives
// (an empty, a broken or an exploded mesh misses it), and from either side
// the texture's dark back lies over its pale belly. Written to PNGs when
// VARNO_MESH_PNG_DIR names a folder.
TEST_F(FishABodyDrawing, TexturedViewsShowTheWholeBodyBackUp)
{
    // A texture of 0 means binding failed, and the test stops.
    const GLuint texture = bindFishTextureForPictures("Tekstury/HumpBaT.bmp");
    ASSERT_NE(texture, 0u);

    struct View {
        const char* name;
        // angle is in degrees about the axis (ax, ay, az). The four bounds frame the orthographic
        // view.
        float angle, ax, ay, az; // turn of the model before the orthographic view
        float left, right, bottom, top;
        double share; // of the frame that the body covers, to a tenth of itself
        bool backUp;  // a side view: the back darker than the belly
    };
    // Each view has its own frame and the share of the frame the body should cover. Only the two
    // side views compare the back with the belly.
    const View views[] = {
        {"side", 0, 0, 1, 0, -0.21f, 0.13f, -0.17f, 0.17f, 0.251, true},
        {"other-side", 180, 0, 1, 0, -0.13f, 0.21f, -0.17f, 0.17f, 0.251, true},
        {"top", 90, 1, 0, 0, -0.21f, 0.13f, -0.17f, 0.17f, 0.106, false},
        {"bottom", -90, 1, 0, 0, -0.21f, 0.13f, -0.17f, 0.17f, 0.106, false},
        {"front", 90, 0, 1, 0, -0.1f, 0.1f, -0.08f, 0.12f, 0.140, false},
        {"head", 0, 0, 1, 0, -0.205f, -0.105f, -0.06f, 0.04f, 0.580, false},
        {"head-below", -90, 1, 0, 0, -0.205f, -0.095f, -0.055f, 0.055f, 0.388, false},
        {"head-oblique", 35, 0, 1, 0, -0.19f, -0.07f, -0.06f, 0.06f, 0.500, false},
    };
    const std::array<float, 3> clear{0.2f, 0.3f, 0.5f};
    // Coverage is measured against the clear colour as storedColour gives it, not against the raw
    // floats.
    const Rgb8 background = storedColour(clear[0], clear[1], clear[2]);
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        startOrthographicPicture(clear, v.left, v.right, v.bottom, v.top);
        // The turn is applied after startOrthographicPicture, so it turns the model inside that
        // view.
        glRotatef(v.angle, v.ax, v.ay, v.az);
        drawFishABodyMesh();
        // The frame is read as 256 by 256 pixels from the origin.
        const Picture picture = readFrame(0, 0, 256, 256);
        const double covered = coverage(picture, background);
        // The tolerance is a tenth of the expected share, for example 0.0251 for the side views.
        EXPECT_NEAR(covered, v.share, v.share / 10);
        if (v.backUp) {
            auto brightness = [](const std::array<double, 3>& c) { return c[0] + c[1] + c[2]; };
            // The mean covered colour of the band from 0 to 0.2 is compared with the band from 0.8
            // to 1, both across 0.2 to 0.8 of the other axis. Brightness is the sum of the three
            // channels.
            const double back = brightness(meanCoveredColour(picture, background, 0.2, 0.8, 0, 0.2));
            const double belly = brightness(meanCoveredColour(picture, background, 0.2, 0.8, 0.8, 1));
            EXPECT_LT(back, belly);
        }
        // keepPictureIfAsked must return true, so a failure to keep an asked-for picture fails the
        // test.
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("fisha-body-") + v.name));
    }
    // Deleted after all views, because each view draws with this texture.
    glDeleteTextures(1, &texture);
}

} // namespace
