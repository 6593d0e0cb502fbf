#include "objects/interactive/wall_lamp.h"

#include "objects/interactive/box_faces.h"

WallLamp wallLamp1;
WallLamp wallLamp2;
WallLamp wallLamp3;
WallLamp wallLamp4;

namespace {

// The body: a frustum from the rectangle x 0..0.3, z -0.12..0 at y 0 up to
// x 0.05..0.25, z -0.09..-0.03 at y 0.05, every face twice (outside and
// inside) so that it shows from both sides. Its underside is the glow.
constexpr FaceCorner bodyFaces[] = {
    // front, outer and inner
    {1, 0, 0.3f, 0, 0}, {1, 1, 0.25f, 0.05f, -0.03f}, {0, 1, 0.05f, 0.05f, -0.03f}, {0, 0, 0, 0, 0},
    {1, 0, 0.3f, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0.05f, 0.05f, -0.03f}, {1, 1, 0.25f, 0.05f, -0.03f},
    // side x = 0.3
    {1, 0, 0.3f, 0, -0.12f}, {1, 1, 0.25f, 0.05f, -0.09f}, {0, 1, 0.25f, 0.05f, -0.03f}, {0, 0, 0.3f, 0, 0},
    {1, 0, 0.3f, 0, -0.12f}, {0, 0, 0.3f, 0, 0}, {0, 1, 0.25f, 0.05f, -0.03f}, {1, 1, 0.25f, 0.05f, -0.09f},
    // side x = 0
    {1, 0, 0, 0, 0}, {1, 1, 0.05f, 0.05f, -0.03f}, {0, 1, 0.05f, 0.05f, -0.09f}, {0, 0, 0, 0, -0.12f},
    {1, 0, 0, 0, 0}, {0, 0, 0, 0, -0.12f}, {0, 1, 0.05f, 0.05f, -0.09f}, {1, 1, 0.05f, 0.05f, -0.03f},
    // back, against the wall
    {1, 0, 0, 0, -0.12f}, {1, 1, 0.05f, 0.05f, -0.09f}, {0, 1, 0.25f, 0.05f, -0.09f}, {0, 0, 0.3f, 0, -0.12f},
    {1, 0, 0, 0, -0.12f}, {0, 0, 0.3f, 0, -0.12f}, {0, 1, 0.25f, 0.05f, -0.09f}, {1, 1, 0.05f, 0.05f, -0.09f},
    // top
    {1, 0, 0.05f, 0.05f, -0.03f}, {1, 1, 0.25f, 0.05f, -0.03f}, {0, 1, 0.25f, 0.05f, -0.09f}, {0, 0, 0.05f, 0.05f, -0.09f},
    {1, 0, 0.05f, 0.05f, -0.03f}, {0, 0, 0.05f, 0.05f, -0.09f}, {0, 1, 0.25f, 0.05f, -0.09f}, {1, 1, 0.25f, 0.05f, -0.03f},
};

// The glowing underside, facing down: whole, then each half over it. The last
// corner leaves (0, 0) as the current texture coordinate, which the beam and
// the discs take, so they show one colour of the glass texture.
constexpr FaceCorner glowFaces[] = {
    {1, 0, 0.3f, 0, -0.12f}, {1, 1, 0.3f, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, -0.12f},
    {1, 0, 0.15f, 0, -0.12f}, {1, 1, 0.15f, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, -0.12f},
    {1, 0, 0.3f, 0, -0.12f}, {1, 1, 0.3f, 0, 0}, {0, 1, 0.15f, 0, 0}, {0, 0, 0.15f, 0, -0.12f},
};

constexpr int quadricSlices = 20;
constexpr int quadricStacks = 20;

} // namespace

void WallLamp::load()
{
    bmpNames[0] = "Tekstury\\1lampa_ab.bmp";
    bmpNames[1] = "Tekstury\\1Particle.bmp";
    bmpNames[2] = "Tekstury\\1glass.bmp";
    bmpNames[3] = "Tekstury\\4lampa_ab.bmp";
    loadBitmapTextures(4);
    // The switch flag is kept across a window re-creation; the body follows
    // it, so that a lamp switched before the switch still looks switched.
    shadeOffset = switchFlag == 1 ? bodySwitchedSlot : bodyLitSlot;
    if (!beamQuadric)
        beamQuadric = gluNewQuadric();
}

void WallLamp::draw()
{
    glPushMatrix();

    glBindTexture(GL_TEXTURE_2D, bmpTextures[shadeOffset]);
    drawQuads(bodyFaces);

    // The glow blends with whatever function the objects drawn before left.
    glBindTexture(GL_TEXTURE_2D, bmpTextures[glowSlot]);
    glEnable(GL_BLEND);
    drawQuads(glowFaces);

    if (switchFlag == 1)
        beamOffset = -2;
    else if (switchFlag == 0)
        beamOffset = 2;
    glTranslatef(0.0f, static_cast<float>(beamOffset), 0.0f);
    glTranslatef(0.0f, -2.0f, 0.0f);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[beamSlot]);
    glPushMatrix();
    glTranslatef(0.15f, -2.25f, -0.12f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(beamQuadric, 0.0, 1.3, 0.02, quadricSlices, quadricStacks);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.15f, -2.24f, -0.12f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(beamQuadric, 0.0, 1.1, 0.02, quadricSlices, quadricStacks);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.15f, 0.0f, -0.12f);
    glRotatef(80.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(beamQuadric, 0.1, 0.5, 2.5, quadricSlices, quadricStacks);
    glPopMatrix();

    glDisable(GL_BLEND);
    glPopMatrix();
}
