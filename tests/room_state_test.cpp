// What each room object's draw leaves behind for the objects drawn after it:
// the bound texture by day and by night, the current colour, the blend
// function and switch, texturing and the model-view matrix.

#include "objects/room/ashtray.h"
#include "objects/room/carpet.h"
#include "objects/room/entrance_door.h"
#include "objects/room/floors_and_ceiling.h"
#include "objects/room/glass_table.h"
#include "objects/room/grass.h"
#include "objects/room/labelled_box.h"
#include "objects/room/picture.h"
#include "objects/room/sky_box.h"
#include "objects/room/sofa.h"
#include "objects/room/wall_shelf.h"
#include "objects/room/wall_unit.h"
#include "objects/room/walls.h"
#include "tests/support/gl_test.h"
#include "tests/support/slot_textures.h"

#include <functional>

namespace {

using RoomStateTest = GlTest;

// What a draw may leave as the current colour: untouched means the probe colour set before the
// draw must still be current afterwards.
enum class Colour { untouched, whiteByDayBlackByNight, black };

// One room object with the state its draw must leave, by day and by night.
struct StateRow {
    const char* name;
    TexturedObject* object;
    int* textureSet;
    // A literal value here, not the class constant; it is written into *textureSet for the night
    // pass.
    int nightSet;
    std::function<void()> draw;
    // bmpName(i) and jpegName(i) give the name that assignSlotNames put in slot i. For example,
    // walls leave bmp slot 2 bound by day and slot 7 at night, which is 2 plus their night set of
    // 5.
    GLuint dayTexture;
    GLuint nightTexture;
    Colour colour;
    GLenum blendSrc; // GL_NONE: the function is left as found
    // Checked with blendSrc; GL_NONE likewise means the destination factor is left as found.
    GLenum blendDst;
    // The texture coordinate a draw leaves current, for the draws that rely
    // on it; negative: not checked.
    float texS = -1.0f;
    // Read only when texS is 0 or more.
    float texT = -1.0f;
};

// The draw lambdas pass each object's fixed arguments, so every row is drawn the same way each
// time.
std::vector<StateRow> stateRows()
{
    return {
        {"walls", &walls, &walls.textureSet, 5, [] { walls.draw(); }, bmpName(2), bmpName(7), Colour::untouched,
         GL_NONE, GL_NONE},
        {"entranceDoor", &entranceDoor, &entranceDoor.textureSet, 2, [] { entranceDoor.draw(); }, bmpName(1),
         bmpName(3), Colour::untouched, GL_NONE, GL_NONE},
        {"floorsAndCeiling", &floorsAndCeiling, &floorsAndCeiling.textureSet, 4, [] { floorsAndCeiling.draw(); },
         bmpName(2), bmpName(6), Colour::untouched, GL_NONE, GL_NONE},
        {"skyBox", &skyBox, &skyBox.textureSet, 6, [] { skyBox.draw(0, 0, 0, 50, 50, 50); }, jpegName(6),
         jpegName(12), Colour::untouched, GL_NONE, GL_NONE},
        {"grass", &grass, &grass.textureSet, 1, [] { grass.draw(200); }, bmpName(0), bmpName(1), Colour::untouched,
         GL_NONE, GL_NONE},
        {"sofa", &sofa, &sofa.textureSet, 1, [] { sofa.draw(); }, bmpName(0), bmpName(1), Colour::untouched, GL_NONE,
         GL_NONE, 0.0f, 0.0f},
        {"carpet", &carpet, &carpet.textureSet, 1, [] { carpet.draw(); }, bmpName(0), bmpName(1), Colour::untouched,
         GL_NONE, GL_NONE, 1.0f, 1.0f},
        {"picture", &picture, &picture.textureSet, 1, [] { picture.draw(); }, bmpName(0), bmpName(1),
         Colour::untouched, GL_NONE, GL_NONE, 0.0f, 0.0f},
        {"glassTable", &glassTable, &glassTable.textureSet, 2, [] { glassTable.draw(); }, bmpName(0), bmpName(2),
         Colour::untouched, GL_SRC_ALPHA, GL_ONE},
        {"ashtray", &ashtray, &ashtray.textureSet, 3, [] { ashtray.draw(0.02f); }, bmpName(2), bmpName(5),
         Colour::untouched, GL_NONE, GL_NONE},
        {"wallUnit", &wallUnit, &wallUnit.textureSet, 2, [] { wallUnit.draw(); }, bmpName(1), bmpName(3),
         Colour::untouched, GL_NONE, GL_NONE},
        {"wallShelf1", &wallShelf1, &wallShelf1.textureSet, 1, [] { wallShelf1.draw(); }, bmpName(0), bmpName(1),
         Colour::untouched, GL_NONE, GL_NONE},
        {"wallShelf2", &wallShelf2, &wallShelf2.textureSet, 1, [] { wallShelf2.draw(); }, bmpName(0), bmpName(1),
         Colour::untouched, GL_NONE, GL_NONE},
        {"labelledBox", &labelledBox, &labelledBox.textureSet, 2, [] { labelledBox.draw(); }, jpegName(1),
         jpegName(3), Colour::whiteByDayBlackByNight, GL_NONE, GL_NONE},
    };
}

TEST_F(RoomStateTest, EachDrawLeavesItsStateForTheNext)
{
    // A colour that none of these draws sets, so any draw that changes the colour shows up.
    const float probeColour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (const StateRow& row : stateRows()) {
        // Gives every slot of the object a known texture name, so the bound name can be compared
        // with dayTexture or nightTexture.
        assignSlotNames(*row.object);
        for (const bool night : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (night ? " at night" : " by day"));
            *row.textureSet = night ? row.nightSet : 0;

            glColor4fv(probeColour);
            // An unusual blend function, with blending left disabled, so a draw that changes
            // either setting without restoring it is caught.
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            glDisable(GL_BLEND);
            glEnable(GL_TEXTURE_2D);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            // A non-identity matrix, so a draw that reloads the identity instead of restoring the
            // matrix would not match before.
            glTranslatef(1, 2, 3);
            GLfloat before[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, before);

            row.draw();

            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            // Each draw binds its last texture last, so the binding it leaves is the one the next
            // object inherits.
            EXPECT_EQ(static_cast<GLuint>(bound), night ? row.nightTexture : row.dayTexture);

            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            switch (row.colour) {
            case Colour::untouched:
                for (int i = 0; i < 4; ++i)
                    EXPECT_FLOAT_EQ(colour[i], probeColour[i]);
                break;
            case Colour::whiteByDayBlackByNight:
                for (int i = 0; i < 3; ++i)
                    EXPECT_FLOAT_EQ(colour[i], night ? 0.0f : 1.0f);
                break;
            case Colour::black:
                for (int i = 0; i < 3; ++i)
                    EXPECT_FLOAT_EQ(colour[i], 0.0f);
                break;
            }

            GLint src = 0;
            GLint dst = 0;
            glGetIntegerv(GL_BLEND_SRC, &src);
            glGetIntegerv(GL_BLEND_DST, &dst);
            // For GL_NONE the probe factors set above must still be in place.
            EXPECT_EQ(src, static_cast<GLint>(row.blendSrc == GL_NONE ? GL_ZERO : row.blendSrc));
            EXPECT_EQ(dst, static_cast<GLint>(row.blendDst == GL_NONE ? GL_SRC_COLOR : row.blendDst));
            // Blending must be off again after every draw, including glassTable, which changes the
            // function.
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

            // Some draws leave a texture coordinate current that later draws rely on, so it is
            // checked only for those rows.
            if (row.texS >= 0.0f) {
                GLfloat coords[4];
                glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
                EXPECT_FLOAT_EQ(coords[0], row.texS);
                EXPECT_FLOAT_EQ(coords[1], row.texT);
            }

            GLfloat after[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, after);
            // The draw must leave the model-view matrix exactly as it found it.
            for (int i = 0; i < 16; ++i)
                EXPECT_FLOAT_EQ(after[i], before[i]);
            // Any GL error raised by the draw or by the queries above fails this pass.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        *row.textureSet = 0;
    }
}

} // namespace
