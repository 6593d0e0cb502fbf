#include "objects/interactive/cooker.h"

#include "objects/interactive/axis_face.h"

Cooker cooker;

namespace {

// Knob box faces for the x range [x0, x1]: top with slot set + 3, the four
// sides with set + 0; no bottom.
struct KnobBox {
    AxisFace top;
    AxisFace sides[4];
};

constexpr KnobBox knobBox(float x0, float x1)
{
    return {
        {{x0, 0.99f, -4.15f}, {x1, 0.99f, -4.05f}, towardPlusY, towardPlusZ, towardPlusX},
        {
            {{x0, 0.9f, -4.15f}, {x0, 0.99f, -4.05f}, towardMinusX, towardPlusZ, towardPlusY},
            {{x1, 0.9f, -4.15f}, {x1, 0.99f, -4.05f}, towardPlusX, towardPlusZ, towardPlusY},
            {{x0, 0.9f, -4.05f}, {x1, 0.99f, -4.05f}, towardPlusZ, towardPlusX, towardPlusY},
            {{x0, 0.9f, -4.15f}, {x1, 0.99f, -4.15f}, towardMinusZ, towardPlusX, towardPlusY},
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
constexpr AxisFace doorFront = {{0, 0.08f, -4.97f}, {0, 0.8f, -4.03f}, towardMinusX, towardPlusZ, towardPlusY};
constexpr AxisFace doorInner = {{0.05f, 0.08f, -4.97f}, {0.05f, 0.8f, -4.03f}, towardPlusX, towardPlusZ, towardPlusY};
constexpr AxisFace doorEdges[] = {
    {{0, 0.8f, -4.97f}, {0.05f, 0.8f, -4.03f}, towardPlusY, towardMinusX, towardMinusZ},    // top edge
    {{0, 0.08f, -4.03f}, {0.05f, 0.8f, -4.03f}, towardPlusZ, towardMinusY, towardMinusX},   // side edge
    {{0, 0.08f, -4.97f}, {0.05f, 0.8f, -4.97f}, towardMinusZ, towardMinusY, towardMinusX},  // side edge
};

// Body faces in drawing order, each binding slot set + slot. The last corner
// issued, of the outer side panel at z = -4, carries the texture coordinate
// (1, 1), which the flames then show.
struct BodyFace {
    AxisFace face;
    int slot;
};

constexpr BodyFace body[] = {
    {{{13.2f, 0.8f, -5}, {13.2f, 0.95f, -4}, towardMinusX, towardPlusZ, towardPlusY}, 7},       // control strip
    {{{13.2f, 0.08f, -4.03f}, {13.2f, 0.8f, -4}, towardMinusX, towardPlusZ, towardPlusY}, 8},   // strip beside the door
    {{{13.2f, 0.08f, -5}, {13.2f, 0.8f, -4.97f}, towardMinusX, towardPlusZ, towardPlusY}, 9},   // strip beside the door
    {{{13.2f, 0.95f, -5}, {14, 0.95f, -4}, towardPlusY, towardPlusZ, towardPlusX}, 1},          // hob top
    {{{13.2f, 0.09f, -5}, {14, 0.09f, -4}, towardPlusY, towardPlusZ, towardPlusX}, 0},          // oven floor
    {{{13.2f, 0.88f, -5}, {14, 0.88f, -4}, towardMinusY, towardPlusZ, towardPlusX}, 0},         // oven ceiling
    {{{13.2f, 0, -5}, {14, 0.88f, -5}, towardPlusZ, towardMinusX, towardPlusY}, 0},             // side wall, inside
    {{{13.2f, 0, -4}, {14, 0.88f, -4}, towardMinusZ, towardMinusX, towardPlusY}, 0},            // side wall, inside
    {{{13.9f, 0, -5}, {13.9f, 0.88f, -4}, towardMinusX, towardPlusZ, towardPlusY}, 0},          // oven back
    {{{13.2f, 0, -5}, {14, 0.88f, -5}, towardMinusZ, towardMinusX, towardPlusY}, 2},            // outer side panel
    {{{13.2f, 0, -4}, {14, 0.88f, -4}, towardPlusZ, towardMinusX, towardPlusY}, 2},             // outer side panel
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
    static const char* const names[24] = {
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
    for (int i = 0; i < 24; ++i)
        bmpNames[i] = names[i];
    loadBitmapTextures(24);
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
    drawAxisFaces(&knob.top, 1);
    glBindTexture(GL_TEXTURE_2D, textures[textureSet]);
    drawAxisFaces(knob.sides, 4);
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
    drawAxisFaces(&doorFront, 1);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 11]);
    drawAxisFaces(&doorInner, 1);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawAxisFaces(doorEdges, 3);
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
        drawAxisFaces(&face.face, 1);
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
