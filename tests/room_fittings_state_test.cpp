// What each draw of the glazing, the divider, the kitchen fittings, the clock
// and the lamp shade leaves behind for the draws after it, by day and by
// night: bound texture, colour, blend switch and function, texturing, and the
// current texture coordinate.

#include "objects/room/cooker_hood.h"
#include "objects/room/dishwasher_body.h"
#include "objects/room/glass_pane.h"
#include "objects/room/glazed_door.h"
#include "objects/room/kitchen_worktop.h"
#include "objects/room/lamp_shade.h"
#include "objects/room/shelf_unit.h"
#include "objects/room/wall_cabinet.h"
#include "objects/room/wall_clock.h"
#include "objects/room/window_frame.h"
#include "tests/support/gl_test.h"

#include <cmath>
#include <string>

namespace {

// A local instance, unlike the other objects, which come as globals from their headers.
LampShade lampShade;

// These names are never generated; the test only reads which name ends up bound. Separate bases
// tell a bmp slot from a jpeg slot, so bmp slot 3 shows as 1003 and jpeg slot 3 as 2003.
constexpr GLuint bmpBase = 1000;  // name of bmp slot i: bmpBase + i
constexpr GLuint jpegBase = 2000; // name of jpeg slot i: jpegBase + i
// Marks a value as untouched when it sits in colour[0] or texCoord[0], so a real expected value of
// -1 there could not be checked.
constexpr float untouched = -1;   // colour or texture coordinate kept from before

struct StateCase {
    const char* name;
    TexturedObject* object;
    int* textureSet;   // null: no night set
    int nightValue;
    void (*draw)();
    bool jpeg;         // the slot left bound is a JPEG slot
    // The kitchen worktop binds slot 2 by day and 2 + 3 = 5 at night, so bmp name 1005.
    int boundSlot;     // by day; at night textureSet is added
    float colour[3];   // or untouched
    // GL_NONE means the marker function set before the draw must still be in force afterwards.
    GLenum blendSrc, blendDst; // GL_NONE: the function in force before
    float texCoord[2]; // left current; untouched here: not checked
};

// The glass pane is the only row expecting a changed blend function, and the wall clock is the
// only one expecting a colour and a JPEG slot.
const StateCase stateCases[] = {
    {"window frame", &windowFrame, &windowFrame.textureSet, 2, [] { windowFrame.draw(); }, false, 1,
     {untouched}, GL_NONE, GL_NONE, {untouched}},
    {"glazed door", &glazedDoor, &glazedDoor.textureSet, 2, [] { glazedDoor.draw(); }, false, 1,
     {untouched}, GL_NONE, GL_NONE, {untouched}},
    {"shelf unit", &shelfUnit, &shelfUnit.textureSet, 1, [] { shelfUnit.draw(); }, false, 0,
     {untouched}, GL_NONE, GL_NONE, {untouched}},
    {"glass pane", &glassPane, nullptr, 0, [] { glassPane.draw(); }, false, 1,
     {untouched}, GL_DST_COLOR, GL_DST_ALPHA, {0, 1}},
    {"kitchen worktop", &kitchenWorktop, &kitchenWorktop.textureSet, 3, [] { kitchenWorktop.draw(); }, false, 2,
     {untouched}, GL_NONE, GL_NONE, {1, 0}},
    {"dishwasher body", &dishwasherBody, &dishwasherBody.textureSet, 3, [] { dishwasherBody.draw(); }, false, 1,
     {untouched}, GL_NONE, GL_NONE, {1, 1}},
    {"cooker hood", &cookerHood, &cookerHood.textureSet, 3, [] { cookerHood.draw(); }, false, 2,
     {untouched}, GL_NONE, GL_NONE, {0, 0}},
    {"wall cabinet", &wallCabinet, &wallCabinet.textureSet, 1, [] { wallCabinet.draw(); }, false, 0,
     {untouched}, GL_NONE, GL_NONE, {0, 0}},
    {"wall clock", &wallClock, &wallClock.textureSet, 1, [] { wallClock.draw(); }, true, 0,
     {0, 0, 0}, GL_NONE, GL_NONE, {0, 0}},
    {"lamp shade", &lampShade, nullptr, 0, [] { lampShade.draw(); }, false, 1,
     {untouched}, GL_NONE, GL_NONE, {1, 1}},
};

class FittingsStateTest : public GlTest, public ::testing::WithParamInterface<int> {};

TEST_P(FittingsStateTest, StateLeftForTheNextDraw)
{
    const StateCase& c = stateCases[GetParam()];
    // Every slot gets its own marker name, so whichever slot the draw leaves bound can be
    // identified.
    for (GLuint i = 0; i < TexturedObject::slotCount; ++i) {
        c.object->bmpTextures[i] = bmpBase + i;
        c.object->jpegTextures[i] = jpegBase + i;
    }
    for (const bool night : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (night ? " by night" : " by day"));
        if (c.textureSet)
            *c.textureSet = night ? c.nightValue : 0;
        // The scene's state at an object's place, with markers to see what it changes.
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.25f, 0.5f, 0.75f, 1);
        glTexCoord2f(0.375f, 0.625f);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint depthBefore = 0;
        // Read before the draw so that an unbalanced push or pop shows as a different depth
        // afterwards.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

        c.draw();

        // glGetError returns the first error raised since it was last read, so an error left over
        // from the setup calls above would also be reported here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // Objects without a selector expect their day slot at night as well.
        const int slot = c.boundSlot + (night && c.textureSet ? c.nightValue : 0);
        EXPECT_EQ(static_cast<GLuint>(bound), (c.jpeg ? jpegBase : bmpBase) + static_cast<GLuint>(slot));

        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // An untouched colour means the marker colour must survive the draw.
        const float* wantColour = c.colour[0] == untouched ? nullptr : c.colour;
        const float before[3] = {0.25f, 0.5f, 0.75f};
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(colour[k], wantColour ? wantColour[k] : before[k]);

        // Checked for every row: blending off and texturing on, whatever the draw did along the
        // way.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(static_cast<GLenum>(src), c.blendSrc == GL_NONE ? GLenum(GL_ONE_MINUS_DST_COLOR) : c.blendSrc);
        EXPECT_EQ(static_cast<GLenum>(dst), c.blendDst == GL_NONE ? GLenum(GL_ONE_MINUS_SRC_ALPHA) : c.blendDst);

        // The current texture coordinate is checked only where the table gives one; the glass pane
        // must leave (0, 1).
        if (c.texCoord[0] != untouched) {
            GLfloat tc[4];
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, tc);
            EXPECT_FLOAT_EQ(tc[0], c.texCoord[0]);
            EXPECT_FLOAT_EQ(tc[1], c.texCoord[1]);
        }
        GLint depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        // Equal depths mean every matrix push in the draw was matched by a pop.
        EXPECT_EQ(depthAfter, depthBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Fittings, FittingsStateTest,
                         ::testing::Range(0, static_cast<int>(std::size(stateCases))));

// Each load names its files in slot order, day names first, and starts by day
// (also when it runs again while the night set is selected).
TEST_F(FittingsStateTest, LoadNamesItsFilesAndStartsByDay)
{
    // Lists the file names in slot order, day names first and then night names; the worktop's
    // three day slots are followed by its three night slots at indexes 3 to 5.
    struct LoadCase {
        const char* name;
        TexturedObject* object;
        int* textureSet;
        void (*load)();
        bool jpeg;
        std::vector<std::string> files;
    };
    const LoadCase cases[] = {
        {"window frame", &windowFrame, &windowFrame.textureSet, [] { windowFrame.load(); }, false,
         {"Tekstury\\1drzwiczki_tyl.bmp", "Tekstury\\13.bmp", "Tekstury\\3drzwiczki_tyl.bmp", "Tekstury\\33.bmp"}},
        {"glazed door", &glazedDoor, &glazedDoor.textureSet, [] { glazedDoor.load(); }, false,
         {"Tekstury\\1drzwiczki_tyl.bmp", "Tekstury\\13.bmp", "Tekstury\\3drzwiczki_tyl.bmp", "Tekstury\\33.bmp"}},
        {"shelf unit", &shelfUnit, &shelfUnit.textureSet, [] { shelfUnit.load(); }, false,
         {"Tekstury\\1drzwiczki_tyl.bmp", "Tekstury\\3drzwiczki_tyl.bmp"}},
        {"glass pane", &glassPane, nullptr, [] { glassPane.load(); }, false,
         {"Tekstury\\witraz.bmp", "Tekstury\\3dora.bmp"}},
        {"kitchen worktop", &kitchenWorktop, &kitchenWorktop.textureSet, [] { kitchenWorktop.load(); }, false,
         {"Tekstury\\1blat.bmp", "Tekstury\\1zlew.bmp", "Tekstury\\1kran.bmp", "Tekstury\\3blat.bmp",
          "Tekstury\\3zlew.bmp", "Tekstury\\3kran.bmp"}},
        {"dishwasher body", &dishwasherBody, &dishwasherBody.textureSet, [] { dishwasherBody.load(); }, false,
         {"Tekstury\\1zmywarka_g.bmp", "Tekstury\\1radio_tyl.bmp", "Tekstury\\1zmywarka_d.bmp",
          "Tekstury\\3zmywarka_g.bmp", "Tekstury\\3radio_tyl.bmp", "Tekstury\\3zmywarka_d.bmp"}},
        {"cooker hood", &cookerHood, &cookerHood.textureSet, [] { cookerHood.load(); }, false,
         {"Tekstury\\1okap1.bmp", "Tekstury\\1okap.bmp", "Tekstury\\1sterownik.bmp", "Tekstury\\3okap1.bmp",
          "Tekstury\\3okap.bmp", "Tekstury\\3sterownik.bmp"}},
        {"wall cabinet", &wallCabinet, &wallCabinet.textureSet, [] { wallCabinet.load(); }, false,
         {"Tekstury\\1drzewo2.bmp", "Tekstury\\3drzewo2.bmp"}},
        {"wall clock", &wallClock, &wallClock.textureSet, [] { wallClock.load(); }, true,
         {"Tekstury\\1clock.jpg", "Tekstury\\3clock.jpg"}},
        {"lamp shade", &lampShade, nullptr, [] { lampShade.load(); }, false,
         {"Tekstury\\sufit.bmp", "Tekstury\\okap.bmp", "Tekstury\\trawa.bmp"}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The selector is set to 7 before the load, so the load must itself set it back to 0.
        if (c.textureSet)
            *c.textureSet = 7; // as if the night set were selected
        c.load();
        // Only the wall clock names its files in the jpeg slots.
        const char* const* names = c.jpeg ? c.object->jpegNames : c.object->bmpNames;
        // Only the first files.size() names are compared, so names in any further slots are not
        // checked.
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_STREQ(names[i], c.files[i].c_str()) << "slot " << i;
        if (c.textureSet) {
            EXPECT_EQ(*c.textureSet, 0);
        }
    }
}

} // namespace
