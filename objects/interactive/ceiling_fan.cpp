#include "objects/interactive/ceiling_fan.h"

#include "objects/interactive/box_faces.h"

CeilingFan ceilingFan;

namespace {

// The hub's sides around the triangle (0.05, 0.03), (0, -0.03), (-0.05, 0.03)
// in (x, z), 0.03 high, facing outwards. Its top is open.
constexpr FaceCorner hubSides[] = {
    {1, 0, 0.05f, 0, 0.03f}, {1, 1, 0.05f, 0.03f, 0.03f}, {0, 1, -0.05f, 0.03f, 0.03f}, {0, 0, -0.05f, 0, 0.03f},
    {1, 0, 0, 0, -0.03f}, {1, 1, 0, 0.03f, -0.03f}, {0, 1, 0.05f, 0.03f, 0.03f}, {0, 0, 0.05f, 0, 0.03f},
    {1, 0, -0.05f, 0, 0.03f}, {1, 1, -0.05f, 0.03f, 0.03f}, {0, 1, 0, 0.03f, -0.03f}, {0, 0, 0, 0, -0.03f},
};

// One blade along -z, seen from below only: 0.08 wide at the hub, 0.2 at
// z -0.6 and 0.1 at its tip z -0.9.
constexpr FaceCorner blade[] = {
    {1, 0, -0.1f, 0.02f, -0.6f}, {1, 1, 0.1f, 0.02f, -0.6f}, {0, 1, 0.04f, 0.02f, 0.03f}, {0, 0, -0.04f, 0.02f, 0.03f},
    {1, 0, -0.05f, 0.02f, -0.9f}, {1, 1, 0.05f, 0.02f, -0.9f}, {0, 1, 0.1f, 0.02f, -0.6f}, {0, 0, -0.1f, 0.02f, -0.6f},
};

// The hub's underside, facing down. Its last corner leaves (1, 1) as the
// current texture coordinate, which the rod takes.
constexpr FaceCorner hubUnderside[] = {
    {1, 0, -0.05f, 0, 0.03f}, {0, 1, 0, 0, -0.03f}, {1, 1, 0.05f, 0, 0.03f},
};

constexpr int quadricSlices = 20;
constexpr int quadricStacks = 20;

} // namespace

void CeilingFan::load()
{
    bmpNames[0] = "Tekstury\\1okap1.bmp";
    bmpNames[1] = "Tekstury\\3okap1.bmp";
    loadBitmapTextures(2);
    textureSet = 0;
    if (!rodQuadric)
        rodQuadric = gluNewQuadric();
}

void CeilingFan::draw()
{
    glPushMatrix();

    glRotatef(-static_cast<float>(angle), 0.0f, 1.0f, 0.0f);
    if (spinning == 1)
        angle = (angle + turnStep) % fullTurn;

    glTranslatef(0.0f, 2.5f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawQuads(hubSides);

    drawQuads(blade);
    glPushMatrix();
    glRotatef(-120.0f, 0.0f, 1.0f, 0.0f);
    drawQuads(blade);
    glPopMatrix();
    glPushMatrix();
    glRotatef(-240.0f, 0.0f, 1.0f, 0.0f);
    drawQuads(blade);
    glPopMatrix();

    glBegin(GL_TRIANGLES);
    emitCorners(hubUnderside, 3);
    glEnd();

    glPushMatrix();
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(rodQuadric, 0.01, 0.01, 0.5, quadricSlices, quadricStacks);
    glPopMatrix();

    glPopMatrix();
}
