/*
 * Checks the wall shelf and the labelled box by capturing, in world space, the triangles that
 * their draw calls emit, and by rendering them. One wall shelf is drawn under three placements;
 * for each, every face's world direction, the overall extent and a few texture coordinates are
 * compared with expected values. For the labelled box, the faces and extent are checked for
 * texture sets 0 and 2. Three renders from different viewpoints then read back which texture slot
 * or plain colour shows at the centre pixel.
 */
#include "objects/room/labelled_box.h"
#include "objects/room/wall_shelf.h"
#include "tests/support/gl_test.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"

#include <functional>

namespace {

using RoomShelvesTest = GlTest;

// An expected face direction in world space, passed to facesDirection.
struct Direction {
    float x, y, z;
};

TEST_F(RoomShelvesTest, WallShelfAtItsThreePlaces)
{
    // A local instance, drawn once under each placement below and then again with no placement for
    // the texture checks.
    static WallShelf object;
    // Each case applies its placement to the model-view matrix before the draw, then gives the
    // extent and face directions that placement must produce.
    struct Case {
        const char* name;
        std::function<void()> placement;
        WorldBox extent;
        // World directions of: upper face, underside, front edge, end at
        // model x 0, end at x 1.2, slanted bracket faces, bracket sides
        // facing model -x and +x.
        Direction up, down, front, end0, end1, slant, sideMinus, sidePlus;
    };
    const Case cases[] = {
        {"living room", [] {}, {0, 0.25f, 1.85f, 2.02f, -2.2f, -1.0f},
         {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.15f, -0.25f, 0}, {0, 0, 1}, {0, 0, -1}},
        {"0.5 lower", [] { glTranslatef(0, -0.5f, 0); }, {0, 0.25f, 1.35f, 1.52f, -2.2f, -1.0f},
         {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.15f, -0.25f, 0}, {0, 0, 1}, {0, 0, -1}},
        // Twice as deep: the slant's normal tilts toward the room by half.
        {"kitchen", [] {
             // The rotation acts first, mapping (x, z) to (-x, -z), then x is doubled and the
             // result is shifted. A model x of 0..0.25 becomes -0.5..0 and then 13.6..14.1; a
             // model z of -2.2..-1.0 becomes 1.0..2.2 and then -6.2..-5.0; y 1.85..2.02 drops 0.6
             // to 1.25..1.42.
             glTranslatef(14.1f, -0.6f, -7.2f);
             glScalef(2, 1, 1);
             glRotatef(180, 0, 1, 0);
         },
         {13.6f, 14.1f, 1.25f, 1.42f, -6.2f, -5.0f},
         {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {-0.075f, -0.25f, 0}, {0, 0, -1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The capture box spans all three placements.
        const auto tris = captureWorld(
            [&] {
                c.placement();
                object.draw();
            },
            {-1, 15, 0, 3, -8, 0});
        // Seven quads as 14 triangles, followed by the four bracket-side triangles, 18 in all.
        ASSERT_EQ(tris.size(), 2u * 7 + 4) << c.name;
        // Triangle i belongs to quad i / 2; the two slanted quads share a direction, so c.slant
        // appears twice.
        const Direction quads[7] = {c.up, c.down, c.front, c.end0, c.end1, c.slant, c.slant};
        for (std::size_t i = 0; i < 14; ++i)
            EXPECT_TRUE(facesDirection(tris[i], quads[i / 2].x, quads[i / 2].y, quads[i / 2].z))
                << c.name << " quad " << i / 2;
        // Triangles 14 to 17 alternate between the model -x side and the model +x side. Under the
        // kitchen placement these map to world -z and +z, because the rotation flips z.
        for (std::size_t i = 0; i < 4; ++i) {
            const Direction& d = i % 2 == 0 ? c.sideMinus : c.sidePlus;
            EXPECT_TRUE(facesDirection(tris[14 + i], d.x, d.y, d.z)) << c.name << " bracket side " << i;
        }
        expectBox(extentOf(tris), c.extent);
    }

    // Drawn with no placement, so the expected corner positions below are the living-room ones.
    const auto tris = captureWorld([] { object.draw(); }, {-1, 1, 0, 3, -3, 0});
    // Board top: texture (0, 0) at its front end by model x 0.
    expectCornerTexture(tris, {0, 2, 0.25f, 2.02f, -1.0f, 0, 0});
    // Slanted face: t 0 at the wall end, 1 at the front end.
    const WorldVertex* wallEnd = findCorner(tris, 10, 2, 0, 1.85f, -1.27f);
    const WorldVertex* frontEnd = findCorner(tris, 10, 2, 0.25f, 2.0f, -1.25f);
    // Without a vertex at that position the pointer is null; the assertion stops the test before
    // the dereference below.
    ASSERT_NE(wallEnd, nullptr);
    ASSERT_NE(frontEnd, nullptr);
    EXPECT_FLOAT_EQ(wallEnd->t, 0);
    EXPECT_FLOAT_EQ(frontEnd->t, 1);
    // Bracket side: the corner at the board's front edge takes (0, 1).
    expectCornerTexture(tris, {14, 1, 0.25f, 2.0f, -1.25f, 0, 1});
}

// The geometry must not change with the texture set, so both sets are checked against one face
// list and one extent.
TEST_F(RoomShelvesTest, LabelledBoxOnTheCornerShelfWithPlainFacesInTheSetColour)
{
    static LabelledBox object;
    for (const int set : {0, 2}) {
        object.textureSet = set;
        const auto tris = captureWorld(
            [] {
                // The rotation maps (x, z) to (-x, -z) before the shift. The expected x of
                // 1.92..2.15 and z of -0.45..-0.15 therefore put the box 0.23 along model +x and
                // 0.3 along model -z from its origin.
                glTranslatef(2.15f, 1.3f, -0.45f);
                glRotatef(180, 0, 1, 0);
                object.draw();
            },
            {1, 3, 1, 2, -1, 0});
        // Five faces as two triangles each, in the order of facing; no downward face is among
        // them.
        ASSERT_EQ(tris.size(), 10u);
        const Side facing[5] = {Side::posY, Side::posX, Side::negZ, Side::posZ, Side::negX};
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_TRUE(facesSide(tris[i], facing[i / 2])) << "face " << i / 2;
        expectBox(extentOf(tris), {1.92f, 2.15f, 1.3f, 1.34f, -0.45f, -0.15f});
        // The cover's t 0 edge lies toward the room.
        expectCornerTexture(tris, {0, 2, 2.15f, 1.34f, -0.45f, 0, 0});
    }
}

// Each case gives the slot that the cover and the spine must show, and the grey level of the
// untextured end. With set 2 the cover and spine slots are 2 higher than with set 0, and the end
// turns from 255 to 0.
TEST_F(RoomShelvesTest, LabelledBoxPlainFacesShowTheirColourUntextured)
{
    static LabelledBox object;
    // Colours each slot so that slotAtPixel can read back which slot was drawn.
    assignSlotColours(object);
    struct Case {
        int set;
        int cover, spine;
        unsigned char plain;
    };
    const Case cases[] = {{0, 100, 101, 255}, {2, 102, 103, 0}};
    for (const Case& c : cases) {
        object.textureSet = c.set;
        auto draw = [] {
            glTranslatef(2.15f, 1.3f, -0.45f);
            glRotatef(180, 0, 1, 0);
            object.draw();
        };
        // Looking straight down onto the top at y 1.34, where the cover lies.
        const float above[3] = {2.035f, 1.8f, -0.29f};
        const float coverSpot[3] = {2.035f, 1.34f, -0.3f};
        renderFrom(above, coverSpot, draw);
        // The look-at point is expected at pixel (128, 128).
        EXPECT_EQ(slotAtPixel(128, 128), c.cover);
        // From the +x side, looking at the face at x 2.15.
        const float side[3] = {2.6f, 1.32f, -0.3f};
        const float spineSpot[3] = {2.15f, 1.32f, -0.3f};
        renderFrom(side, spineSpot, draw);
        EXPECT_EQ(slotAtPixel(128, 128), c.spine);
        // From the front, looking at the end face at z -0.45, which is drawn without a texture, so
        // its pixel shows the current colour.
        const float front[3] = {2.035f, 1.32f, -1.0f};
        const float endSpot[3] = {2.035f, 1.32f, -0.45f};
        renderFrom(front, endSpot, draw);
        unsigned char rgb[3] = {};
        glReadPixels(128, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        EXPECT_EQ(rgb[0], c.plain);
        EXPECT_EQ(rgb[1], c.plain);
        EXPECT_EQ(rgb[2], c.plain);
    }
}

} // namespace
