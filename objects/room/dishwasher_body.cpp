#include "objects/room/dishwasher_body.h"

#include "objects/face.h"

DishwasherBody dishwasherBody;

namespace {

constexpr TexturedQuad casingQuads[] = {
    // 1: top front strip, seen from the room (-x); slot 0
    {{{1, 0, 13.2f, 0.7f, -1.9f}, {1, 1, 13.2f, 0.88f, -1.9f}, {0, 1, 13.2f, 0.88f, -2.8f}, {0, 0, 13.2f, 0.7f, -2.8f}}},
    // 2: bottom front strip (-x); slot 2
    {{{1, 0, 13.2f, 0, -1.9f}, {1, 1, 13.2f, 0.18f, -1.9f}, {0, 1, 13.2f, 0.18f, -2.8f}, {0, 0, 13.2f, 0, -2.8f}}},
    // 3: side wall toward the sink cupboard (-z); slot 1
    {{{1, 0, 13.2f, 0, -2.8f}, {1, 1, 13.2f, 0.88f, -2.8f}, {0, 1, 14, 0.88f, -2.8f}, {0, 0, 14, 0, -2.8f}}},
    // 4: side wall toward the drawer stack (+z); slot 1
    {{{1, 0, 13.2f, 0, -1.9f}, {0, 0, 14, 0, -1.9f}, {0, 1, 14, 0.88f, -1.9f}, {1, 1, 13.2f, 0.88f, -1.9f}}},
};

} // namespace

void DishwasherBody::load()
{
    loadBitmapTextures({
        "Tekstury\\1zmywarka_g.bmp",
        "Tekstury\\1radio_tyl.bmp",
        "Tekstury\\1zmywarka_d.bmp",
        "Tekstury\\3zmywarka_g.bmp",
        "Tekstury\\3radio_tyl.bmp",
        "Tekstury\\3zmywarka_d.bmp",
    });
    textureSet = 0;
}

// Leaves slot textureSet + 1 bound and the texture coordinate (1, 1) current.
void DishwasherBody::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 0]);
    glBegin(GL_QUADS);
    emitQuad(casingQuads[0]);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    glBegin(GL_QUADS);
    emitQuad(casingQuads[1]);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    emitQuads(std::span(casingQuads).subspan(2));
    glEnd();
    glPopMatrix();
}
