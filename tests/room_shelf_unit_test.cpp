// The room divider and its stained-glass pane: faces in the shelf unit's
// model frame, and where both stand in the flat.

#include "objects/room/glass_pane.h"
#include "objects/room/shelf_unit.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"

#include <cmath>
#include <vector>

namespace {

// What a face must look like: +1/-1 along one axis, or, for the lattice
// boards' upper and lower faces, any direction in the x-y plane with y of the
// given sign.
enum class Facing { px, nx, py, ny, pz, nz, upAndAway, downAndAway };

bool facingHolds(Facing facing, const float n[3])
{
    const float tight = 0.9998f;
    switch (facing) {
    case Facing::px: return n[0] > tight;
    case Facing::nx: return n[0] < -tight;
    case Facing::py: return n[1] > tight;
    case Facing::ny: return n[1] < -tight;
    case Facing::pz: return n[2] > tight;
    case Facing::nz: return n[2] < -tight;
    case Facing::upAndAway: return std::fabs(n[2]) < 1e-3f && n[1] > 0.3f;
    case Facing::downAndAway: return std::fabs(n[2]) < 1e-3f && n[1] < -0.3f;
    }
    return false;
}

std::vector<Facing> shelfUnitFacings()
{
    using enum Facing;
    std::vector<Facing> f{pz, nz, py, pz, py, ny, pz, px, nx, pz, nz, pz, nz, px, nx, pz, nz, ny, pz, nz, px};
    for (int b = 0; b < 10; ++b)
        f.push_back(pz);
    for (int b = 0; b < 10; ++b)
        f.push_back(nz);
    for (int b = 0; b < 10; ++b) {
        f.push_back(upAndAway);
        f.push_back(downAndAway);
    }
    return f;
}

// The scene's placement of both: R(-90, y), T(-7, 0, -8.5).
void inTheDivider(void (*draw)())
{
    glPushMatrix();
    glRotatef(-90, 0, 1, 0);
    glTranslatef(-7, 0, -8.5f);
    draw();
    glPopMatrix();
}

using ShelfUnitTest = GlTest;

TEST_F(ShelfUnitTest, ModelFrameFacesAndTextureCoordinates)
{
    const auto tris = captureWorld([] { shelfUnit.draw(); }, {-1, 6, -1, 4, -1, 1});
    const auto facings = shelfUnitFacings();
    ASSERT_EQ(facings.size(), 61u);
    ASSERT_EQ(tris.size(), 2 * facings.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        float n[3];
        triangleNormal(tris[i], n);
        EXPECT_TRUE(facingHolds(facings[i / 2], n)) << "face " << i / 2 + 1 << ": " << describeTriangle(tris[i]);
    }
    const WorldBox box = extentOf(tris);
    EXPECT_NEAR(box.xmin, 0, 2e-3f);
    EXPECT_NEAR(box.xmax, 5, 2e-3f);
    EXPECT_NEAR(box.ymin, 0, 2e-3f);
    EXPECT_NEAR(box.ymax, 3, 2e-3f);
    EXPECT_NEAR(box.zmin, -0.5f, 2e-3f);
    EXPECT_NEAR(box.zmax, 0, 2e-3f);

    const QuadRow rows[] = {
        // back panel's outer face: twice along, once up, s toward -x
        {{{5, 0, -0.5f, 0, 0}, {0, 0, -0.5f, 2, 0}, {0, 0.8f, -0.5f, 2, 1}, {5, 0.8f, -0.5f, 0, 1}}},
        // inner side of the end board at x 0: s downward, t toward +z
        {{{0.02f, 0, 0, 2, 2}, {0.02f, 0, -0.5f, 2, 0}, {0.02f, 3, -0.5f, 0, 0}, {0.02f, 3, 0, 0, 2}}},
        // outer side of the end board at x 5: once toward -z, twice up
        {{{5, 0, 0, 0, 0}, {5, 0, -0.5f, 1, 0}, {5, 3, -0.5f, 1, 2}, {5, 3, 0, 0, 2}}},
        // board 1's upper face: s from its low-x end, t from z 0 to z -0.5
        {{{0.02f, 2.15f, 0, 0, 0}, {1.19f, 3, 0, 2, 0}, {1.19f, 3, -0.5f, 2, 2}, {0.02f, 2.15f, -0.5f, 0, 2}}},
        // board 8's lower face (it rises toward -x)
        {{{0.02f, 2.98f, 0, 0, 0}, {0.02f, 2.98f, -0.5f, 0, 2}, {3.58f, 0.8f, -0.5f, 2, 2}, {3.58f, 0.8f, 0, 2, 0}}},
        // board 3's front strip: the long diagonal from corner to corner
        {{{0.02f, 0.8f, 0, 0, 0}, {3.6f, 2.98f, 0, 2, 0}, {3.6f, 3, 0, 2, 2}, {0, 0.8f, 0, 0, 2}}},
    };
    for (const QuadRow& row : rows)
        EXPECT_GE(findQuad(tris, row), 0) << "no face with corners from (" << row.corners[0].x << ", "
                                          << row.corners[0].y << ", " << row.corners[0].z << ")";
}

// The lattice boards lie inside the section between the end board at x 0,
// the bay divider, the counter and the top: every corner within
// x 0..3.6, y 0.8..3.
TEST_F(ShelfUnitTest, LatticeStaysInsideItsSection)
{
    const auto tris = captureWorld([] { shelfUnit.draw(); }, {-1, 6, -1, 4, -1, 1});
    ASSERT_EQ(tris.size(), 122u);
    const WorldBox lattice = extentOf(tris, 2 * ShelfUnit::carcassFaces);
    EXPECT_GE(lattice.xmin, -1e-3f);
    EXPECT_LE(lattice.xmax, 3.6f + 1e-3f);
    EXPECT_GE(lattice.ymin, 0.8f - 1e-3f);
    EXPECT_LE(lattice.ymax, 3 + 1e-3f);
}

TEST_F(ShelfUnitTest, DividerStandsBetweenTheRooms)
{
    const auto tris = captureWorld([] { inTheDivider([] { shelfUnit.draw(); }); }, {7, 10, -1, 4, -8, -1});
    ASSERT_EQ(tris.size(), 122u);
    const WorldBox box = extentOf(tris);
    EXPECT_NEAR(box.xmin, 8.5f, 2e-3f);
    EXPECT_NEAR(box.xmax, 9, 2e-3f);
    EXPECT_NEAR(box.ymin, 0, 2e-3f);
    EXPECT_NEAR(box.ymax, 3, 2e-3f);
    EXPECT_NEAR(box.zmin, -7, 2e-3f);
    EXPECT_NEAR(box.zmax, -2, 2e-3f);
    // The front strip of the bottom board faces the living room (-x).
    float n[3];
    triangleNormal(tris[6], n);
    EXPECT_LT(n[0], -0.9998f);
}

TEST_F(ShelfUnitTest, GlassPaneReadsUnmirroredFromBothRooms)
{
    const auto tris = withArea(captureWorld([] { glassPane.draw(); }, {-1, 6, -1, 4, -1, 1}));
    ASSERT_EQ(tris.size(), 4u);
    const QuadRow livingRoom{{{3.61f, 0.8f, -0.25f, 0, 0}, {4.98f, 0.8f, -0.25f, 1, 0}, {4.98f, 3, -0.25f, 1, 1}, {3.61f, 3, -0.25f, 0, 1}}};
    const QuadRow kitchen{{{4.98f, 0.8f, -0.25f, 0, 0}, {3.6f, 0.8f, -0.25f, 1, 0}, {3.6f, 3, -0.25f, 1, 1}, {4.98f, 3, -0.25f, 0, 1}}};
    EXPECT_TRUE(quadMatches(tris, 0, livingRoom)) << describeTriangle(tris[0]);
    EXPECT_TRUE(quadMatches(tris, 1, kitchen)) << describeTriangle(tris[2]);

    const auto placed = withArea(captureWorld([] { inTheDivider([] { glassPane.draw(); }); }, {7, 10, -1, 4, -8, -1}));
    ASSERT_EQ(placed.size(), 4u);
    const WorldBox box = extentOf(placed);
    EXPECT_NEAR(box.xmin, 8.75f, 2e-3f);
    EXPECT_NEAR(box.xmax, 8.75f, 2e-3f);
    EXPECT_NEAR(box.ymin, 0.8f, 2e-3f);
    EXPECT_NEAR(box.ymax, 3, 2e-3f);
    EXPECT_NEAR(box.zmin, -3.4f, 2e-3f);
    EXPECT_NEAR(box.zmax, -2.02f, 2e-3f);
}

} // namespace
