/*
 * Tests the collision box table that initCollisionBoxes fills, the point tests pointInBox and
 * collides, how out-of-range counts and indices are handled, and the wire view that
 * drawCollisionBoxes draws, read back through the GL helpers. The table is shared global state, so
 * each test calls initCollisionBoxes before it reads the table. Bounds are compared exactly, so
 * the expected maxima are written as the floats the table actually holds.
 */
#include "navigation/collision.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

// The maxima as stored: minimum + size summed in 32-bit floats, which for
// several boxes is not the float nearest to the decimal sum.
struct StoredMaximum {
    int box;
    float x, y, z;
};

// Boxes 17 to 19 hold all zeros, and the unset-box test relies on that.
const StoredMaximum storedMaxima[] = {
    {0, 7.5f, 3.5f, -12.4f},
    {1, 0.099999905f, 3.5f, 0.5f},
    {2, 15.4f, 3.5f, -6.9f},
    {3, 20.6f, 3.5f, 0},
    {4, 14.5f, 3.5f, 3.4f},
    {5, 6.5f, 1, -3},
    {6, 1.6f, 1, -2.9f},
    {7, 3, 1, 0.20000005f},
    {8, 0.4f, 2.2f, -0.8000001f},
    {9, 9.099999f, 3, -1.8999996f},
    {10, 0.7f, 3, -9.9f},
    {11, 2, 3, -10.1f},
    {12, 2.7f, 3, -11},
    {13, 14.5f, 3, 0.39999998f},
    {14, 14.4f, 3, -6.1f},
    {15, 0.7f, 3, -7.8f},
    {16, 7.1f, 3, -7.2000003f},
    {17, 0, 0, 0},
    {18, 0, 0, 0},
    {19, 0, 0, 0},
};

TEST(CollisionBoxes, MaximaAreStoredAsThirtyTwoBitSums)
{
    initCollisionBoxes();
    for (const StoredMaximum& m : storedMaxima) {
        SCOPED_TRACE(m.box);
        // Exact equality is used on purpose: a tolerance would hide the gap between a 32-bit sum
        // and the decimal value.
        EXPECT_EQ(collisionBoxes[m.box].maximum.x, m.x);
        EXPECT_EQ(collisionBoxes[m.box].maximum.y, m.y);
        EXPECT_EQ(collisionBoxes[m.box].maximum.z, m.z);
    }
    // Box 1's minimum x of -3.4f goes with its maximum x of 0.099999905f, which is the face the
    // point cases probe.
    EXPECT_EQ(collisionBoxes[1].minimum.x, -3.4f);
    EXPECT_EQ(collisionBoxes[8].minimum.y, 1.2f);
}

struct PointCase {
    const char* name;
    Vector3 point;
    int box;         // a box that must contain it, or -1
    bool collides;   // against all 20 boxes
};

// Makes gtest print the case name instead of the struct's raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

// A point at 0.099999905f lies on box 1's face and collides, while 0.1f lies just past it and does
// not, so the bounds are inclusive and exact. The y of 100 still collides, so height is not
// compared.
const PointCase pointCases[] = {
    {"startPose", {5, 1.6f, -9}, -1, false},
    {"onTheFaceOfBox1", {0.099999905f, 1.6f, -9.5f}, 1, true},
    {"justBeyondTheFaceOfBox1", {0.1f, 1.6f, -9.5f}, -1, false},
    {"heightIgnored", {0.099999905f, 100, -9.5f}, 1, true},
    {"belowTheWallShelves", {0.2f, 0.1f, -1.5f}, 8, true},
    {"originTheUnsetBoxes", {0, 1.6f, 0}, 17, true},
    {"passageBesideTheShelfUnit", {8.7f, 1.6f, -1.0f}, -1, false},
    {"shelfUnit", {8.7f, 1.6f, -3.0f}, 9, true},
    {"kitchenFloor", {11, 1.6f, -4}, -1, false},
    {"fridgeCorner", {12.8f, 0, -1.2f}, 13, true},
};

class CollisionPoint : public ::testing::TestWithParam<PointCase> {
protected:
    // Refills the table before every parameter, so the cases do not depend on one another.
    void SetUp() override { initCollisionBoxes(); }
};

TEST_P(CollisionPoint, InsideTheBoxesOfTheTable)
{
    const PointCase& p = GetParam();
    EXPECT_EQ(collides(collisionBoxCount, p.point), p.collides);
    if (p.box >= 0) {
        EXPECT_TRUE(pointInBox(p.box, p.point));
    }
}

INSTANTIATE_TEST_SUITE_P(CollisionBoxes, CollisionPoint, ::testing::ValuesIn(pointCases),
                         NamedAfterName());

TEST(CollisionBoxes, UnsetBoxesAreTheSinglePointAtTheOrigin)
{
    initCollisionBoxes();
    for (int box = 17; box < 20; ++box) {
        // A y of 5 is still inside because height is ignored. One thousandth off the origin in x
        // or z is outside.
        EXPECT_TRUE(pointInBox(box, {0, 5, 0}));
        EXPECT_FALSE(pointInBox(box, {0.001f, 0, 0}));
        EXPECT_FALSE(pointInBox(box, {0, 0, -0.001f}));
    }
}

TEST(CollisionBoxes, CountLimitsTheBoxesTested)
{
    initCollisionBoxes();
    const Vector3 inFireplace{1.5f, 1.6f, -11.8f}; // box 12 only
    // collides(n, p) checks only the first n boxes: a count of 12 stops before box 12 and misses
    // it, while 13 includes it.
    EXPECT_FALSE(collides(0, inFireplace));
    EXPECT_FALSE(collides(12, inFireplace));
    EXPECT_TRUE(collides(13, inFireplace));
    // A count beyond the table tests the 20 boxes and no further.
    EXPECT_TRUE(collides(1000, inFireplace));
    EXPECT_FALSE(collides(1000, Vector3{5, 0, -9}));
    // Indices 20 and -1 return false even at the origin, where the three unset boxes lie.
    EXPECT_FALSE(pointInBox(20, {0, 0, 0}));
    EXPECT_FALSE(pointInBox(-1, {0, 0, 0}));
}

TEST(CollisionBoxes, IndexOutsideTheTableIsIgnored)
{
    initCollisionBoxes();
    CollisionBox before[collisionBoxCount];
    // Takes a byte snapshot so that any write through an out-of-range index shows up in the
    // memcmp.
    std::memcpy(before, collisionBoxes, sizeof before);
    setCollisionBox(20, 1, 1, 1, 1, 1, 1);
    setCollisionBox(-1, 1, 1, 1, 1, 1, 1);
    setCollisionBox(1000, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(std::memcmp(before, collisionBoxes, sizeof before), 0);
}

// --- the wire view ---

class CollisionWireView : public GlTest {};

TEST_F(CollisionWireView, DrawsEveryBoxAsTwelveBlueEdges)
{
    initCollisionBoxes();
    // Plan and height of every box, looking down -z.
    setOrthoView(-5, 25, -1, 5, -20, 5);
    // Texturing is on and the colour is white beforehand, so the test can check that drawing
    // restores the one and changes the other.
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    const std::vector<FeedbackLine> lines = captureLines(drawCollisionBoxes);

    // 20 boxes x (4 + 4 + 4) edges; the unset boxes as zero-length lines.
    ASSERT_EQ(lines.size(), 240u);
    for (const FeedbackLine& line : lines) {
        for (const FeedbackVertex& v : {line.from, line.to}) {
            EXPECT_EQ(v.r, 0.0f);
            EXPECT_EQ(v.g, 0.0f);
            EXPECT_EQ(v.b, 1.0f);
        }
    }
    // The glass table's box (5): its bottom loop starts at the minimum corner.
    float x, y, z;
    // Lines come 12 per box in order, so box 5 starts at 60. Within a box, 0–3 are the bottom
    // loop, 4–7 the top loop and 8–11 the vertical edges.
    const FeedbackLine& first = lines[5 * 12];
    windowToObject(first.from, &x, &y, &z);
    EXPECT_NEAR(x, 4, 0.01);
    EXPECT_NEAR(y, 0, 0.01);
    EXPECT_NEAR(z, -5.1, 0.01);
    windowToObject(lines[5 * 12 + 4].from, &x, &y, &z); // top loop
    EXPECT_NEAR(y, 1, 0.01);
    windowToObject(lines[5 * 12 + 8].to, &x, &y, &z); // first vertical edge
    EXPECT_NEAR(x, 4, 0.01);
    EXPECT_NEAR(y, 1, 0.01);
    EXPECT_NEAR(z, -5.1, 0.01);

    // Texturing as it was; the colour left blue.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 1.0f);
}

TEST_F(CollisionWireView, LeavesTexturingOffWhenItWasOff)
{
    initCollisionBoxes();
    // The opposite case: a draw that always enabled texturing on exit would fail here.
    glDisable(GL_TEXTURE_2D);
    drawCollisionBoxes();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

} // namespace
