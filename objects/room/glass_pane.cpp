#include "objects/room/glass_pane.h"

#include "objects/face.h"

GlassPane glassPane;

namespace {

using enum Side;

// The living-room face starts at x 3.61, the kitchen face at the bay divider.
constexpr Face paneFaces[] = {
    {posZ, 3.61f, 4.98f, 0.8f, 3, -0.25f, -0.25f, posX, posY},
    {negZ, 3.6f, 4.98f, 0.8f, 3, -0.25f, -0.25f, negX, posY},
};

// A quad of zero area at the origin: it covers no pixels but leaves slot 1
// bound and its last texture coordinate current for whatever follows.
constexpr TexturedQuad emptyQuad{{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}}};

} // namespace

void GlassPane::load()
{
    loadBitmapTextures({
        "Tekstury\\witraz.bmp",
        "Tekstury\\3dora.bmp",
    });
}

void GlassPane::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR);
    glBegin(GL_QUADS);
    emitFaces(paneFaces);
    glEnd();
    glDisable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_DST_ALPHA);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[1]);
    glBegin(GL_QUADS);
    emitQuad(emptyQuad);
    glEnd();
    glPopMatrix();
}
