// Which texture slot each face shows, by day and by night: every slot gets a
// plain colour of its own, and a pixel on the face, seen from its side,
// names the slot.

#include "objects/room/cooker_hood.h"
#include "objects/room/dishwasher_body.h"
#include "objects/room/glass_pane.h"
#include "objects/room/glazed_door.h"
#include "objects/room/kitchen_worktop.h"
#include "objects/room/window_frame.h"
#include "tests/support/gl_test.h"

#include <GL/glu.h>

#include <cstdlib>
#include <string>

namespace {

// Also the number of textures made and of slots searched. A case's day slot plus its night offset
// must stay below 8; the largest used is 2 + 3 = 5.
constexpr int coloured = 8; // slots given a colour of their own

// k is 0, 1 or 2 for red, green or blue. There is no range check, so slot must be 0..7.
unsigned char channel(int slot, int k)
{
    // Any two colours differ in some channel by far more than the tolerance of 3 used in
    // slotSeenAt, and none is white, so a read pixel matches one slot at most.
    static const unsigned char colours[coloured][3] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
        {255, 0, 255}, {0, 255, 255}, {128, 64, 0}, {64, 0, 128},
    };
    return colours[slot][k];
}

// Overwrites the object's first eight bmp texture names with fresh 1×1 textures, each in its
// slot's colour. Faces drawn from jpeg slots do not show these colours.
void colourSlots(TexturedObject& object)
{
    glGenTextures(coloured, object.bmpTextures);
    for (int slot = 0; slot < coloured; ++slot) {
        const unsigned char texel[4] = {channel(slot, 0), channel(slot, 1), channel(slot, 2), 0};
        glBindTexture(GL_TEXTURE_2D, object.bmpTextures[slot]);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        // The default minifying filter wants mipmaps. Without this setting, the single-level
        // texture would be incomplete and would show no slot colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

// The side the viewer stands on; px means looking from +x toward -x.
enum class From { px, nx, py, ny, pz, nz };

// The slot whose colour shows at `point`, looking at it from the side `from`
// with culling and the depth test on; -1 if no slot's colour is there.
int slotSeenAt(void (*draw)(), const float point[3], From from)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The narrow ±0.1 box shows only the area right around the point, so nearby faces of the same
    // object stay out of the picture.
    glOrtho(-0.1, 0.1, -0.1, 0.1, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Turn the viewing side toward +z, where the viewer is.
    switch (from) {
    case From::pz: break;
    case From::nz: glRotatef(180, 0, 1, 0); break;
    // Each rotation brings the `from` side round to +z. For px, -90° about y sends x to z, so a
    // viewer at +x ends up at +z.
    case From::px: glRotatef(-90, 0, 1, 0); break;
    case From::nx: glRotatef(90, 0, 1, 0); break;
    case From::py: glRotatef(90, 1, 0, 0); break;
    case From::ny: glRotatef(-90, 1, 0, 0); break;
    }
    // The translation acts on vertices before the rotation, so the point moves to the view origin
    // first and the rotation leaves it there.
    glTranslatef(-point[0], -point[1], -point[2]);
    glEnable(GL_TEXTURE_2D);
    // In decal mode an RGB texture replaces the fragment colour, so the current colour cannot tint
    // the slot colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    // With culling on, a face seen from its back is dropped, so `from` must be the face's front
    // side or the pixel shows what lies behind it.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A blended pane shows its own colour: the window panes blend with the
    // function in force, the glass pane multiplies a white background.
    glBlendFunc(GL_ONE, GL_ZERO);
    // White matches no slot colour, so a pixel where nothing was drawn gives -1.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    unsigned char rgb[3];
    // Alignment 1 matches the tightly packed three-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(128, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    for (int slot = 0; slot < coloured; ++slot)
        if (std::abs(rgb[0] - channel(slot, 0)) < 3 && std::abs(rgb[1] - channel(slot, 1)) < 3 &&
            std::abs(rgb[2] - channel(slot, 2)) < 3)
            return slot;
    return -1;
}

// textureSet points at the object's day/night selector. nightValue is both the value written at
// night and the slot offset expected: the basin bottom, slot 1 by day, should show slot 4 by
// night.
struct SlotCase {
    const char* face;
    TexturedObject* object;
    int* textureSet; // null: no night set
    int nightValue;
    void (*draw)();
    float point[3];
    From from;
    int daySlot;
};

// The glass pane has no night set. Both of its sides, seen from opposite directions at the same
// point, must show slot 0.
const SlotCase slotCases[] = {
    {"worktop, top of the long leg", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.6f, 0.95f, -2}, From::py, 0},
    {"worktop, front edge", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.2f, 0.915f, -2}, From::nx, 0},
    {"worktop, plinth", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.27f, 0.04f, -3}, From::nx, 0},
    {"worktop, basin bottom", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.6f, 0.75f, -3.4f}, From::py, 1},
    {"worktop, basin wall at z -3.92", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.6f, 0.85f, -3.92f}, From::pz, 2},
    {"worktop, basin wall at z -2.9", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.6f, 0.85f, -2.9f}, From::nz, 2},
    {"worktop, basin wall toward the room", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, {13.28f, 0.8f, -3.4f}, From::nx, 0},
    {"dishwasher, top strip", &dishwasherBody, &dishwasherBody.textureSet, 3, [] { dishwasherBody.draw(); }, {13.2f, 0.79f, -2.35f}, From::nx, 0},
    {"dishwasher, bottom strip", &dishwasherBody, &dishwasherBody.textureSet, 3, [] { dishwasherBody.draw(); }, {13.2f, 0.09f, -2.35f}, From::nx, 2},
    {"dishwasher, side toward the sink", &dishwasherBody, &dishwasherBody.textureSet, 3, [] { dishwasherBody.draw(); }, {13.6f, 0.44f, -2.8f}, From::nz, 1},
    {"dishwasher, side toward the drawers", &dishwasherBody, &dishwasherBody.textureSet, 3, [] { dishwasherBody.draw(); }, {13.6f, 0.44f, -1.9f}, From::pz, 1},
    {"hood, sloped front", &cookerHood, &cookerHood.textureSet, 3, [] { cookerHood.draw(); }, {13.4f, 2.4f, -4.5f}, From::nx, 0},
    {"hood, sloped side", &cookerHood, &cookerHood.textureSet, 3, [] { cookerHood.draw(); }, {13.8f, 2.4f, -4.1f}, From::pz, 0},
    {"hood, underside", &cookerHood, &cookerHood.textureSet, 3, [] { cookerHood.draw(); }, {13.6f, 1.8f, -4.5f}, From::ny, 1},
    {"hood, control panel", &cookerHood, &cookerHood.textureSet, 3, [] { cookerHood.draw(); }, {13.17f, 1.8f, -4.5f}, From::ny, 2},
    {"window frame, post", &windowFrame, &windowFrame.textureSet, 2, [] { windowFrame.draw(); }, {0.095f, 0.4f, -0.15f}, From::pz, 0},
    {"window frame, sill top", &windowFrame, &windowFrame.textureSet, 2, [] { windowFrame.draw(); }, {0.6f, 0.06f, -0.05f}, From::py, 0},
    {"window frame, pane", &windowFrame, &windowFrame.textureSet, 2, [] { windowFrame.draw(); }, {0.3f, 0.4f, -0.17f}, From::pz, 1},
    {"glazed door, panel", &glazedDoor, &glazedDoor.textureSet, 2, [] { glazedDoor.draw(); }, {0.5f, 0.4f, 0.05f}, From::pz, 0},
    {"glazed door, pane", &glazedDoor, &glazedDoor.textureSet, 2, [] { glazedDoor.draw(); }, {0.3f, 1.8f, 0.01f}, From::pz, 1},
    {"glass pane, living-room face", &glassPane, nullptr, 0, [] { glassPane.draw(); }, {4.3f, 2, -0.25f}, From::pz, 0},
    {"glass pane, kitchen face", &glassPane, nullptr, 0, [] { glassPane.draw(); }, {4.3f, 2, -0.25f}, From::nz, 0},
};

// The parameter is an index into slotCases.
class FittingsSlotTest : public GlTest, public ::testing::WithParamInterface<int> {};

TEST_P(FittingsSlotTest, FaceShowsItsSlotByDayAndByNight)
{
    const SlotCase& c = slotCases[GetParam()];
    // Colours are set again for each case, so any textures the object had before are replaced.
    colourSlots(*c.object);
    for (const bool night : {false, true}) {
        SCOPED_TRACE(std::string(c.face) + (night ? " by night" : " by day"));
        if (c.textureSet)
            *c.textureSet = night ? c.nightValue : 0;
        // Objects without a selector expect their day slot at night as well.
        const int expected = c.daySlot + (night && c.textureSet ? c.nightValue : 0);
        EXPECT_EQ(slotSeenAt(c.draw, c.point, c.from), expected);
    }
    // The objects are globals shared by every case, so the selector goes back to the day set for
    // the cases that follow.
    if (c.textureSet)
        *c.textureSet = 0;
}

// One test per table row; a new row is picked up without further changes.
INSTANTIATE_TEST_SUITE_P(Fittings, FittingsSlotTest, ::testing::Range(0, static_cast<int>(std::size(slotCases))));

} // namespace
