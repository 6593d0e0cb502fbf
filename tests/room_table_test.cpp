#include "objects/room/ashtray.h"
#include "objects/room/glass_table.h"
#include "tests/support/gl_test.h"
#include "tests/support/world_capture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using RoomTableTest = GlTest;

// The centroid of a triangle run, in world coordinates.
void centroid(const std::vector<WorldTriangle>& tris, std::size_t first, std::size_t count, float c[3])
{
    c[0] = c[1] = c[2] = 0;
    for (std::size_t i = first; i < first + count; ++i)
        for (const WorldVertex& v : tris[i].v) {
            c[0] += v.x / (3.0f * count);
            c[1] += v.y / (3.0f * count);
            c[2] += v.z / (3.0f * count);
        }
}

TEST_F(RoomTableTest, GlassTableLegsShelfAndTop)
{
    static GlassTable object;
    const auto tris = captureWorld([] { object.draw(); }, {3, 8, -1, 2, -6, -2});
    // 20 leg quads, shelf top and bottom fans of 20 triangles each, 21 edge
    // quads, the top's 6 quads and 8 triangles.
    ASSERT_EQ(tris.size(), 40u + 20 + 20 + 42 + 12 + 8);

    // Leg tops face up; each leg's sides face away from its own middle and
    // stand upright.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(facesSide(tris[i], Side::posY)) << "leg top " << i / 2;
    for (int leg = 0; leg < 4; ++leg) {
        float middle[3];
        centroid(tris, 8 + 8 * leg, 8, middle);
        for (std::size_t i = 8 + 8 * std::size_t(leg); i < 16 + 8 * std::size_t(leg); ++i) {
            float n[3], c[3];
            triangleNormal(tris[i], n);
            centroid(tris, i, 1, c);
            EXPECT_NEAR(n[1], 0, 1e-4);
            EXPECT_GT(n[0] * (c[0] - middle[0]) + n[2] * (c[2] - middle[2]), 0) << "leg " << leg;
        }
    }
    expectBox(extentOf(tris, 0, 40), {4.4f, 6.3f, 0, 0.74f, -4.7f, -3.4f});

    // Shelf: the top fan faces up, the bottom one down, each closing its
    // circle; the edge faces away from the centre (5.325, -4.05).
    for (std::size_t i = 40; i < 60; ++i)
        EXPECT_TRUE(facesSide(tris[i], Side::posY));
    for (std::size_t i = 60; i < 80; ++i)
        EXPECT_TRUE(facesSide(tris[i], Side::negY));
    for (std::size_t i = 82; i < 122; ++i) {
        float n[3], c[3];
        triangleNormal(tris[i], n);
        centroid(tris, i, 1, c);
        EXPECT_GT(n[0] * (c[0] - 5.325f) + n[2] * (c[2] + 4.05f), 0) << "edge " << i;
    }
    expectBox(extentOf(tris, 40, 82), {4.825f, 5.825f, 0.3f, 0.35f, -4.55f, -3.55f}, 0.002f);
    // The shelf passes no texture coordinate: it keeps the last leg corner's (1, 0).
    for (std::size_t i = 40; i < 122; ++i)
        for (const WorldVertex& v : tris[i].v) {
            EXPECT_FLOAT_EQ(v.s, 1);
            EXPECT_FLOAT_EQ(v.t, 0);
        }

    // Top: every piece once facing up and once facing down.
    const Side topFacing[] = {Side::posY, Side::negY, Side::negY, Side::posY, Side::negY, Side::posY};
    for (std::size_t i = 122; i < 134; ++i)
        EXPECT_TRUE(facesSide(tris[i], topFacing[(i - 122) / 2])) << "top quad " << (i - 122) / 2;
    const Side triangleFacing[] = {Side::posY, Side::negY, Side::posY, Side::negY,
                                   Side::negY, Side::posY, Side::negY, Side::posY};
    for (std::size_t i = 134; i < 142; ++i)
        EXPECT_TRUE(facesSide(tris[i], triangleFacing[i - 134])) << "top triangle " << i - 134;
    expectBox(extentOf(tris, 122, 20), {4.1f, 6.6f, 0.75f, 0.75f, -5.0f, -3.1f});
    expectCornerTexture(tris, {122, 2, 6.6f, 0.75f, -3.4f, 0, 1});
}

TEST_F(RoomTableTest, AshtrayTrayFacesAndCigar)
{
    static Ashtray object;
    object.smokePhase = 0;
    const auto tris = captureWorld([] { object.draw(0.01f); }, {4, 6, 0, 2, -5, -3});
    // 10 tray quads, two smoke fans of 3 triangles, 4 cigar quads.
    ASSERT_EQ(tris.size(), 20u + 6 + 8);

    const float tray[10][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 1, -2}, {0, 0, -1},
                               {0, 1, 2}, {-1, 0, 0}, {2, 1, 0},  {1, 0, 0},  {-2, 1, 0}};
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_TRUE(facesDirection(tris[i], tray[i / 2][0], tray[i / 2][1], tray[i / 2][2])) << "tray face " << i / 2 + 1;
    expectBox(extentOf(tris, 0, 20), {4.75f, 4.9f, 0.76f, 0.8f, -4.0f, -3.85f});

    // Smoke fans: lower -z, +x, +z; upper +z, +x, -z (their main direction).
    const int smokeAxis[6] = {2, 0, 2, 2, 0, 2};
    const float smokeSign[6] = {-1, 1, 1, 1, 1, -1};
    for (int i = 0; i < 6; ++i) {
        float n[3];
        triangleNormal(tris[20 + i], n);
        EXPECT_GT(n[smokeAxis[i]] * smokeSign[i], 0.7f) << "smoke triangle " << i;
    }

    // Cigar: top up, bottom down, sides toward +x+z and -x-z.
    const float cigar[4][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 1}, {-1, 0, -1}};
    for (std::size_t i = 26; i < 34; ++i) {
        float n[3];
        triangleNormal(tris[i], n);
        const float* d = cigar[(i - 26) / 2];
        EXPECT_GT(n[0] * d[0] + n[1] * d[1] + n[2] * d[2], 0.5f) << "cigar face " << (i - 26) / 2;
    }
    expectBox(extentOf(tris, 26, 8), {4.7f, 4.83f, 0.75f, 0.83f, -3.92f, -3.82f});
}

TEST_F(RoomTableTest, SmokeCirclesOnceEvery1200FramesAndSkipsTheRest)
{
    static Ashtray object;
    object.smokePhase = 0;
    // Phase 0: the square centred on (4.82, 0.95, -3.92), the top point at x
    // 4.82; a quarter turn: the square at (4.87, 0.9), the top at x 4.77.
    struct Case {
        float phase, squareX, squareY, topX;
    };
    const Case cases[] = {{0.0f, 4.82f, 0.95f, 4.82f},
                          {std::numbers::pi_v<float> / 2, 4.87f, 0.9f, 4.77f},
                          {std::numbers::pi_v<float>, 4.82f, 0.85f, 4.82f}};
    for (const Case& c : cases) {
        object.smokePhase = c.phase;
        const auto tris = captureWorld([] { object.draw(0.5f); }, {4, 6, 0, 2, -5, -3});
        ASSERT_EQ(tris.size(), 34u);
        // The square's corners: every fan corner but the tip and the top point.
        float xmin = 10, xmax = -10, ymin = 10, ymax = -10;
        for (std::size_t i = 20; i < 26; ++i)
            for (int k = 1; k < 3; ++k) {
                xmin = std::min(xmin, tris[i].v[k].x);
                xmax = std::max(xmax, tris[i].v[k].x);
                ymin = std::min(ymin, tris[i].v[k].y);
                ymax = std::max(ymax, tris[i].v[k].y);
            }
        const WorldTriangle& upper = tris[23]; // top point, D, C
        EXPECT_NEAR((xmin + xmax) / 2, c.squareX, 2e-4) << c.phase;
        EXPECT_NEAR(xmax - xmin, 0.01f, 2e-4) << c.phase;
        EXPECT_NEAR(ymin, c.squareY, 2e-4) << c.phase;
        EXPECT_NEAR(ymax, c.squareY, 2e-4) << c.phase;
        EXPECT_NEAR(upper.v[0].x, c.topX, 2e-4) << c.phase;
        EXPECT_NEAR(upper.v[0].y, 1.0f, 2e-4);
        EXPECT_FLOAT_EQ(object.smokePhase, c.phase + Ashtray::smokeStep);
    }

    // A cycle: 1,199 draws reach the last phase below 6.0, the 1,200th starts over.
    object.smokePhase = 0;
    for (int frame = 1; frame < 1200; ++frame) {
        object.draw(0.0f);
        ASSERT_GT(object.smokePhase, 0.0f) << frame;
    }
    EXPECT_NEAR(object.smokePhase, 5.995f, 1e-3f);
    object.draw(123.0f);
    EXPECT_EQ(object.smokePhase, 0.0f);

    // load keeps the phase.
    object.smokePhase = 2.5f;
    object.textureSet = Ashtray::nightSet;
    object.load();
    EXPECT_EQ(object.smokePhase, 2.5f);
    EXPECT_EQ(object.textureSet, 0);
}

} // namespace
