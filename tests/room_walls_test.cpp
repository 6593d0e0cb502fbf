#include "objects/room/entrance_door.h"
#include "objects/room/walls.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"

#include <GL/glu.h>

#include <cmath>

namespace {

using RoomWallsTest = GlTest;

// The outline of the flat in (x, z), going around it.
const float outline[][2] = {{0, 0}, {0, -10.5f}, {2, -12.5f}, {7, -12.5f}, {7, -7}, {14, -7}, {14, 0}};

bool insideFlat(float x, float z)
{
    bool inside = false;
    const int n = sizeof outline / sizeof outline[0];
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float xi = outline[i][0], zi = outline[i][1], xj = outline[j][0], zj = outline[j][1];
        if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi)
            inside = !inside;
    }
    return inside;
}

// The side each of the 22 wall sections faces, in drawing order.
const Side sectionFacing[22] = {
    Side::posX, Side::posX /* diagonal, checked apart */, Side::posZ, Side::posZ, Side::posZ, Side::posZ,
    Side::negZ, Side::negZ, Side::negX, Side::negX, Side::negX, Side::posZ, Side::negX, Side::negZ,
    Side::negZ, Side::negZ, Side::negZ, Side::negZ, Side::negZ, Side::negZ, Side::negZ, Side::negZ,
};

TEST_F(RoomWallsTest, WallsFaceIntoTheFlatWithTheirRepeats)
{
    static Walls object;
    const auto tris = captureWorld([] { object.draw(); }, {-1, 15, -1, 4, -14, 1});
    ASSERT_EQ(tris.size(), 2u * (22 + 7 + 9));

    for (std::size_t q = 0; q < 38; ++q) {
        for (int k = 0; k < 2; ++k) {
            const WorldTriangle& tri = tris[2 * q + k];
            if (q == 1) {
                EXPECT_TRUE(facesDirection(tri, 1, 0, 1)) << "diagonal wall";
            } else if (q < 22) {
                EXPECT_TRUE(facesSide(tri, sectionFacing[q])) << "section " << q + 1;
            }
            // Every face looks into the flat: a step along its normal from
            // its centre lands inside the outline.
            float n[3];
            triangleNormal(tri, n);
            const float cx = (tri.v[0].x + tri.v[1].x + tri.v[2].x) / 3 + 0.05f * n[0];
            const float cz = (tri.v[0].z + tri.v[1].z + tri.v[2].z) / 3 + 0.05f * n[2];
            EXPECT_TRUE(insideFlat(cx, cz)) << "face " << q + 1;
            // Walls and strips stand upright; skirting boards slope up into the room.
            if (q < 29)
                EXPECT_NEAR(n[1], 0.0f, 1e-4f) << "face " << q + 1;
            else
                EXPECT_GT(n[1], 0.1f) << "face " << q + 1;
        }
    }

    const WorldBox box = extentOf(tris);
    EXPECT_NEAR(box.xmin, 0, 1e-4);
    EXPECT_NEAR(box.xmax, 14, 1e-4);
    EXPECT_NEAR(box.ymin, 0, 1e-4);
    EXPECT_NEAR(box.ymax, 3, 1e-4);
    EXPECT_NEAR(box.zmin, -12.5, 1e-4);
    EXPECT_NEAR(box.zmax, 0, 1e-4);

    struct Row {
        std::size_t face; // 1-based
        float x, y, z, s, t;
    };
    const Row rows[] = {
        {1, 0, 0, -10.5f, 5, 0},   {1, 0, 3, 0, 0, 5},          {6, 7, 3, -12.5f, 1, 1},
        {19, 1.8f, 3, 0, 1.5f, 5}, {19, 2.7f, 0, 0, 0, 0},      {10, 7, 2.2f, -11, 2, 0},
        {23, 0.01f, 3, 0, 0, 5},   {34, 6.98f, 0, -6.98f, 1, 0}, {34, 7, 0.1f, -11, 0, 1},
    };
    for (const Row& r : rows) {
        expectCornerTexture(tris, {2 * (r.face - 1), 2, r.x, r.y, r.z, r.s, r.t});
    }
}

TEST_F(RoomWallsTest, LampSectionsFollowTheirOwnLampByDayAndNight)
{
    static Walls object;
    object.load();
    assignSlotColours(object);
    struct Case {
        int textureSet, flag1, flag2, flag3;
        int section6, section7, section8; // expected slots
    };
    const Case cases[] = {
        {0, 0, 0, 0, 3, 3, 3}, {0, 0, 1, 0, 3, 3, 4}, {0, 1, 0, 0, 4, 3, 3}, {0, 0, 0, 1, 3, 4, 3},
        {5, 0, 0, 0, 8, 8, 8}, {5, 1, 0, 0, 9, 8, 8}, {5, 0, 1, 1, 8, 9, 9}, {0, 1, 1, 1, 4, 4, 4},
    };
    // Eye in the room 3.5 in front of each section, looking at its middle.
    const float views[3][2][3] = {
        {{5.75f, 1.5f, -9.0f}, {5.75f, 1.5f, -12.5f}},
        {{8.5f, 1.5f, -3.5f}, {8.5f, 1.5f, 0.0f}},
        {{3.85f, 1.5f, -3.5f}, {3.85f, 1.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        object.textureSet = c.textureSet;
        object.lampFlag1 = c.flag1;
        object.lampFlag2 = c.flag2;
        object.lampFlag3 = c.flag3;
        const int expected[3] = {c.section6, c.section7, c.section8};
        for (int s = 0; s < 3; ++s) {
            renderFrom(views[s][0], views[s][1], [] { object.draw(); });
            EXPECT_EQ(slotAtPixel(128, 128), expected[s])
                << "set " << c.textureSet << " flags " << c.flag1 << c.flag2 << c.flag3 << " view " << s;
        }
    }

    // The picture behind wall lamp 2 (section 8), by its file.
    struct FileCase {
        int textureSet, flag2;
        const char* file;
    };
    const FileCase files[] = {
        {0, 0, "Tekstury\\sciana_ok1.bmp"},
        {0, 1, "Tekstury\\sciana_ok.bmp"},
        {5, 0, "Tekstury\\1szara5.bmp"},
        {5, 1, "Tekstury\\3szara_ok.bmp"},
    };
    object.lampFlag1 = object.lampFlag3 = 0;
    for (const FileCase& f : files) {
        object.textureSet = f.textureSet;
        object.lampFlag2 = f.flag2;
        renderFrom(views[2][0], views[2][1], [] { object.draw(); });
        const int slot = slotAtPixel(128, 128);
        ASSERT_GE(slot, 0);
        EXPECT_STREQ(object.bmpNames[slot], f.file);
    }
}

TEST_F(RoomWallsTest, EntranceDoorStandsInTheHallWallFacingTheLivingRoom)
{
    static EntranceDoor object;
    const auto tris = captureWorld(
        [] {
            glRotatef(-90, 0, 1, 0);
            glTranslatef(-12, 0, -7);
            object.draw();
        },
        {5, 9, -1, 3, -13, -10});
    ASSERT_EQ(tris.size(), 2u * 16);

    // World directions of each quad after the placement (model +z is world -x).
    struct Facing {
        float x, y, z;
    };
    const Facing facing[16] = {
        {-1, 0, 0}, {0, 0, 1},  {0, 0, -1}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {-1, 0, 0}, {0, -1, 0},
        {0, 1, 0},  {0, 1, 0},  {0, -1, 0}, {0, -1, 0}, {-1, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {-1, 0, 0},
    };
    for (std::size_t q = 0; q < 16; ++q)
        for (int k = 0; k < 2; ++k)
            EXPECT_TRUE(facesDirection(tris[2 * q + k], facing[q].x, facing[q].y, facing[q].z)) << "quad " << q;

    // x from the handle's end to the wall
    expectBox(extentOf(tris), {6.9, 7, 0, 2.2, -12, -11}, 1e-4);

    // Leaf: model (0.95, 2.15, 0) is world (7, 2.15, -11.05), texture (1, 1).
    expectCornerTexture(tris, {30, 2, 7, 2.15f, -11.05f, 1, 1});
    // Left jamb's outer side starts at model (0, 0, 0) with (2, 0), its
    // second corner (0, 0, 0.05) carries (0, 0).
    expectCornerTexture(tris, {4, 2, 6.95f, 0, -12, 0, 0});
}

// Every corner of the entrance door in the order the draw sends them: the
// frame and handle, then the leaf. The frame's pieces run their texture from
// (2, 0), the turned ones along the other edge first, so the grain keeps
// along the piece.
const MeshCorner entranceDoorCorners[] = {
    // left jamb: front, inner side, outer side
    {2, 0, 0.05f, 0, 0.05f}, {2, 2, 0.05f, 2.2f, 0.05f},
    {0, 2, 0, 2.2f, 0.05f}, {0, 0, 0, 0, 0.05f},
    {2, 0, 0.05f, 0, 0}, {2, 2, 0.05f, 2.2f, 0},
    {0, 2, 0.05f, 2.2f, 0.05f}, {0, 0, 0.05f, 0, 0.05f},
    {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0.05f},
    {0, 2, 0, 2.2f, 0.05f}, {2, 2, 0, 2.2f, 0},
    // right jamb: outer side, inner side, front
    {2, 0, 1, 0, 0}, {2, 2, 1, 2.2f, 0},
    {0, 2, 1, 2.2f, 0.05f}, {0, 0, 1, 0, 0.05f},
    {2, 0, 0.95f, 0, 0}, {0, 0, 0.95f, 0, 0.05f},
    {0, 2, 0.95f, 2.2f, 0.05f}, {2, 2, 0.95f, 2.2f, 0},
    {2, 0, 1, 0, 0.05f}, {2, 2, 1, 2.2f, 0.05f},
    {0, 2, 0.95f, 2.2f, 0.05f}, {0, 0, 0.95f, 0, 0.05f},
    // head: front, underside
    {2, 0, 0.95f, 2.15f, 0.05f}, {2, 2, 0.95f, 2.2f, 0.05f},
    {0, 2, 0.05f, 2.2f, 0.05f}, {0, 0, 0.05f, 2.15f, 0.05f},
    {2, 0, 0.95f, 2.15f, 0}, {2, 2, 0.95f, 2.15f, 0.05f},
    {0, 2, 0.05f, 2.15f, 0.05f}, {0, 0, 0.05f, 2.15f, 0},
    // handle: arm top, grip top
    {2, 0, 0.2f, 1.15f, 0.05f}, {2, 2, 0.15f, 1.15f, 0},
    {0, 2, 0.1f, 1.15f, 0}, {0, 0, 0.2f, 1.15f, 0.1f},
    {2, 0, 0.3f, 1.15f, 0.1f}, {2, 2, 0.3f, 1.15f, 0.05f},
    {0, 2, 0.2f, 1.15f, 0.05f}, {0, 0, 0.2f, 1.15f, 0.1f},
    // handle: arm underside, grip underside, arm outer face, grip front, grip end
    {2, 0, 0.2f, 1.1f, 0.05f}, {0, 0, 0.2f, 1.1f, 0.1f},
    {0, 2, 0.1f, 1.1f, 0}, {2, 2, 0.15f, 1.1f, 0},
    {2, 0, 0.3f, 1.1f, 0.1f}, {0, 0, 0.2f, 1.1f, 0.1f},
    {0, 2, 0.2f, 1.1f, 0.05f}, {2, 2, 0.3f, 1.1f, 0.05f},
    {2, 0, 0.2f, 1.1f, 0.1f}, {0, 0, 0.2f, 1.15f, 0.1f},
    {0, 2, 0.1f, 1.15f, 0}, {2, 2, 0.1f, 1.1f, 0},
    {2, 0, 0.3f, 1.1f, 0.1f}, {0, 0, 0.3f, 1.15f, 0.1f},
    {0, 2, 0.2f, 1.15f, 0.1f}, {2, 2, 0.2f, 1.1f, 0.1f},
    {2, 0, 0.3f, 1.1f, 0.05f}, {0, 0, 0.3f, 1.15f, 0.05f},
    {0, 2, 0.3f, 1.15f, 0.1f}, {2, 2, 0.3f, 1.1f, 0.1f},
    // leaf, its picture once across
    {1, 0, 0.95f, 0, 0}, {1, 1, 0.95f, 2.15f, 0},
    {0, 1, 0.05f, 2.15f, 0}, {0, 0, 0.05f, 0, 0},
};

TEST_F(RoomWallsTest, EntranceDoorSendsEveryCornerInItsOrder)
{
    static EntranceDoor object;
    setOrthoView(-0.5f, 1.5f, -0.5f, 2.5f, -1, 1);
    expectSameQuadStream([] { object.draw(); }, [] { sendQuads(entranceDoorCorners); });
}

// The frame and handle show slot textureSet, the leaf the slot after it.
TEST_F(RoomWallsTest, EntranceDoorFrameAndLeafBindTheirOwnSlots)
{
    static EntranceDoor object;
    assignSlotColours(object);
    const float jambEye[3] = {0.025f, 1, 1};
    const float jamb[3] = {0.025f, 1, 0};
    const float leafEye[3] = {0.5f, 0.5f, 1};
    const float leaf[3] = {0.5f, 0.5f, 0};
    for (const int set : {0, EntranceDoor::nightSet}) {
        object.textureSet = set;
        renderFrom(jambEye, jamb, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), set) << "set " << set;
        renderFrom(leafEye, leaf, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), set + 1) << "set " << set;
    }
}

} // namespace
