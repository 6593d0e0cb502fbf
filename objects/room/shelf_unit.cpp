#include "objects/room/shelf_unit.h"

#include "objects/face.h"

#include <array>

ShelfUnit shelfUnit;

namespace {

using enum Side;

// Boards are 0.02 thick, the bottom board 0.05. Not drawn: the outer side of
// the end board at x 0, the top board's upper face, the bottom board's
// underside, and the front of the lower section, which doors and drawers close.
constexpr Face carcass[ShelfUnit::carcassFaces] = {
    // back panel of the lower section
    {posZ, 0, 5, 0, 0.8f, -0.48f, -0.48f, posX, posY, 2, 2},
    {negZ, 0, 5, 0, 0.8f, -0.5f, -0.5f, negX, posY, 2, 1},
    // bottom board
    {posY, 0, 5, 0.05f, 0.05f, -0.5f, 0, posX, negZ, 2, 2},
    {posZ, 0, 5, 0, 0.05f, 0, 0, posX, posY, 2, 2},
    // counter board
    {posY, 0, 5, 0.8f, 0.8f, -0.5f, 0, posX, negZ, 2, 2},
    {negY, 0, 5, 0.78f, 0.78f, -0.5f, 0, posX, negZ, 2, 2},
    {posZ, 0, 5, 0.78f, 0.8f, 0, 0, posX, posY, 2, 2},
    // end board at x 5
    {posX, 5, 5, 0, 3, -0.5f, 0, negZ, posY, 1, 2},
    {negX, 4.98f, 4.98f, 0, 3, -0.5f, 0, negZ, posY, 1, 2},
    {posZ, 4.98f, 5, 0, 3, 0, 0, posX, posY, 2, 2},
    {negZ, 4.98f, 5, 0, 3, -0.5f, -0.5f, posX, posY, 2, 2},
    // bay divider
    {posZ, 3.58f, 3.6f, 0.8f, 3, 0, 0, posX, posY, 2, 2},
    {negZ, 3.58f, 3.6f, 0.8f, 3, -0.5f, -0.5f, posX, posY, 2, 2},
    {posX, 3.6f, 3.6f, 0.8f, 3, -0.5f, 0, negZ, posY, 2, 2},
    {negX, 3.58f, 3.58f, 0.8f, 3, -0.5f, 0, negZ, posY, 2, 2},
    // top board of the lattice section
    {posZ, 0, 3.6f, 2.98f, 3, 0, 0, posX, posY, 2, 2},
    {negZ, 0, 3.6f, 2.98f, 3, -0.5f, -0.5f, posX, posY, 2, 2},
    {negY, 0, 3.6f, 2.98f, 2.98f, -0.5f, 0, posX, posZ, 2, 2},
    // end board at x 0
    {posZ, 0, 0.02f, 0, 3, 0, 0, posX, posY, 2, 2},
    {negZ, 0, 0.02f, 0, 3, -0.5f, -0.5f, posX, posY, 2, 2},
    {posX, 0.02f, 0.02f, 0, 3, -0.5f, 0, negY, posZ, 2, 2},
};

struct PointXY {
    float x, y;
};

// A lattice board by the lines of its upper and lower faces, end to end.
struct LatticeBoard {
    PointXY upper[2];
    PointXY lower[2];
};

// Boards 1 to 5 rise toward +x, 6 to 10 toward -x; 3 and 8 run corner to corner.
constexpr LatticeBoard latticeBoards[ShelfUnit::latticeBoards] = {
    {{{0.02f, 2.15f}, {1.19f, 3}}, {{0.02f, 2.13f}, {1.21f, 3}}},
    {{{0.02f, 1.48f}, {2.39f, 3}}, {{0.02f, 1.46f}, {2.41f, 3}}},
    {{{0, 0.8f}, {3.6f, 3}}, {{0.02f, 0.8f}, {3.6f, 2.98f}}},
    {{{1.19f, 0.8f}, {3.6f, 2.15f}}, {{1.21f, 0.8f}, {3.6f, 2.13f}}},
    {{{2.39f, 0.8f}, {3.6f, 1.48f}}, {{2.41f, 0.8f}, {3.6f, 1.46f}}},
    {{{1.21f, 0.8f}, {0.02f, 1.48f}}, {{1.19f, 0.8f}, {0.02f, 1.46f}}},
    {{{2.41f, 0.8f}, {0.02f, 2.15f}}, {{2.39f, 0.8f}, {0.02f, 2.13f}}},
    {{{3.6f, 0.8f}, {0.02f, 3}}, {{3.58f, 0.8f}, {0.02f, 2.98f}}},
    {{{3.6f, 1.48f}, {1.21f, 3}}, {{3.6f, 1.46f}, {1.19f, 3}}},
    {{{3.6f, 2.15f}, {2.41f, 3}}, {{3.6f, 2.13f}, {2.39f, 3}}},
};

constexpr float frontZ = 0;
constexpr float backZ = -0.5f;

using LatticeQuads = std::array<TexturedQuad, 4 * ShelfUnit::latticeBoards>;

// The four faces of every board, in drawing order: the ten front edge strips,
// the ten back edge strips, then the upper and lower face of each board.
// Along a board s runs 0..2 from its end with the smaller x; on the edge
// strips t runs 0..2 from the lower line to the upper one, on the upper and
// lower faces from z 0 to z -0.5.
constexpr LatticeQuads buildLattice()
{
    LatticeQuads quads{};
    constexpr int n = ShelfUnit::latticeBoards;
    for (int b = 0; b < n; ++b) {
        const LatticeBoard& board = latticeBoards[b];
        const bool upperReversed = board.upper[0].x > board.upper[1].x;
        const bool lowerReversed = board.lower[0].x > board.lower[1].x;
        const PointXY u0 = board.upper[upperReversed ? 1 : 0];
        const PointXY u1 = board.upper[upperReversed ? 0 : 1];
        const PointXY l0 = board.lower[lowerReversed ? 1 : 0];
        const PointXY l1 = board.lower[lowerReversed ? 0 : 1];

        // Front strip: along the lower line, then back along the upper one,
        // counter-clockwise seen from +z.
        quads[static_cast<std::size_t>(b)] = {{{0, 0, l0.x, l0.y, frontZ},
                                              {2, 0, l1.x, l1.y, frontZ},
                                              {2, 2, u1.x, u1.y, frontZ},
                                              {0, 2, u0.x, u0.y, frontZ}}};
        // Back strip: the same corners the other way round, seen from -z.
        quads[static_cast<std::size_t>(n + b)] = {{{0, 2, u0.x, u0.y, backZ},
                                                  {2, 2, u1.x, u1.y, backZ},
                                                  {2, 0, l1.x, l1.y, backZ},
                                                  {0, 0, l0.x, l0.y, backZ}}};
        // Upper face, seen from above the board.
        quads[static_cast<std::size_t>(2 * n + 2 * b)] = {{{0, 0, u0.x, u0.y, frontZ},
                                                          {2, 0, u1.x, u1.y, frontZ},
                                                          {2, 2, u1.x, u1.y, backZ},
                                                          {0, 2, u0.x, u0.y, backZ}}};
        // Lower face, seen from below.
        quads[static_cast<std::size_t>(2 * n + 2 * b + 1)] = {{{0, 0, l0.x, l0.y, frontZ},
                                                              {0, 2, l0.x, l0.y, backZ},
                                                              {2, 2, l1.x, l1.y, backZ},
                                                              {2, 0, l1.x, l1.y, frontZ}}};
    }
    return quads;
}

constexpr LatticeQuads latticeQuads = buildLattice();

} // namespace

void ShelfUnit::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
    });
    textureSet = 0;
}

// One texture, one batch of 61 quads; opaque. Leaves slot textureSet bound.
// The stained-glass pane in its bay is an object of its own (GlassPane).
void ShelfUnit::draw()
{
    glPushMatrix();
    drawBatch(bmpTextures[textureSet], {carcass, latticeQuads});
    glPopMatrix();
}
