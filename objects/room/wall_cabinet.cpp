#include "objects/room/wall_cabinet.h"

#include "objects/face.h"

WallCabinet wallCabinet;

namespace {

// No outer top (nobody looks down on it) and no outer back (the wall).
constexpr TexturedQuad cabinetQuads[] = {
    // 1: front frame, top rail (-x)
    {{{1, 0, 13.2f, 2.48f, -5.5f}, {1, 1, 13.2f, 2.5f, -5.5f}, {0, 1, 13.2f, 2.5f, -7}, {0, 0, 13.2f, 2.48f, -7}}},
    // 2: front frame, bottom rail (-x)
    {{{1, 0, 13.2f, 1.8f, -5.5f}, {1, 1, 13.2f, 1.82f, -5.5f}, {0, 1, 13.2f, 1.82f, -7}, {0, 0, 13.2f, 1.8f, -7}}},
    // 3: front frame, stile at the +z end (-x)
    {{{1, 0, 13.2f, 1.82f, -5.5f}, {1, 1, 13.2f, 2.48f, -5.5f}, {0, 1, 13.2f, 2.48f, -5.52f}, {0, 0, 13.2f, 1.82f, -5.52f}}},
    // 4: front frame, stile at the -z end (-x)
    {{{1, 0, 13.2f, 1.82f, -6.98f}, {1, 1, 13.2f, 2.48f, -6.98f}, {0, 1, 13.2f, 2.48f, -7}, {0, 0, 13.2f, 1.82f, -7}}},
    // 5: inner face of the -z side board (+z)
    {{{1, 0, 14, 1.82f, -6.98f}, {1, 1, 14, 2.48f, -6.98f}, {0, 1, 13.2f, 2.48f, -6.98f}, {0, 0, 13.2f, 1.82f, -6.98f}}},
    // 6: outer face of the +z side board (+z)
    {{{1, 0, 14, 1.8f, -5.5f}, {1, 1, 14, 2.5f, -5.5f}, {0, 1, 13.2f, 2.5f, -5.5f}, {0, 0, 13.2f, 1.8f, -5.5f}}},
    // 7: inner face of the +z side board (-z)
    {{{1, 0, 14, 1.82f, -5.52f}, {0, 0, 13.2f, 1.82f, -5.52f}, {0, 1, 13.2f, 2.48f, -5.52f}, {1, 1, 14, 2.48f, -5.52f}}},
    // 8: inner face of the top board (-y)
    {{{1, 0, 14, 2.48f, -5.5f}, {0, 0, 13.2f, 2.48f, -5.5f}, {0, 1, 13.2f, 2.48f, -7}, {1, 1, 14, 2.48f, -7}}},
    // 9: outer face of the bottom board (-y)
    {{{1, 0, 14, 1.8f, -5.5f}, {0, 0, 13.2f, 1.8f, -5.5f}, {0, 1, 13.2f, 1.8f, -7}, {1, 1, 14, 1.8f, -7}}},
    // 10: inner face of the bottom board (+y)
    {{{1, 0, 14, 1.82f, -5.5f}, {1, 1, 14, 1.82f, -7}, {0, 1, 13.2f, 1.82f, -7}, {0, 0, 13.2f, 1.82f, -5.5f}}},
    // 11: inner face of the back board (-x)
    {{{1, 0, 13.98f, 1.82f, -5.5f}, {1, 1, 13.98f, 2.48f, -5.5f}, {0, 1, 13.98f, 2.48f, -7}, {0, 0, 13.98f, 1.82f, -7}}},
    // 12: outer face of the -z side board (-z)
    {{{1, 0, 13.2f, 1.8f, -7}, {1, 1, 13.2f, 2.5f, -7}, {0, 1, 14, 2.5f, -7}, {0, 0, 14, 1.8f, -7}}},
};

} // namespace

void WallCabinet::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzewo2.bmp",
        "Tekstury\\3drzewo2.bmp",
    });
    textureSet = 0;
}

// Draws in whatever frame the caller set (the scene moves or halves two of
// the copies). Leaves slot textureSet bound and the texture coordinate (0, 0).
void WallCabinet::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 0]);
    glBegin(GL_QUADS);
    emitQuads(cabinetQuads);
    glEnd();
    glPopMatrix();
}
