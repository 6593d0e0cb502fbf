#include "objects/room/wall_unit.h"
#include "tests/support/gl_test.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"

#include <cstring>

namespace {

using RoomDeskTest = GlTest;

// Model facings of the wall unit's faces in drawing order: X/x +x/-x, Y/y,
// Z/z, S the corner shelves' slanted fronts (+x and +z). The unit is turned
// half round into the world, so model +x is world -x and model +z world -z.
const char* const columnFacing = "ZxXxXXxZZYyZYZYYYyyyZZZZ";
const char* const deskFacing = "YyZXXxZYyYyxXZZZZ";
const char* const cornerQuadFacing = "ZyyyYYXXXSSS";
const char* const cornerTriangleFacing = "yyyYY";

bool facesModel(const WorldTriangle& tri, char facing)
{
    switch (facing) {
    case 'X': return facesSide(tri, Side::negX);
    case 'x': return facesSide(tri, Side::posX);
    case 'Y': return facesSide(tri, Side::posY);
    case 'y': return facesSide(tri, Side::negY);
    case 'Z': return facesSide(tri, Side::negZ);
    case 'z': return facesSide(tri, Side::posZ);
    case 'S': return facesDirection(tri, -1, 0, -1);
    }
    return false;
}

TEST_F(RoomDeskTest, WallUnitFacesAndPlacement)
{
    static WallUnit object;
    const auto tris = captureWorld([] { object.draw(); }, {0, 3, -1, 3, -1, 0.5f});
    ASSERT_EQ(tris.size(), 2u * 53 + 5);

    std::size_t i = 0;
    for (const char* facing : {columnFacing, deskFacing, cornerQuadFacing})
        for (std::size_t f = 0; f < std::strlen(facing); ++f, i += 2) {
            EXPECT_TRUE(facesModel(tris[i], facing[f])) << "quad " << i / 2;
            EXPECT_TRUE(facesModel(tris[i + 1], facing[f])) << "quad " << i / 2;
        }
    for (std::size_t f = 0; f < 5; ++f, ++i)
        EXPECT_TRUE(facesModel(tris[i], cornerTriangleFacing[f])) << "triangle " << f;

    const WorldBox box = extentOf(tris);
    EXPECT_NEAR(box.xmin, 0.56, 1e-4);
    EXPECT_NEAR(box.xmax, 2.8, 1e-4);
    EXPECT_NEAR(box.ymin, 0, 1e-4);
    EXPECT_NEAR(box.ymax, 1.95, 1e-4);
    EXPECT_NEAR(box.zmin, -0.65, 1e-4);
    EXPECT_NEAR(box.zmax, -0.05, 1e-4);

    // The drawer box opens at world z -0.5 between x 0.59 and 1.19.
    const WorldBox drawerBox = extentOf(tris, 2 * (24 + 7), 2 * 10);
    EXPECT_NEAR(drawerBox.xmin, 0.57, 1e-4);
    EXPECT_NEAR(drawerBox.xmax, 1.21, 1e-4);
    EXPECT_NEAR(drawerBox.zmin, -0.5, 1e-4);

    const CornerTexture rows[] = {
        {0, 2, 2.16f, 0, -0.6f, 0, 0},             // plinth front: s from model x 0.64, t up
        {0, 2, 2.8f, 0.1f, -0.6f, 1, 1},
        {48 + 8, 2, 0.57f, 0, -0.05f, 0, 0},       // side panel outer: s up, t toward the front
        {48 + 8, 2, 0.57f, 0.95f, -0.65f, 1, 1},
        {48 + 32, 2, 0.59f, 0.37f, -0.05f, 0, 0},  // box back panel: s up, t from model x 2.21
        {48 + 32, 2, 1.19f, 0.8f, -0.05f, 1, 1},
        {106, 1, 2.16f, 1.25f, -0.65f, 1, 0},      // corner triangle underside
        {106, 1, 1.86f, 1.25f, -0.35f, 0, 1},
    };
    for (const CornerTexture& r : rows)
        expectCornerTexture(tris, r);
}

TEST_F(RoomDeskTest, CornerShelvesTakeTheirOwnTexture)
{
    static WallUnit object;
    assignSlotColours(object);
    // From the room, looking at the desk top and at the back panel behind
    // the corner shelves.
    const float eye[3] = {2.0f, 1.6f, -2.5f};
    const float deskTop[3] = {1.5f, 0.97f, -0.4f};
    const float cornerBack[3] = {2.01f, 1.4f, -0.05f};
    for (const int set : {0, 2}) {
        object.textureSet = set;
        renderFrom(eye, deskTop, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), set);
        renderFrom(eye, cornerBack, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), set + 1);
    }
}

} // namespace
