#include "objects/interactive/tap.h"

#include "objects/face.h"

Tap tap;

namespace {

// The spout: a bar along -z from the mouth, open at both ends, and the mouth
// bending down and forward. Every face is wound counter-clockwise from outside.
constexpr MeshCorner spout[6][4] = {
    {{1, 0, 0, 0, 0}, {1, 1, 0.04f, 0, 0}, {0, 1, 0.04f, 0, -0.2f}, {0, 0, 0, 0, -0.2f}},             // top
    {{1, 0, 0, -0.04f, 0}, {0, 0, 0, -0.04f, -0.2f}, {0, 1, 0.04f, -0.04f, -0.2f}, {1, 1, 0.04f, -0.04f, 0}}, // bottom
    {{1, 0, 0.04f, -0.04f, -0.2f}, {1, 1, 0.04f, 0, -0.2f}, {0, 1, 0.04f, 0, 0}, {0, 0, 0.04f, -0.04f, 0}}, // side x = 0.04
    {{1, 0, 0, -0.04f, -0.2f}, {0, 0, 0, -0.04f, 0}, {0, 1, 0, 0, 0}, {1, 1, 0, 0, -0.2f}},           // side x = 0
    {{1, 0, 0.06f, -0.1f, 0.07f}, {0, 0, 0.04f, 0, 0}, {0, 1, 0, 0, 0}, {1, 1, -0.02f, -0.1f, 0.07f}}, // mouth, sloping front
    {{1, 0, 0.06f, -0.1f, 0.03f}, {0, 0, 0.04f, -0.04f, 0}, {0, 1, 0.04f, 0, 0}, {1, 1, 0.06f, -0.1f, 0.07f}}, // mouth, side
};

constexpr MeshCorner surface[4] = {
    {1, 0, 0.45f, -0.3f, 0.4f},
    {1, 1, 0.45f, -0.3f, -0.1f},
    {0, 1, -0.37f, -0.3f, -0.1f},
    {0, 0, -0.37f, -0.3f, 0.4f},
};


// An X of two thin rods in the plane z = -0.15, from (x, 0, -0.15) towards -x.
// The rods carry no texture coordinates: they show one colour of the bound
// texture, the one at the spout's last corner (1, 1).
void drawHandle(float x, GLUquadric* first, GLUquadric* second)
{
    glPushMatrix();
    glTranslatef(x, 0, -0.15f);
    glRotatef(-90, 0, 1, 0);
    glRotatef(-45, 1, 0, 0);
    gluCylinder(first, 0.01, 0.01, 0.1, 20, 20);
    glRotatef(90, 1, 0, 0);
    glTranslatef(0, 0.05f, -0.05f);
    gluCylinder(second, 0.01, 0.01, 0.1, 20, 20);
    glPopMatrix();
}

} // namespace

void Tap::load()
{
    loadBitmapTextures({
        "Tekstury\\1kran.bmp",
        "Tekstury\\1sufit.bmp",
        "Tekstury\\1lampa_ab.bmp",
        "Tekstury\\3kran.bmp",
        "Tekstury\\3sufit.bmp",
        "Tekstury\\3lampa_ab.bmp",
    });
    textureSet = 0;
    // Quadrics hold no OpenGL resources: the ones made by the first load serve
    // every later context too.
    if (!handleQuadric)
        handleQuadric = gluNewQuadric();
    if (!streamQuadric)
        streamQuadric = gluNewQuadric();
}

void Tap::draw()
{
    glPushMatrix();

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glBegin(GL_QUADS);
    for (const auto& face : spout)
        emitCorners(face);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawHandle(-0.1f, handleQuadric, streamQuadric);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    drawHandle(0.2f, handleQuadric, streamQuadric);

    // The level is a float stepped in single precision and never clamped: a
    // full tap rests just above 0.1 (0.10000011), an emptied one just below 0.
    if (running == 1 && waterLevel < fullLevel) {
        waterLevel += levelStep;
        streamOffset = 2;
    }
    if (running == 0 && waterLevel > 0) {
        waterLevel -= levelStep;
        streamOffset = -2;
    }

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR);

    // The stream hangs from the mouth while the water rises or stands full and
    // lies 4 units lower, under the floor, while it sinks.
    glTranslatef(0, -2, 0);
    glPushMatrix();
    glTranslatef(0, streamOffset, 0);
    glRotatef(90, 1, 0, 0);
    glTranslatef(0.02f, 0.05f, 0.1f);
    gluCylinder(streamQuadric, 0.01, 0.1, 0.2, 20, 20);
    glPopMatrix();
    glTranslatef(0, 2, 0);

    glTranslatef(0, waterLevel, 0);
    glTranslatef(0, -0.05f, 0);
    glPushMatrix();
    glBegin(GL_QUADS);
    emitCorners(surface);
    glEnd();
    glPopMatrix();

    glDisable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_DST_ALPHA);
    glPopMatrix();
}
