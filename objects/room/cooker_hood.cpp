#include "objects/room/cooker_hood.h"

#include "objects/face.h"

CookerHood cookerHood;

namespace {

constexpr TexturedQuad hoodQuads[] = {
    // 1: sloped front, outward normal along (-2, 1, 0); slot 0
    {{{1, 0, 13.1f, 1.8f, -3.9f}, {1, 1, 13.7f, 3, -4.35f}, {0, 1, 13.7f, 3, -4.65f}, {0, 0, 13.1f, 1.8f, -5.1f}}},
    // 2: sloped side at the +z end, along (0, 3, 8); slot 0
    {{{1, 0, 14, 1.8f, -3.9f}, {1, 1, 14, 3, -4.35f}, {0, 1, 13.7f, 3, -4.35f}, {0, 0, 13.1f, 1.8f, -3.9f}}},
    // 3: sloped side at the -z end, along (0, 3, -8); slot 0
    {{{1, 0, 13.1f, 1.8f, -5.1f}, {1, 1, 13.7f, 3, -4.65f}, {0, 1, 14, 3, -4.65f}, {0, 0, 14, 1.8f, -5.1f}}},
    // 4: underside behind the control panel, seen from below; slot 1
    {{{1, 0, 14, 1.8f, -3.9f}, {1, 1, 13.25f, 1.8f, -3.9f}, {0, 1, 13.25f, 1.8f, -5.1f}, {0, 0, 14, 1.8f, -5.1f}}},
    // 5: control panel strip, the front 0.15 of the underside; slot 2
    {{{1, 0, 13.25f, 1.8f, -3.9f}, {1, 1, 13.1f, 1.8f, -3.9f}, {0, 1, 13.1f, 1.8f, -5.1f}, {0, 0, 13.25f, 1.8f, -5.1f}}},
};

} // namespace

void CookerHood::load()
{
    loadBitmapTextures({
        "Tekstury\\1okap1.bmp",
        "Tekstury\\1okap.bmp",
        "Tekstury\\1sterownik.bmp",
        "Tekstury\\3okap1.bmp",
        "Tekstury\\3okap.bmp",
        "Tekstury\\3sterownik.bmp",
    });
    textureSet = 0;
}

// Leaves slot textureSet + 2 bound and the texture coordinate (0, 0) current.
void CookerHood::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 0]);
    glBegin(GL_QUADS);
    emitQuads(std::span(hoodQuads).first(3));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    emitQuad(hoodQuads[3]);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    glBegin(GL_QUADS);
    emitQuad(hoodQuads[4]);
    glEnd();
    glPopMatrix();
}
