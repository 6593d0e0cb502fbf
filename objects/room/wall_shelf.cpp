#include "objects/room/wall_shelf.h"

#include "objects/face.h"

WallShelf wallShelf1;
WallShelf wallShelf2;

namespace {

// Model frame: x along the wall from 0 to 1.2, y up with the board between 0
// and 0.02, z from the front edge (0) back to the wall (-0.25). The draw
// maps (x, y, z) to (0.25 + z, 2 + y, -1 - x). Nothing faces the wall, and
// the brackets have no face against the wall or the board.
constexpr Face board[] = {
    {Side::posY, 0.0f, 1.2f, 0.02f, 0.02f, -0.25f, 0.0f, Side::posX, Side::negZ}, // upper face
    {Side::negY, 0.0f, 1.2f, 0.0f, 0.0f, -0.25f, 0.0f, Side::posX, Side::negZ},   // underside
    {Side::posZ, 0.0f, 1.2f, 0.0f, 0.02f, 0.0f, 0.0f, Side::posX, Side::posY},    // front edge
    {Side::negX, 0.0f, 0.0f, 0.0f, 0.02f, -0.25f, 0.0f, Side::posZ, Side::posY},  // ends
    {Side::posX, 1.2f, 1.2f, 0.0f, 0.02f, -0.25f, 0.0f, Side::negZ, Side::posY},
};

// Each bracket is a right triangle 0.02 thick: down the wall to y -0.15,
// under the board to its front edge.
struct Bracket {
    float left, right;
};
constexpr Bracket brackets[2] = {{0.25f, 0.27f}, {0.95f, 0.97f}};

// The side triangle in (y, z) with its texture coordinates,
// counter-clockwise seen from +x.
constexpr float bracketSide[3][4] = {
    {-0.15f, -0.25f, 1.0f, 0.0f}, {0.0f, -0.25f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// The slanted face from the wall end (t 0) to the front end (t 1), facing
// down and forward.
void emitSlantedFace(const Bracket& b)
{
    glTexCoord2f(0.0f, 0.0f); glVertex3f(b.left, -0.15f, -0.25f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(b.right, -0.15f, -0.25f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(b.right, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(b.left, 0.0f, 0.0f);
}

void emitSideTriangle(float x, bool towardPlusX)
{
    for (int k = 0; k < 3; ++k) {
        const float* c = bracketSide[towardPlusX ? k : 2 - k];
        glTexCoord2f(c[2], c[3]);
        glVertex3f(x, c[0], c[1]);
    }
}

} // namespace

void WallShelf::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzewo2.bmp",
        "Tekstury\\3drzewo2.bmp",
    });
    textureSet = 0;
}

void WallShelf::draw()
{
    glPushMatrix();
    glTranslatef(0.25f, 2.0f, -1.0f);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);

    glBegin(GL_QUADS);
    emitFaces(board);
    for (const Bracket& b : brackets)
        emitSlantedFace(b);
    glEnd();

    glBegin(GL_TRIANGLES);
    for (const Bracket& b : brackets) {
        emitSideTriangle(b.left, false);
        emitSideTriangle(b.right, true);
    }
    glEnd();

    glPopMatrix();
}
