/*
 * Tests for the room's floors and ceiling, the sky box and the grass. Geometry tests capture the
 * triangles a draw emits inside a view box and check facing, extent and corner texture
 * coordinates. Slot tests render from an eye towards a chosen point and read which texture slot
 * covers the middle pixel. Each quad arrives as two consecutive triangles, so quad q covers
 * triangles 2q and 2q+1.
 */
#include "objects/room/floors_and_ceiling.h"
#include "objects/room/grass.h"
#include "objects/room/sky_box.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"

namespace {

using RoomFloorsTest = GlTest;

// One expected corner: the quad it belongs to, its world position and its texture coordinate.
struct CornerRow {
    std::size_t quad; // 0-based in drawing order
    float x, y, z, s, t;
};

// Each row is checked against the two triangles of its quad, starting at triangle 2*quad, so the
// corner may lie in either triangle.
void expectCorners(const std::vector<WorldTriangle>& tris, const CornerRow* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const CornerRow& r = rows[i];
        expectCornerTexture(tris, {2 * r.quad, 2, r.x, r.y, r.z, r.s, r.t});
    }
}

TEST_F(RoomFloorsTest, FloorsFaceUpAndTheCeilingDown)
{
    // Static, so the capture-free lambda below can name it.
    static FloorsAndCeiling object;
    const auto tris = captureWorld([] { object.draw(); }, {-1, 15, -1, 4, -14, 1});
    // Three quads in this order: the two floors, then the ceiling.
    ASSERT_EQ(tris.size(), 6u);
    const Side facing[3] = {Side::posY, Side::posY, Side::negY};
    for (std::size_t i = 0; i < tris.size(); ++i)
        EXPECT_TRUE(facesSide(tris[i], facing[i / 2])) << "quad " << i / 2;
    expectBox(extentOf(tris, 0, 2), {0, 8.5f, 0, 0, -12.5f, 0});
    // The second floor covers x 8.5 to 14 and z -7 to 0, beside the first. The ceiling at y 3
    // spans both floors.
    expectBox(extentOf(tris, 2, 2), {8.5f, 14, 0, 0, -7, 0});
    expectBox(extentOf(tris, 4, 2), {0, 14, 3, 3, -12.5f, 0});
    // Texture counts differ per quad. The first floor's far corner has (1, 1), so it shows one
    // copy. The second floor's s runs from 0 at x 8.5 to 15 at x 14. The ceiling repeats 12 times.
    const CornerRow rows[] = {
        {0, 8.5f, 0, -12.5f, 1, 1}, {1, 14, 0, -7, 15, 15}, {1, 8.5f, 0, -7, 0, 15},
        {2, 0, 3, -12.5f, 0, 12},   {2, 14, 3, 0, 12, 0},
    };
    expectCorners(tris, rows, std::size(rows));
}

TEST_F(RoomFloorsTest, ParquetFollowsTheFloorLampTilesDoNot)
{
    static FloorsAndCeiling object;
    object.load();
    assignSlotColours(object);
    struct Case {
        int textureSet, flag, parquet, tiles, ceiling;
        const char* parquetFile;
    };
    // Slots follow textureSet: tiles at set+1, ceiling at set+2, parquet at set+3+flag. For
    // example, set 4 with flag 1 gives parquet 8.
    const Case cases[] = {
        {0, 0, 3, 1, 2, "Tekstury\\1parkiet.bmp"},
        {0, 1, 4, 1, 2, "Tekstury\\parkiet2.bmp"},
        {4, 0, 7, 5, 6, "Tekstury\\3parkiet.bmp"},
        {4, 1, 8, 5, 6, "Tekstury\\2parkiet.bmp"},
    };
    const float eye[3] = {7.0f, 1.6f, -3.5f};
    // At x 4 this point is on the first floor, x 10 is on the second floor, and y 3 is the
    // ceiling.
    const float parquetSpot[3] = {4.0f, 0.0f, -3.6f};
    const float tilesSpot[3] = {10.0f, 0.0f, -3.6f};
    const float ceilingSpot[3] = {7.0f, 3.0f, -3.6f};
    for (const Case& c : cases) {
        object.textureSet = c.textureSet;
        object.floorLampFlag = c.flag;
        renderFrom(eye, parquetSpot, [] { object.draw(); });
        // Slot under the middle pixel, where the aimed-at point lands.
        EXPECT_EQ(slotAtPixel(128, 128), c.parquet) << c.textureSet << " " << c.flag;
        EXPECT_STREQ(object.bmpNames[c.parquet], c.parquetFile);
        renderFrom(eye, tilesSpot, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), c.tiles) << c.textureSet << " " << c.flag;
        renderFrom(eye, ceilingSpot, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), c.ceiling) << c.textureSet << " " << c.flag;
    }
}

// Sky boxes by centre and size, and the box each spans.
struct SkyBoxCase {
    float x, y, z, width, height, length;
    WorldBox box;
};

// The box is the centre plus or minus half of each size. For the second case, x 1±2 gives -1..3, y
// 2±3 gives -1..5 and z 3±4 gives -1..7.
const SkyBoxCase skyBoxCases[] = {
    {0, 0, 0, 50, 50, 50, {-25, 25, -25, 25, -25, 25}},
    {1, 2, 3, 4, 6, 8, {-1, 3, -1, 5, -1, 7}},
};

TEST_F(RoomFloorsTest, SkyBoxFacesInwardOverItsCentreAndSize)
{
    static SkyBox object;
    // front, back, left, right, up, down
    const Side facing[6] = {Side::negZ, Side::posZ, Side::posX, Side::negX, Side::negY, Side::posY};
    for (const SkyBoxCase& c : skyBoxCases) {
        const auto tris = captureWorld([&] { object.draw(c.x, c.y, c.z, c.width, c.height, c.length); },
                                       {-30, 30, -30, 30, -30, 30});
        // Six faces, two triangles each.
        ASSERT_EQ(tris.size(), 12u);
        for (std::size_t i = 0; i < tris.size(); ++i)
            EXPECT_TRUE(facesSide(tris[i], facing[i / 2])) << "face " << i / 2;
        expectBox(extentOf(tris), c.box);
        const WorldBox& b = c.box;
        const CornerRow rows[] = {
            {0, b.xmin, b.ymin, b.zmax, 1, 0}, {0, b.xmax, b.ymax, b.zmax, 0, 1}, {1, b.xmax, b.ymin, b.zmin, 1, 0},
            {2, b.xmin, b.ymin, b.zmin, 1, 0}, {3, b.xmax, b.ymin, b.zmax, 1, 0}, {4, b.xmax, b.ymax, b.zmin, 0, 0},
            {5, b.xmax, b.ymin, b.zmax, 1, 1},
        };
        expectCorners(tris, rows, std::size(rows));
    }
}

// Every corner of a sky box over the box b, in the order the draw sends them,
// one face a line. Which corner goes first decides how GL splits the face
// into triangles: the front and back start at the corner with texture (1, 0),
// the left at (1, 1), the others at (0, 0).
std::vector<MeshCorner> skyBoxCorners(const WorldBox& b)
{
    return {
        {1, 0, b.xmin, b.ymin, b.zmax}, {1, 1, b.xmin, b.ymax, b.zmax}, {0, 1, b.xmax, b.ymax, b.zmax}, {0, 0, b.xmax, b.ymin, b.zmax}, // front
        {1, 0, b.xmax, b.ymin, b.zmin}, {1, 1, b.xmax, b.ymax, b.zmin}, {0, 1, b.xmin, b.ymax, b.zmin}, {0, 0, b.xmin, b.ymin, b.zmin}, // back
        {1, 1, b.xmin, b.ymax, b.zmin}, {0, 1, b.xmin, b.ymax, b.zmax}, {0, 0, b.xmin, b.ymin, b.zmax}, {1, 0, b.xmin, b.ymin, b.zmin}, // left
        {0, 0, b.xmax, b.ymin, b.zmin}, {1, 0, b.xmax, b.ymin, b.zmax}, {1, 1, b.xmax, b.ymax, b.zmax}, {0, 1, b.xmax, b.ymax, b.zmin}, // right
        {0, 0, b.xmax, b.ymax, b.zmin}, {1, 0, b.xmax, b.ymax, b.zmax}, {1, 1, b.xmin, b.ymax, b.zmax}, {0, 1, b.xmin, b.ymax, b.zmin}, // up
        {0, 0, b.xmin, b.ymin, b.zmin}, {1, 0, b.xmin, b.ymin, b.zmax}, {1, 1, b.xmax, b.ymin, b.zmax}, {0, 1, b.xmax, b.ymin, b.zmin}, // down
    };
}

TEST_F(RoomFloorsTest, SkyBoxSendsEveryCornerInItsOrder)
{
    static SkyBox object;
    for (const SkyBoxCase& c : skyBoxCases) {
        setOrthoView(-30, 30, -30, 30, -30, 30);
        // The expected call stream depends only on the box, so each case rebuilds it.
        const std::vector<MeshCorner> corners = skyBoxCorners(c.box);
        // Passes only if the draw sends the same corners in the same order as sendQuads does with
        // the list above.
        expectSameQuadStream([&] { object.draw(c.x, c.y, c.z, c.width, c.height, c.length); },
                             [&] { sendQuads(corners); });
    }
}

TEST_F(RoomFloorsTest, SkyBoxFacesBindSlotsOneToSix)
{
    static SkyBox object;
    assignSlotColours(object);
    const float centre[3] = {0, 0, 0};
    const float targets[6][3] = {{0, 0, 10}, {0, 0, -10}, {-10, 0, 0.1f}, {10, 0, 0.1f}, {0.1f, 10, 0}, {0.1f, -10, 0}};
    // Sets 0 and 6 check that the face slots move with textureSet.
    for (const int set : {0, 6})
        for (int face = 0; face < 6; ++face) {
            object.textureSet = set;
            renderFrom(centre, targets[face], [] { object.draw(0, 0, 0, 50, 50, 50); });
            // Face f of set s binds slot 100+s+1+f. For example, set 6 and the left face (f 2)
            // give 109.
            EXPECT_EQ(slotAtPixel(128, 128), 100 + set + 1 + face) << "face " << face;
        }
}

TEST_F(RoomFloorsTest, GrassLiesBelowTheFloorRepeatingItsPicture)
{
    static Grass object;
    for (const int side : {200, 3}) {
        // h is half the side, so side 3 gives h 1.5.
        const float h = static_cast<float>(side) / 2;
        const auto tris = captureWorld([&] { object.draw(side); }, {-101, 101, -1, 1, -101, 101});
        ASSERT_EQ(tris.size(), 2u);
        for (const WorldTriangle& tri : tris)
            EXPECT_TRUE(facesSide(tri, Side::posY));
        // The quad lies at y -0.1, just under the floor at y 0.
        expectBox(extentOf(tris), {-h, h, -0.1f, -0.1f, -h, h});
        // For both side 200 and side 3, the far corner reaches (100, 100). The picture repeats 100
        // times whatever the size.
        const CornerRow rows[] = {{0, h, -0.1f, h, 0, 100}, {0, h, -0.1f, -h, 100, 100}, {0, -h, -0.1f, h, 0, 0}};
        expectCorners(tris, rows, std::size(rows));
    }
}

} // namespace
