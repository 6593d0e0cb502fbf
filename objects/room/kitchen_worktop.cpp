#include "objects/room/kitchen_worktop.h"

#include "objects/face.h"

KitchenWorktop kitchenWorktop;

namespace {

// Slabs, plinth and the basin wall toward the room take slot 0, the basin
// bottom slot 1, the three inner basin walls slot 2. Repeats are the largest
// corner coordinates: the front edges carry the wood five times along.
constexpr TexturedQuad worktopQuads[] = {
    // 1: top of the long leg beside the drawers and the dishwasher, seen from above
    {{{2, 0, 13.2f, 0.95f, -1.1f}, {2, 1, 14, 0.95f, -1.1f}, {0, 1, 14, 0.95f, -2.9f}, {0, 0, 13.2f, 0.95f, -2.9f}}},
    // 2: plinth front, seen from the room (-x)
    {{{5, 0, 13.27f, 0, -1.1f}, {5, 1, 13.27f, 0.08f, -1.1f}, {0, 1, 13.27f, 0.08f, -5}, {0, 0, 13.27f, 0, -5}}},
    // 3: plinth top
    {{{2, 0, 13.27f, 0.08f, -1.1f}, {2, 1, 14, 0.08f, -1.1f}, {0, 1, 14, 0.08f, -5}, {0, 0, 13.27f, 0.08f, -5}}},
    // 4: top strip between the basin and the wall
    {{{4, 0, 13.92f, 0.95f, -2.9f}, {4, 1, 14, 0.95f, -2.9f}, {0, 1, 14, 0.95f, -4}, {0, 0, 13.92f, 0.95f, -4}}},
    // 5: top strip in front of the basin
    {{{4, 0, 13.2f, 0.95f, -2.9f}, {4, 1, 13.28f, 0.95f, -2.9f}, {0, 1, 13.28f, 0.95f, -4}, {0, 0, 13.2f, 0.95f, -4}}},
    // 6: top strip between the basin and the cooker gap
    {{{1, 0, 13.28f, 0.95f, -3.92f}, {1, 2, 13.92f, 0.95f, -3.92f}, {0, 2, 13.92f, 0.95f, -4}, {0, 0, 13.28f, 0.95f, -4}}},
    // 7: top of the long leg's corner section
    {{{2, 0, 13.2f, 0.95f, -5}, {2, 1, 14, 0.95f, -5}, {0, 1, 14, 0.95f, -7}, {0, 0, 13.2f, 0.95f, -7}}},
    // 8: underside of the corner section, seen from below
    {{{1, 0, 13.2f, 0.88f, -5}, {0, 0, 13.2f, 0.88f, -7}, {0, 1, 14, 0.88f, -7}, {1, 1, 14, 0.88f, -5}}},
    // 9: top of the short leg
    {{{2, 0, 13.2f, 0.95f, -6.2f}, {2, 1, 13.2f, 0.95f, -7}, {0, 1, 10.5f, 0.95f, -7}, {0, 0, 10.5f, 0.95f, -6.2f}}},
    // 10: underside of the short leg
    {{{1, 0, 13.2f, 0.88f, -6.2f}, {0, 0, 10.5f, 0.88f, -6.2f}, {0, 1, 10.5f, 0.88f, -7}, {1, 1, 13.2f, 0.88f, -7}}},
    // 11: end face of the short leg (-x)
    {{{1, 0, 10.5f, 0.88f, -6.2f}, {0, 0, 10.5f, 0.95f, -6.2f}, {0, 5, 10.5f, 0.95f, -7}, {1, 5, 10.5f, 0.88f, -7}}},
    // 12: front edge of the short leg (+z)
    {{{1, 0, 13.2f, 0.88f, -6.2f}, {0, 0, 13.2f, 0.95f, -6.2f}, {0, 5, 10.5f, 0.95f, -6.2f}, {1, 5, 10.5f, 0.88f, -6.2f}}},
    // 13: front edge of the long leg, corner section (-x)
    {{{1, 0, 13.2f, 0.88f, -5}, {0, 0, 13.2f, 0.95f, -5}, {0, 5, 13.2f, 0.95f, -6.2f}, {1, 5, 13.2f, 0.88f, -6.2f}}},
    // 14: front edge of the long leg over the units (-x)
    {{{1, 0, 13.2f, 0.88f, -1.1f}, {0, 0, 13.2f, 0.95f, -1.1f}, {0, 5, 13.2f, 0.95f, -4}, {1, 5, 13.2f, 0.88f, -4}}},
    // 15: basin wall toward the room, outer side (-x): seen only from inside the sink cupboard
    {{{1, 1, 13.28f, 0.75f, -2.9f}, {0, 1, 13.28f, 0.95f, -2.9f}, {0, 0, 13.28f, 0.95f, -3.92f}, {1, 0, 13.28f, 0.75f, -3.92f}}},
    // 16: basin bottom, slot 1
    {{{1, 1, 13.28f, 0.75f, -2.9f}, {1, 0, 13.92f, 0.75f, -2.9f}, {0, 0, 13.92f, 0.75f, -3.92f}, {0, 1, 13.28f, 0.75f, -3.92f}}},
    // 17: basin wall at z -2.9, seen from inside the basin (-z); slot 2
    {{{1, 1, 13.28f, 0.75f, -2.9f}, {1, 0, 13.28f, 0.95f, -2.9f}, {0, 0, 13.92f, 0.95f, -2.9f}, {0, 1, 13.92f, 0.75f, -2.9f}}},
    // 18: basin wall at z -3.92 (+z)
    {{{1, 1, 13.28f, 0.75f, -3.92f}, {0, 1, 13.92f, 0.75f, -3.92f}, {0, 0, 13.92f, 0.95f, -3.92f}, {1, 0, 13.28f, 0.95f, -3.92f}}},
    // 19: basin wall at the wall side (-x)
    {{{1, 1, 13.92f, 0.75f, -2.9f}, {0, 1, 13.92f, 0.95f, -2.9f}, {0, 0, 13.92f, 0.95f, -3.92f}, {1, 0, 13.92f, 0.75f, -3.92f}}},
};

} // namespace

void KitchenWorktop::load()
{
    loadBitmapTextures({
        "Tekstury\\1blat.bmp",
        "Tekstury\\1zlew.bmp",
        "Tekstury\\1kran.bmp",
        "Tekstury\\3blat.bmp",
        "Tekstury\\3zlew.bmp",
        "Tekstury\\3kran.bmp",
    });
    textureSet = 0;
}

// Leaves slot textureSet + 2 bound and the texture coordinate (1, 0) current.
void KitchenWorktop::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 0]);
    glBegin(GL_QUADS);
    emitQuads(std::span(worktopQuads).first(15));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    emitQuad(worktopQuads[15]);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    glBegin(GL_QUADS);
    emitQuads(std::span(worktopQuads).subspan(16));
    glEnd();
    glPopMatrix();
}
