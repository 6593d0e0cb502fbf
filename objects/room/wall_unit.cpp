#include "objects/room/wall_unit.h"

#include "objects/face.h"

WallUnit wallUnit;

namespace {

// Model frame: x from the column's outer side (0) to the desk's far end
// (2.24), y up from the floor, z from the front (0) to the back (-0.6). The
// draw turns it half round into the world: (x, y, z) -> (2.8 - x, y, -0.65 - z).
// All boards are 0.02 thick. Faces 0.02 wide (edges) take any texture
// orientation; the ones below run s along their length.

// The shelf column: a carcass 0.64 wide on a plinth set back 0.05, with
// shelves level with the desk top and above it.
constexpr Face shelfColumn[] = {
    {Side::posZ, 0.0f, 0.64f, 0.0f, 0.1f, -0.05f, -0.05f, Side::negX, Side::posY}, // plinth front
    {Side::negX, 0.0f, 0.0f, 0.0f, 0.1f, -0.6f, -0.05f, Side::negZ, Side::posY},   // plinth sides
    {Side::posX, 0.64f, 0.64f, 0.0f, 0.1f, -0.6f, -0.05f, Side::posZ, Side::posY},
    {Side::negX, 0.0f, 0.0f, 0.1f, 1.95f, -0.6f, 0.0f, Side::negZ, Side::posY},    // side boards, outer
    {Side::posX, 0.64f, 0.64f, 0.1f, 1.95f, -0.6f, 0.0f, Side::negZ, Side::posY},
    {Side::posX, 0.02f, 0.02f, 0.1f, 1.93f, -0.6f, 0.0f, Side::negZ, Side::posY},  // side boards, inner
    {Side::negX, 0.62f, 0.62f, 0.1f, 1.93f, -0.6f, 0.0f, Side::negZ, Side::posY},
    {Side::posZ, 0.0f, 0.02f, 0.1f, 1.95f, 0.0f, 0.0f, Side::posY, Side::posX},    // side boards, front edges
    {Side::posZ, 0.62f, 0.64f, 0.1f, 1.95f, 0.0f, 0.0f, Side::posY, Side::posX},
    {Side::posY, 0.0f, 0.64f, 1.95f, 1.95f, -0.6f, 0.0f, Side::negZ, Side::negX},  // top board
    {Side::negY, 0.02f, 0.62f, 1.93f, 1.93f, -0.6f, 0.0f, Side::negZ, Side::negX},
    {Side::posZ, 0.02f, 0.62f, 1.93f, 1.95f, 0.0f, 0.0f, Side::posX, Side::posY},
    {Side::posY, 0.02f, 0.62f, 0.12f, 0.12f, -0.6f, 0.0f, Side::negZ, Side::negX}, // bottom board
    {Side::posZ, 0.02f, 0.62f, 0.1f, 0.12f, 0.0f, 0.0f, Side::posX, Side::posY},
    {Side::posY, 0.02f, 0.62f, 0.97f, 0.97f, -0.6f, 0.0f, Side::negZ, Side::negX}, // shelves, upper faces
    {Side::posY, 0.02f, 0.62f, 1.27f, 1.27f, -0.6f, 0.0f, Side::negZ, Side::negX},
    {Side::posY, 0.02f, 0.62f, 1.57f, 1.57f, -0.6f, 0.0f, Side::negZ, Side::negX},
    {Side::negY, 0.02f, 0.62f, 0.95f, 0.95f, -0.6f, 0.0f, Side::negZ, Side::negX}, // shelves, undersides
    {Side::negY, 0.02f, 0.62f, 1.25f, 1.25f, -0.6f, 0.0f, Side::negZ, Side::negX},
    {Side::negY, 0.02f, 0.62f, 1.55f, 1.55f, -0.6f, 0.0f, Side::negZ, Side::negX},
    {Side::posZ, 0.02f, 0.62f, 0.95f, 0.97f, 0.0f, 0.0f, Side::posX, Side::posY},  // shelves, front edges
    {Side::posZ, 0.02f, 0.62f, 1.25f, 1.27f, 0.0f, 0.0f, Side::posX, Side::posY},
    {Side::posZ, 0.02f, 0.62f, 1.55f, 1.57f, 0.0f, 0.0f, Side::posX, Side::posY},
    {Side::posZ, 0.0f, 0.64f, 0.1f, 1.95f, -0.6f, -0.6f, Side::negX, Side::posY},  // back panel
};

// The desk top overhangs its side panel by 0.01; the drawer box hangs under
// it against the side panel, set back 0.15.
constexpr Face desk[] = {
    {Side::posY, 0.64f, 2.24f, 0.97f, 0.97f, -0.6f, 0.0f, Side::negX, Side::negZ},   // desk top
    {Side::negY, 0.64f, 2.24f, 0.95f, 0.95f, -0.6f, 0.0f, Side::negX, Side::negZ},
    {Side::posZ, 0.64f, 2.24f, 0.95f, 0.97f, 0.0f, 0.0f, Side::posX, Side::posY},
    {Side::posX, 2.24f, 2.24f, 0.95f, 0.97f, -0.6f, 0.0f, Side::negZ, Side::posY},
    {Side::posX, 2.23f, 2.23f, 0.0f, 0.95f, -0.6f, 0.0f, Side::posY, Side::posZ},    // side panel
    {Side::negX, 2.21f, 2.21f, 0.0f, 0.97f, -0.6f, 0.0f, Side::posY, Side::posZ},
    {Side::posZ, 2.21f, 2.23f, 0.0f, 0.95f, 0.0f, 0.0f, Side::posY, Side::posX},
    {Side::posY, 1.59f, 2.23f, 0.82f, 0.82f, -0.6f, -0.15f, Side::negX, Side::negZ}, // box top board
    {Side::negY, 1.61f, 2.23f, 0.8f, 0.8f, -0.6f, -0.15f, Side::negX, Side::negZ},
    {Side::posY, 1.61f, 2.23f, 0.37f, 0.37f, -0.6f, -0.15f, Side::negX, Side::negZ}, // box bottom board
    {Side::negY, 1.61f, 2.23f, 0.35f, 0.35f, -0.6f, -0.15f, Side::negX, Side::negZ},
    {Side::negX, 1.59f, 1.59f, 0.35f, 0.82f, -0.6f, -0.15f, Side::negZ, Side::posY}, // box side board
    {Side::posX, 1.61f, 1.61f, 0.37f, 0.8f, -0.6f, -0.15f, Side::negZ, Side::posY},
    {Side::posZ, 1.59f, 2.23f, 0.8f, 0.82f, -0.15f, -0.15f, Side::posX, Side::posY}, // box front edges
    {Side::posZ, 1.59f, 2.23f, 0.35f, 0.37f, -0.15f, -0.15f, Side::posX, Side::posY},
    {Side::posZ, 1.59f, 1.61f, 0.37f, 0.8f, -0.15f, -0.15f, Side::posY, Side::posX},
    {Side::posZ, 1.61f, 2.21f, 0.37f, 0.8f, -0.6f, -0.6f, Side::posY, Side::negX},   // box back panel
};

// Three corner shelves beside the column, at the heights of its two upper
// shelves and its top board: in plan (0.64, 0), (0.94, -0.3), (0.94, -0.6),
// (0.64, -0.6), a square against the back panel with a right triangle in
// front of it. The top one has no upper face.
struct Board {
    float bottom, top;
};
constexpr Board cornerBoards[3] = {{1.25f, 1.27f}, {1.55f, 1.57f}, {1.93f, 1.95f}};

constexpr Face cornerShelfQuads[] = {
    {Side::posZ, 0.64f, 0.94f, 0.97f, 1.95f, -0.6f, -0.6f, Side::negX, Side::posY},  // back panel
    {Side::negY, 0.64f, 0.94f, 1.25f, 1.25f, -0.6f, -0.3f, Side::posZ, Side::negX},  // undersides
    {Side::negY, 0.64f, 0.94f, 1.55f, 1.55f, -0.6f, -0.3f, Side::posZ, Side::negX},
    {Side::negY, 0.64f, 0.94f, 1.93f, 1.93f, -0.6f, -0.3f, Side::posZ, Side::negX},
    {Side::posY, 0.64f, 0.94f, 1.27f, 1.27f, -0.6f, -0.3f, Side::posZ, Side::negX},  // upper faces
    {Side::posY, 0.64f, 0.94f, 1.57f, 1.57f, -0.6f, -0.3f, Side::posZ, Side::negX},
    {Side::posX, 0.94f, 0.94f, 1.25f, 1.27f, -0.6f, -0.3f, Side::negZ, Side::posY},  // ends
    {Side::posX, 0.94f, 0.94f, 1.55f, 1.57f, -0.6f, -0.3f, Side::negZ, Side::posY},
    {Side::posX, 0.94f, 0.94f, 1.93f, 1.95f, -0.6f, -0.3f, Side::negZ, Side::posY},
};

// The triangular part of a board, (x, z) with its texture coordinate,
// counter-clockwise seen from below.
constexpr float cornerTriangle[3][4] = {
    {0.64f, 0.0f, 1.0f, 0.0f}, {0.64f, -0.3f, 0.0f, 0.0f}, {0.94f, -0.3f, 0.0f, 1.0f}};

void emitSlantedFront(float bottom, float top)
{
    glTexCoord2f(0.0f, 0.0f); glVertex3f(0.64f, bottom, 0.0f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(0.94f, bottom, -0.3f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(0.94f, top, -0.3f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(0.64f, top, 0.0f);
}

void emitCornerTriangle(float y, bool fromAbove)
{
    for (int k = 0; k < 3; ++k) {
        const float* c = cornerTriangle[fromAbove ? (3 - k) % 3 : k];
        glTexCoord2f(c[2], c[3]);
        glVertex3f(c[0], y, c[1]);
    }
}

} // namespace

void WallUnit::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzewo2.bmp",
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\3drzewo2.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
    });
    textureSet = 0;
}

void WallUnit::draw()
{
    glPushMatrix();
    glTranslatef(2.8f, 0.0f, -0.65f);
    glRotatef(-180.0f, 0.0f, 1.0f, 0.0f);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glBegin(GL_QUADS);
    emitFaces(shelfColumn);
    glEnd();
    glBegin(GL_QUADS);
    emitFaces(desk);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    emitFaces(cornerShelfQuads);
    for (const Board& board : cornerBoards)
        emitSlantedFront(board.bottom, board.top);
    glEnd();
    glBegin(GL_TRIANGLES);
    for (const Board& board : cornerBoards)
        emitCornerTriangle(board.bottom, false);
    emitCornerTriangle(cornerBoards[0].top, true);
    emitCornerTriangle(cornerBoards[1].top, true);
    glEnd();

    glPopMatrix();
}
