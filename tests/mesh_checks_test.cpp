// The mesh-check support on shapes whose answers are known.
#include "tests/support/mesh_checks.h"

#include "tests/support/gl_test.h"

#include <GL/gl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A unit cube's twelve triangles, wound counter-clockwise seen from outside.
std::vector<Triangle3> cube()
{
    // Corners 0 to 3 are the unit square at z = 0, and 4 to 7 the same square at z = 1.
    const float p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // Each quad lists its corners counter-clockwise seen from outside. The first, {0, 3, 2, 1}, is
    // the z = 0 bottom, which becomes triangles 0 and 1.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    std::vector<Triangle3> out;
    for (const auto& q : quads) {
        // Both halves share the diagonal q[0] to q[2] and keep the quad's winding, so six quads
        // give twelve triangles.
        const int tris[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
        for (const auto& t : tris) {
            Triangle3 tri;
            for (int k = 0; k < 3; ++k)
                tri[k] = {p[t[k]][0], p[t[k]][1], p[t[k]][2]};
            out.push_back(tri);
        }
    }
    return out;
}

TEST(MeshChecks, ClosedCubeWeldsAndEncloses)
{
    const auto triangles = cube();
    const WeldedMesh mesh = weld(triangles);
    // Welding merges the corners that triangles share, so 36 corners come down to the cube's 8
    // positions.
    EXPECT_EQ(mesh.positions.size(), 8u);
    const auto uses = undirectedEdgeUses(mesh);
    // Twelve triangles give 36 directed edges. A closed surface runs each undirected edge twice,
    // giving 36 / 2 = 18 edges, each used 2 times.
    EXPECT_EQ(uses.size(), 18u);
    for (const auto& [edge, n] : uses)
        EXPECT_EQ(n, 2);
    EXPECT_EQ(sameWayEdges(mesh), 0);
    EXPECT_TRUE(freeEdgeLoops(mesh).loops.empty());
    EXPECT_EQ(connectedPieces(mesh), 1);
    // Outward winding makes the volume positive, and the unit cube gives 1.
    EXPECT_NEAR(signedVolume(triangles), 1.0, 1e-12);
    EXPECT_TRUE(insideMesh(triangles, {0.5, 0.5, 0.5}));
    // A point 0.01 from two faces must still count as inside; the two false cases sit just outside
    // on either side in x.
    EXPECT_TRUE(insideMesh(triangles, {0.01, 0.99, 0.5}));
    EXPECT_FALSE(insideMesh(triangles, {1.5, 0.5, 0.5}));
    EXPECT_FALSE(insideMesh(triangles, {-0.01, 0.5, 0.5}));
}

TEST(MeshChecks, OpenBoxHasOneFreeLoopAndFlippedFaceShows)
{
    auto triangles = cube();
    // Dropping triangles 0 and 1 removes the bottom square. Its four edges, now used once each,
    // form one loop of four.
    triangles.erase(triangles.begin(), triangles.begin() + 2); // no bottom
    const WeldedMesh open = weld(triangles);
    const FreeLoops loops = freeEdgeLoops(open);
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_EQ(loops.loops[0].size(), 4u);
    EXPECT_EQ(loops.broken, 0);

    auto flipped = cube();
    // Triangle 5 is the second half of quad {0, 1, 5, 4}. Swapping two of its corners reverses it,
    // so it runs its shared edges the same way as its neighbours.
    std::swap(flipped[5][1], flipped[5][2]);
    EXPECT_GT(sameWayEdges(weld(flipped)), 0);
}

TEST(MeshChecks, SignedZeroIsADistinctPosition)
{
    Triangle3 a = {{{0.0f, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    Triangle3 b = {{{-0.0f, 0, 0}, {0, 1, 0}, {1, 0, 0}}};
    // The triangles share (1,0,0) and (0,1,0) and differ only by 0 and -0 in one x. Four
    // positions, not three, means weld keeps the two zeros apart.
    EXPECT_EQ(weld({a, b}).positions.size(), 4u);
}

TEST(MeshChecks, BitComparisonsTellSignedZerosApartAndKeepCornerOrder)
{
    EXPECT_TRUE(sameBits(0.5f, 0.5f));
    EXPECT_FALSE(sameBits(0.0f, -0.0f));
    // a and b differ only by the sign of the zero in their last field.
    const MeshCorner a{0, 1, 0.5f, 0, 0}, b{0, 1, 0.5f, 0, -0.0f};
    EXPECT_TRUE(sameCorner(a, a));
    EXPECT_FALSE(sameCorner(a, b));
    EXPECT_FALSE(sameCorner(MeshPoint{0, 0, 0}, MeshPoint{0, -0.0f, 0}));
    const MeshCorner c{1, 1, 1, 1, 0};
    EXPECT_TRUE(sameTriangle(MeshTriangle{{a, c, a}}, MeshTriangle{{a, c, a}}));
    // The same corners rotated to start elsewhere make another triangle: corner order counts, not
    // just the set of corners.
    EXPECT_FALSE(sameTriangle(MeshTriangle{{a, c, a}}, MeshTriangle{{c, a, a}}));
    const MeshPoint p{1, 2, 3}, q{3, 2, 1};
    EXPECT_FALSE(sameTriangle(PlainTriangle{{p, q, p}}, PlainTriangle{{q, p, p}}));
}

TEST(MeshChecks, SixDigitFloatIsThePrintedDecimal)
{
    // The float of the value rounded to six significant digits: 0.1234567 becomes 0.123457, and
    // 1234567 becomes 1234570.
    EXPECT_EQ(sixDigitFloat(0.1234567), 0.123457f);
    EXPECT_EQ(sixDigitFloat(1234567.0), 1234570.0f);
    EXPECT_EQ(sixDigitFloat(1e-12), 1e-12f);
}

// Two textured triangles and the plain pair under them, in a view that holds
// them, and routines that send them right or with one fault each.
const MeshTable twoTriangles{{{{0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 0}}},
                             {{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}, {0, 1, 0, 1, 0.5f}}}};
// The same positions as the textured pair, without texture coordinates.
const PlainMeshTable twoPlainTriangles{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}}}};
// The view spans -1 to 2 in x and y and -1 to 1 in z; positions must come back within 1e-6, and no
// colour is expected.
const MeshStream right{[] { drawMeshTriangles(twoTriangles); }, {-1, 2, -1, 2, -1, 1}, 1e-6f, std::nullopt};

// The failures the stream check reports for a routine, without failing this test.
std::vector<std::string> streamFailures(MeshStream stream, const MeshTable& table)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // While the fake reporter is in scope, the check's failures land in results instead of
        // failing this test. The block ends it before the messages are read.
        expectMeshStream(stream, table);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

bool anyMentions(const std::vector<std::string>& messages, const std::string& words)
{
    for (const std::string& m : messages)
        if (m.find(words) != std::string::npos)
            return true;
    return false;
}

using MeshStreamCheck = GlTest;

TEST_F(MeshStreamCheck, PassesARoutineThatSendsItsTable)
{
    EXPECT_TRUE(streamFailures(right, twoTriangles).empty());
    MeshStream coloured = right;
    coloured.draw = [] { drawMeshTable(twoTriangles, 1, 0.5f, 0); };
    // Matches the routine's colour arguments 1, 0.5, 0 with alpha 1.
    coloured.colour = std::array<float, 4>{1, 0.5f, 0, 1};
    EXPECT_TRUE(streamFailures(coloured, twoTriangles).empty());
    expectMeshStream({[] { drawPlainMeshTable(twoPlainTriangles); }, {-1, 2, -1, 2, -1, 1}, 1e-6f, std::nullopt},
                     twoPlainTriangles);
}

TEST_F(MeshStreamCheck, CatchesEachFaultOfARoutine)
{
    struct Fault {
        const char* what;
        void (*draw)();
        const char* reported; // words of the failure it must give
    };
    const Fault faults[] = {
        {"a corner moved", [] {
             MeshTable moved = twoTriangles;
             // A shift of 0.001 is far beyond the 1e-6 tolerance, and it lies in triangle index 1,
             // which the message must name.
             moved[1].corners[2].z += 0.001f;
             drawMeshTriangles(moved);
         }, "not shown as the table has them, the first at index 1"},
        {"a texture coordinate changed", [] {
             MeshTable changed = twoTriangles;
             changed[0].corners[1].t = 0.5f;
             drawMeshTriangles(changed);
         }, "not shown as the table has them, the first at index 0"},
        {"the winding turned", [] {
             MeshTable turned = twoTriangles;
             std::swap(turned[0].corners[1], turned[0].corners[2]);
             drawMeshTriangles(turned);
         }, "not shown as the table has them, the first at index 0"},
        {"a colour of its own", [] { drawMeshTable(twoTriangles, 1, 1, 1); }, "another colour"},
        {"otherwise on a second call", [] {
             // The static counter lasts between calls, so s alternates 1, 0, 1, ... and two calls
             // in a row send different tables.
             static int calls = 0;
             MeshTable table = twoTriangles;
             table[1].corners[0].s = float(++calls % 2);
             drawMeshTriangles(table);
         }, "otherwise the second time"},
        {"the texture coordinate left", [] {
             drawMeshTriangles(twoTriangles);
             // The drawing is right, but the current texture coordinate is changed afterwards.
             glTexCoord2f(0, 0);
         }, "texCoord[1]"},
        {"the matrix left turned", [] {
             drawMeshTriangles(twoTriangles);
             // The drawing is right, but the matrix is left turned by half a degree.
             glRotatef(0.5f, 0, 0, 1);
         }, "after"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        MeshStream stream = right;
        stream.draw = f.draw;
        const auto failures = streamFailures(stream, twoTriangles);
        // One failure carrying the fault's words is enough. The count helps to diagnose the case
        // where none does.
        EXPECT_TRUE(anyMentions(failures, f.reported)) << failures.size() << " failures";
    }
}

} // namespace
