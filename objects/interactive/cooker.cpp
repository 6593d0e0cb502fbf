#include "objects/interactive/cooker.h"

#include "objects/face.h"

Cooker cooker;

namespace {

// Knob box faces for the x range [x0, x1]: top with slot set + 3, the four
// sides with set + 0; no bottom.
struct KnobBox {
    Face top;
    Face sides[4];
};

constexpr KnobBox knobBox(float x0, float x1)
{
    return {
        {Side::posY, x0, x1, 0.99f, 0.99f, -4.15f, -4.05f, Side::posZ, Side::posX},
        {
            {Side::negX, x0, x0, 0.9f, 0.99f, -4.15f, -4.05f, Side::posZ, Side::posY},
            {Side::posX, x1, x1, 0.9f, 0.99f, -4.15f, -4.05f, Side::posZ, Side::posY},
            {Side::posZ, x0, x1, 0.9f, 0.99f, -4.05f, -4.05f, Side::posX, Side::posY},
            {Side::negZ, x0, x1, 0.9f, 0.99f, -4.15f, -4.15f, Side::posX, Side::posY},
        },
    };
}

constexpr KnobBox knobs[4] = {
    knobBox(13.35f, 13.45f),
    knobBox(13.47f, 13.57f),
    knobBox(13.59f, 13.69f),
    knobBox(13.71f, 13.81f),
};

// The oven door in its frame (local x 0..0.05, world x 13.2..13.25 when shut).
constexpr Face doorFront = {Side::negX, 0, 0, 0.08f, 0.8f, -4.97f, -4.03f, Side::posZ, Side::posY};
constexpr Face doorInner = {Side::posX, 0.05f, 0.05f, 0.08f, 0.8f, -4.97f, -4.03f, Side::posZ, Side::posY};
constexpr Face doorEdges[] = {
    {Side::posY, 0, 0.05f, 0.8f, 0.8f, -4.97f, -4.03f, Side::negX, Side::negZ},    // top edge
    {Side::posZ, 0, 0.05f, 0.08f, 0.8f, -4.03f, -4.03f, Side::negY, Side::negX},   // side edge
    {Side::negZ, 0, 0.05f, 0.08f, 0.8f, -4.97f, -4.97f, Side::negY, Side::negX},  // side edge
};

// Body faces in drawing order, each binding slot set + slot. The last corner
// issued, of the outer side panel at z = -4, carries the texture coordinate
// (1, 1), which the flames then show.
struct BodyFace {
    Face face;
    int slot;
};

constexpr BodyFace body[] = {
    {{Side::negX, 13.2f, 13.2f, 0.8f, 0.95f, -5, -4, Side::posZ, Side::posY}, 7},       // control strip
    {{Side::negX, 13.2f, 13.2f, 0.08f, 0.8f, -4.03f, -4, Side::posZ, Side::posY}, 8},   // strip beside the door
    {{Side::negX, 13.2f, 13.2f, 0.08f, 0.8f, -5, -4.97f, Side::posZ, Side::posY}, 9},   // strip beside the door
    {{Side::posY, 13.2f, 14, 0.95f, 0.95f, -5, -4, Side::posZ, Side::posX}, 1},          // hob top
    {{Side::posY, 13.2f, 14, 0.09f, 0.09f, -5, -4, Side::posZ, Side::posX}, 0},          // oven floor
    {{Side::negY, 13.2f, 14, 0.88f, 0.88f, -5, -4, Side::posZ, Side::posX}, 0},         // oven ceiling
    {{Side::posZ, 13.2f, 14, 0, 0.88f, -5, -5, Side::negX, Side::posY}, 0},             // side wall, inside
    {{Side::negZ, 13.2f, 14, 0, 0.88f, -4, -4, Side::negX, Side::posY}, 0},            // side wall, inside
    {{Side::negX, 13.9f, 13.9f, 0, 0.88f, -5, -4, Side::posZ, Side::posY}, 0},          // oven back
    {{Side::negZ, 13.2f, 14, 0, 0.88f, -5, -5, Side::negX, Side::posY}, 2},            // outer side panel
    {{Side::posZ, 13.2f, 14, 0, 0.88f, -4, -4, Side::negX, Side::posY}, 2},             // outer side panel
};

// Where each burner's flames lie and how they look; burners 0 and 3 have an
// outer ring around the inner disc.
struct Flame {
    float x, z;
    int innerSlot;
    double ringRadius; // 0: no ring
};

constexpr Flame flames[4] = {
    {13.42f, -4.38f, 5, 0.16},
    {13.81f, -4.35f, 6, 0},
    {13.39f, -4.8f, 6, 0},
    {13.76f, -4.75f, 5, 0.175},
};

constexpr int flameOrder[4] = {0, 3, 1, 2};
constexpr int ringSlot = 6;

} // namespace

void Cooker::load()
{
    static const char* const names[] = {
        "Tekstury\\1okap.bmp", "Tekstury\\1plyta_e.bmp", "Tekstury\\1radio_tyl.bmp",
        "Tekstury\\1pokretlo.bmp", "Tekstury\\1ogien.bmp", "Tekstury\\1ogien1.bmp",
        "Tekstury\\1ogien2.bmp", "Tekstury\\1piekarnik_g.bmp", "Tekstury\\1piekarnik_b1.bmp",
        "Tekstury\\1piekarnik_b2.bmp", "Tekstury\\1piekarnik_d.bmp", "Tekstury\\3stal.bmp",
        // The night set; the fire and the oven's inner steel look the same by night.
        "Tekstury\\3okap.bmp", "Tekstury\\3plyta_e.bmp", "Tekstury\\3radio_tyl.bmp",
        "Tekstury\\3pokretlo.bmp", "Tekstury\\1ogien.bmp", "Tekstury\\1ogien1.bmp",
        "Tekstury\\1ogien2.bmp", "Tekstury\\3piekarnik_g.bmp", "Tekstury\\3piekarnik_b1.bmp",
        "Tekstury\\3piekarnik_b2.bmp", "Tekstury\\3piekarnik_d.bmp", "Tekstury\\3stal.bmp",
    };
    loadBitmapTextures(names);
    // A quadric holds no OpenGL resources, so the one made by the first load
    // serves every later context too.
    if (!flameQuadric)
        flameQuadric = gluNewQuadric();
    textureSet = 0;
}

namespace {

void drawKnob(const KnobBox& knob, const GLuint* textures, int textureSet)
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, textures[textureSet + 3]);
    drawFace(knob.top, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, textures[textureSet]);
    drawFaces(knob.sides, CornerOrder::lowestCorner);
    glPopMatrix();
}

} // namespace

void Cooker::drawKnob1() { drawKnob(knobs[0], bmpTextures, textureSet); }
void Cooker::drawKnob2() { drawKnob(knobs[1], bmpTextures, textureSet); }
void Cooker::drawKnob3() { drawKnob(knobs[2], bmpTextures, textureSet); }
void Cooker::drawKnob4() { drawKnob(knobs[3], bmpTextures, textureSet); }

void Cooker::drawOvenDoor()
{
    glPushMatrix();
    // The frame shows the angle from before this step.
    glRotatef(static_cast<float>(ovenDoorAngle), 0, 0, 1);
    if (ovenDoorOpen == 1 && ovenDoorAngle <= openAngle - 1)
        ++ovenDoorAngle;
    if (ovenDoorOpen == 0 && ovenDoorAngle > 0)
        --ovenDoorAngle;

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 10]);
    drawFace(doorFront, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 11]);
    drawFace(doorInner, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawFaces(doorEdges, CornerOrder::lowestCorner);
    glPopMatrix();
}

void Cooker::draw()
{
    glPushMatrix();

    glLoadName(knobNames[0]);
    drawKnob1();
    glLoadName(0);
    glLoadName(knobNames[1]);
    drawKnob2();
    glLoadName(0);
    glLoadName(knobNames[2]);
    drawKnob3();
    glLoadName(0);
    glLoadName(knobNames[3]);
    drawKnob4();
    glLoadName(0);

    glPushMatrix();
    glTranslatef(13.2f, 0, 0);
    glLoadName(ovenDoorName);
    drawOvenDoor();
    glLoadName(0);
    glPopMatrix();

    for (const BodyFace& face : body) {
        glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + face.slot]);
        drawFace(face.face, CornerOrder::lowestCorner);
    }

    // The flames add their colour to the hob behind them and never darken it.
    // Every burner is drawn, an unlit one under the floor.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    for (int index : flameOrder) {
        Burner& burner = burners[index];
        const Flame& flame = flames[index];
        glPushMatrix();
        if (burner.lit == 1)
            burner.flameOffset = 2;
        if (burner.lit == 0)
            burner.flameOffset = -2;
        glTranslatef(0, static_cast<float>(burner.flameOffset), 0);
        glTranslatef(0, -2, 0);
        glTranslatef(flame.x, 0.952f, flame.z);
        glRotatef(90, 1, 0, 0);
        glBindTexture(GL_TEXTURE_2D, bmpTextures[flame.innerSlot]);
        gluCylinder(flameQuadric, 0, 0.12, 0, 20, 20);
        if (flame.ringRadius > 0) {
            glBindTexture(GL_TEXTURE_2D, bmpTextures[ringSlot]);
            gluCylinder(flameQuadric, 0.12, flame.ringRadius, 0, 20, 20);
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_DST_ALPHA);

    glPopMatrix();
}
