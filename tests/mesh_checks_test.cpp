// The mesh-check support on shapes whose answers are known.
#include "tests/support/mesh_checks.h"

#include <gtest/gtest.h>

namespace {

// A unit cube's twelve triangles, wound counter-clockwise seen from outside.
std::vector<Triangle3> cube()
{
    const float p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    std::vector<Triangle3> out;
    for (const auto& q : quads) {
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
    EXPECT_EQ(mesh.positions.size(), 8u);
    const auto uses = undirectedEdgeUses(mesh);
    EXPECT_EQ(uses.size(), 18u);
    for (const auto& [edge, n] : uses)
        EXPECT_EQ(n, 2);
    EXPECT_EQ(sameWayEdges(mesh), 0);
    EXPECT_TRUE(freeEdgeLoops(mesh).loops.empty());
    EXPECT_EQ(connectedPieces(mesh), 1);
    EXPECT_NEAR(signedVolume(triangles), 1.0, 1e-12);
    EXPECT_TRUE(insideMesh(triangles, {0.5, 0.5, 0.5}));
    EXPECT_TRUE(insideMesh(triangles, {0.01, 0.99, 0.5}));
    EXPECT_FALSE(insideMesh(triangles, {1.5, 0.5, 0.5}));
    EXPECT_FALSE(insideMesh(triangles, {-0.01, 0.5, 0.5}));
}

TEST(MeshChecks, OpenBoxHasOneFreeLoopAndFlippedFaceShows)
{
    auto triangles = cube();
    triangles.erase(triangles.begin(), triangles.begin() + 2); // no bottom
    const WeldedMesh open = weld(triangles);
    const FreeLoops loops = freeEdgeLoops(open);
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_EQ(loops.loops[0].size(), 4u);
    EXPECT_EQ(loops.broken, 0);

    auto flipped = cube();
    std::swap(flipped[5][1], flipped[5][2]);
    EXPECT_GT(sameWayEdges(weld(flipped)), 0);
}

TEST(MeshChecks, SignedZeroIsADistinctPosition)
{
    Triangle3 a = {{{0.0f, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    Triangle3 b = {{{-0.0f, 0, 0}, {0, 1, 0}, {1, 0, 0}}};
    EXPECT_EQ(weld({a, b}).positions.size(), 4u);
}

} // namespace
