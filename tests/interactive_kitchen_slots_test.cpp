// Which texture slot a face shows, by day and by night: every slot becomes a
// 1 x 1 texture of its own colour, the object is drawn as the scene draws it
// (decal texturing, depth test, back faces culled), and the pixel where a
// narrow orthographic view meets the face tells the slot.

#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include "objects/interactive/cabinet_door.h"
#include "objects/interactive/cooker.h"
#include "objects/interactive/dishwasher_front.h"
#include "objects/interactive/drawer.h"
#include "objects/interactive/fridge.h"
#include "objects/interactive/tap.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

// Gives each slot of the object a 1 x 1 texture whose red byte encodes the slot as 10 * slot + 5
// and whose green byte, 200, marks a textured hit; slot 12, for example, becomes red 125. These
// names replace whatever the object's load left in bmpTextures.
void makeSlotTextures(TexturedObject& object)
{
    glGenTextures(TexturedObject::slotCount, object.bmpTextures);
    for (int i = 0; i < TexturedObject::slotCount; ++i) {
        // Red stays within one byte up to slot 25, which gives 255.
        const unsigned char texel[3] = {static_cast<unsigned char>(10 * i + 5), 200, 100};
        glBindTexture(GL_TEXTURE_2D, object.bmpTextures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        // Without mipmaps the filters must be set to non-mipmap modes, because the default
        // minifying filter expects mipmap levels and the texture would otherwise not sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

// Sets every name to 0, so the object keeps none of this case's names after the case ends.
void forgetTextures(TexturedObject& object)
{
    for (GLuint& name : object.bmpTextures)
        name = 0;
}

struct Vec {
    float x, y, z;
};

// The slot of the face that a viewer looking along direction sees first at
// target; -1 when the view meets nothing there.
int slotSeen(void (*draw)(), Vec target, Vec direction)
{
    // The 0.008-unit square of the orthographic view spreads over 256 pixels, so the centre pixel
    // read below samples a spot about 0.00003 units wide at the target.
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.004, 0.004, -0.004, 0.004, 0.01, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The eye stands 5 units back along direction, which every case gives as a unit vector, so the
    // target lies at depth 5, between the near plane 0.01 and the far plane 20.
    const Vec eye = {target.x - 5 * direction.x, target.y - 5 * direction.y, target.z - 5 * direction.z};
    // For a straight-down view the usual up vector (0, 1, 0) would be parallel to the line of
    // sight and gluLookAt could not orient the camera, so -z serves as up instead.
    const bool vertical = direction.x == 0 && direction.z == 0;
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, vertical ? 0 : 1, vertical ? -1 : 0);
    // Black has green 0, so a pixel the object does not cover fails the green test below and gives
    // -1.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // Decal mode with an RGB texture writes the texel colour unchanged, so lighting or the current
    // colour cannot alter the bytes that encode the slot.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_DEPTH_TEST);
    // With back faces culled, only a face turned toward the viewer can show, so a panel is never
    // seen through from behind.
    glEnable(GL_CULL_FACE);
    glPushMatrix();
    draw();
    glPopMatrix();
    unsigned char pixel[3] = {};
    glReadPixels(128, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    // Turns off again what this function enabled, so the next case starts from the fixture's
    // state.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    if (pixel[1] != 200)
        return -1;
    // Rounding recovers the slot even if the red byte is off by up to 4: red 125 gives (125 - 5) /
    // 10 = 12.
    return static_cast<int>(std::lround((pixel[0] - 5) / 10.0));
}

constexpr Vec towardPlusX = {1, 0, 0};
constexpr Vec towardMinusX = {-1, 0, 0};
constexpr Vec towardPlusZ = {0, 0, 1};
constexpr Vec towardMinusZ = {0, 0, -1};
constexpr Vec downwards = {0, -1, 0};

// One table row holds the object whose textures get coloured, a pointer to the field that picks
// its day or night set, and the value for night. It also holds an optional setup of the object's
// motion, how to draw it, where and along which direction to look, and the slot expected by day
// and by night.
struct SlotCase {
    const char* label;
    TexturedObject* object;
    int* textureSet;
    int nightSet;
    void (*prepare)(); // the state of the motion; null: at rest, shut
    void (*draw)();
    Vec target;
    Vec direction;
    int daySlot, nightSlot;
};

void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.label; }

class KitchenSlotTest : public GlTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    // Loading the cooker and tap creates the quadrics that their draws use.
    void SetUp() override
    {
        GlTest::SetUp();
        cooker.load();
        tap.load();
    }
};

// The objects are shared by all cases, so each pass first puts doors, drawers, the dishwasher
// front and burners back to shut and still; a state left by an earlier case could move a face away
// from the target.
void restAll()
{
    fridge.lowerDoorOpen = fridge.upperDoorOpen = fridge.lowerDoorAngle = fridge.upperDoorAngle = 0;
    cooker.ovenDoorOpen = cooker.ovenDoorAngle = 0;
    for (Burner& burner : cooker.burners)
        burner.lit = 0;
    drawer1.open = 0;
    drawer1.slide = 0;
    dishwasherFront.open = 0;
    dishwasherFront.slide = 0;
    cabinetDoor1.open = cabinetDoor1.angle = 0;
}

TEST_P(KitchenSlotTest, FaceShowsItsSlotByDayAndByNight)
{
    const SlotCase& c = GetParam();
    makeSlotTextures(*c.object);
    // Day uses set 0; night uses the object's own night value.
    const int sets[2] = {0, c.nightSet};
    const int expected[2] = {c.daySlot, c.nightSlot};
    for (int i = 0; i < 2; ++i) {
        restAll();
        // prepare runs after restAll, which would otherwise undo it, and before the draw.
        if (c.prepare)
            c.prepare();
        *c.textureSet = sets[i];
        EXPECT_EQ(slotSeen(c.draw, c.target, c.direction), expected[i]) << (i ? "night" : "day");
    }
    *c.textureSet = 0;
    restAll();
    forgetTextures(*c.object);
}

// Flag 1 at the rest angle 86 means the draw's step leaves the fully open door where it is, so its
// faces do not move during the frame being read.
void openLowerFridgeDoor()
{
    fridge.lowerDoorOpen = 1;
    fridge.lowerDoorAngle = 86;
}

// In the same way, 46 is the oven door's open rest angle, where a draw with the flag set keeps it.
void openOvenDoor()
{
    cooker.ovenDoorOpen = 1;
    cooker.ovenDoorAngle = 46;
}

// Targets are given in the frame where each draw places its object. The lining and crisper rows
// expect the same slot by day and night, and the two strip rows look at points 0.015 in from z -4
// and z -5.
const SlotCase slotCases[] = {
    {"cabinetDoorFront", &cabinetDoor1, &cabinetDoor1.textureSet, CabinetDoor::nightSet, nullptr,
     [] { cabinetDoor1.draw(); }, {0.3f, 0.4f, 0}, towardMinusZ, 0, 2},
    {"cabinetDoorBack", &cabinetDoor1, &cabinetDoor1.textureSet, CabinetDoor::nightSet, nullptr,
     [] { cabinetDoor1.draw(); }, {0.3f, 0.4f, -0.03f}, towardPlusZ, 1, 3},
    {"drawerFront", &drawer1, &drawer1.textureSet, Drawer::nightSet, nullptr, [] { drawer1.draw(); },
     {0.03f, 0.07f, -0.3f}, towardMinusX, 0, 3},
    {"drawerPanelTop", &drawer1, &drawer1.textureSet, Drawer::nightSet, nullptr, [] { drawer1.draw(); },
     {0.015f, 0.14f, -0.3f}, downwards, 1, 4},
    {"drawerBottom", &drawer1, &drawer1.textureSet, Drawer::nightSet, nullptr, [] { drawer1.draw(); },
     {-0.25f, 0, -0.3f}, downwards, 2, 5},
    {"dishwasherFront", &dishwasherFront, &dishwasherFront.textureSet, DishwasherFront::nightSet, nullptr,
     [] { dishwasherFront.draw(); }, {0.3f, 0.07f, 0.03f}, towardMinusZ, 0, 2},
    {"dishwasherBottom", &dishwasherFront, &dishwasherFront.textureSet, DishwasherFront::nightSet, nullptr,
     [] { dishwasherFront.draw(); }, {0.3f, 0, -0.25f}, downwards, 1, 3},
    {"fridgeLowerDoorFront", &fridge, &fridge.textureSet, Fridge::nightSet, nullptr, [] { fridge.draw(); },
     {12.85f, 0.7f, -0.5f}, towardPlusX, 0, 5},
    {"fridgeUpperDoorFront", &fridge, &fridge.textureSet, Fridge::nightSet, nullptr, [] { fridge.draw(); },
     {12.85f, 1.8f, -0.5f}, towardPlusX, 0, 5},
    {"fridgeSidePanel", &fridge, &fridge.textureSet, Fridge::nightSet, nullptr, [] { fridge.draw(); },
     {13.5f, 1, -1.1f}, towardPlusZ, 1, 6},
    {"fridgeFrameBetweenTheDoors", &fridge, &fridge.textureSet, Fridge::nightSet, nullptr, [] { fridge.draw(); },
     {12.95f, 1.5f, -0.5f}, towardPlusX, 2, 7},
    {"fridgeDoorTopEdge", &fridge, &fridge.textureSet, Fridge::nightSet, nullptr, [] { fridge.draw(); },
     {12.9f, 2.2f, -0.5f}, downwards, 3, 8},
    {"fridgeLiningSameByNight", &fridge, &fridge.textureSet, Fridge::nightSet, openLowerFridgeDoor,
     [] { fridge.draw(); }, {13.95f, 0.8f, -0.5f}, towardPlusX, 3, 3},
    {"fridgeCrisperFrontSameByNight", &fridge, &fridge.textureSet, Fridge::nightSet, openLowerFridgeDoor,
     [] { fridge.draw(); }, {13.1f, 0.25f, -0.5f}, towardPlusX, 2, 2},
    {"cookerKnobTop", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.4f, 0.99f, -4.1f}, downwards, 3, 15},
    {"cookerHob", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.6f, 0.95f, -4.6f}, downwards, 1, 13},
    {"cookerControlStrip", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.2f, 0.87f, -4.5f}, towardPlusX, 7, 19},
    {"cookerOvenDoorFront", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.2f, 0.4f, -4.5f}, towardPlusX, 10, 22},
    {"cookerStripAtMinus4", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.2f, 0.4f, -4.015f}, towardPlusX, 8, 20},
    {"cookerStripAtMinus5", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.2f, 0.4f, -4.985f}, towardPlusX, 9, 21},
    {"cookerSidePanel", &cooker, &cooker.textureSet, Cooker::nightSet, nullptr, [] { cooker.draw(); },
     {13.6f, 0.4f, -4}, towardMinusZ, 2, 14},
    {"cookerOvenBack", &cooker, &cooker.textureSet, Cooker::nightSet, openOvenDoor, [] { cooker.draw(); },
     {13.9f, 0.7f, -4.5f}, towardPlusX, 0, 12},
    {"cookerOvenDoorInnerFace", &cooker, &cooker.textureSet, Cooker::nightSet, openOvenDoor,
     [] { cooker.draw(); }, {12.9f, 0.5f, -4.5f}, downwards, 11, 23},
    {"tapSpout", &tap, &tap.textureSet, Tap::nightSet, nullptr, [] { tap.draw(); }, {0.02f, 0, -0.1f}, downwards,
     0, 3},
    {"tapFirstHandle", &tap, &tap.textureSet, Tap::nightSet, nullptr, [] { tap.draw(); },
     {-0.135f, 0.035f, -0.15f}, towardMinusZ, 1, 4},
    {"tapSecondHandle", &tap, &tap.textureSet, Tap::nightSet, nullptr, [] { tap.draw(); },
     {0.165f, 0.035f, -0.15f}, towardMinusZ, 2, 5},
};

INSTANTIATE_TEST_SUITE_P(Faces, KitchenSlotTest, ::testing::ValuesIn(slotCases),
                         NamedAfterLabel());

} // namespace
