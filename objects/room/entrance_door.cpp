#include "objects/room/entrance_door.h"

#include "objects/face.h"

#include <array>
#include <cstddef>

EntranceDoor entranceDoor;

namespace {

// One quad of the frame or handle, its corners in drawing order. Most run
// their texture (2,0) (2,2) (0,2) (0,0); the turned ones start along the
// other edge and run (2,0) (0,0) (0,2) (2,2), so the grain keeps along the piece.
struct DoorQuad {
    float corner[4][3];
    bool turned;
};

constexpr float plainTexture[4][2] = {{2.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 2.0f}, {0.0f, 0.0f}};
constexpr float turnedTexture[4][2] = {{2.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 2.0f}, {2.0f, 2.0f}};

// The frame stands 0.05 proud of the leaf, the handle 0.1; the handle's faces
// toward the leaf are not drawn.
constexpr DoorQuad frameAndHandle[] = {
    // left jamb: front, inner side, outer side
    {{{0.05f, 0.0f, 0.05f}, {0.05f, 2.2f, 0.05f}, {0.0f, 2.2f, 0.05f}, {0.0f, 0.0f, 0.05f}}, false},
    {{{0.05f, 0.0f, 0.0f}, {0.05f, 2.2f, 0.0f}, {0.05f, 2.2f, 0.05f}, {0.05f, 0.0f, 0.05f}}, false},
    {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.05f}, {0.0f, 2.2f, 0.05f}, {0.0f, 2.2f, 0.0f}}, true},
    // right jamb: outer side, inner side, front
    {{{1.0f, 0.0f, 0.0f}, {1.0f, 2.2f, 0.0f}, {1.0f, 2.2f, 0.05f}, {1.0f, 0.0f, 0.05f}}, false},
    {{{0.95f, 0.0f, 0.0f}, {0.95f, 0.0f, 0.05f}, {0.95f, 2.2f, 0.05f}, {0.95f, 2.2f, 0.0f}}, true},
    {{{1.0f, 0.0f, 0.05f}, {1.0f, 2.2f, 0.05f}, {0.95f, 2.2f, 0.05f}, {0.95f, 0.0f, 0.05f}}, false},
    // head: front, underside
    {{{0.95f, 2.15f, 0.05f}, {0.95f, 2.2f, 0.05f}, {0.05f, 2.2f, 0.05f}, {0.05f, 2.15f, 0.05f}}, false},
    {{{0.95f, 2.15f, 0.0f}, {0.95f, 2.15f, 0.05f}, {0.05f, 2.15f, 0.05f}, {0.05f, 2.15f, 0.0f}}, false},
    // handle: arm top, grip top
    {{{0.2f, 1.15f, 0.05f}, {0.15f, 1.15f, 0.0f}, {0.1f, 1.15f, 0.0f}, {0.2f, 1.15f, 0.1f}}, false},
    {{{0.3f, 1.15f, 0.1f}, {0.3f, 1.15f, 0.05f}, {0.2f, 1.15f, 0.05f}, {0.2f, 1.15f, 0.1f}}, false},
    // handle: arm underside, grip underside, arm outer face, grip front, grip end
    {{{0.2f, 1.1f, 0.05f}, {0.2f, 1.1f, 0.1f}, {0.1f, 1.1f, 0.0f}, {0.15f, 1.1f, 0.0f}}, true},
    {{{0.3f, 1.1f, 0.1f}, {0.2f, 1.1f, 0.1f}, {0.2f, 1.1f, 0.05f}, {0.3f, 1.1f, 0.05f}}, true},
    {{{0.2f, 1.1f, 0.1f}, {0.2f, 1.15f, 0.1f}, {0.1f, 1.15f, 0.0f}, {0.1f, 1.1f, 0.0f}}, true},
    {{{0.3f, 1.1f, 0.1f}, {0.3f, 1.15f, 0.1f}, {0.2f, 1.15f, 0.1f}, {0.2f, 1.1f, 0.1f}}, true},
    {{{0.3f, 1.1f, 0.05f}, {0.3f, 1.15f, 0.05f}, {0.3f, 1.15f, 0.1f}, {0.3f, 1.1f, 0.1f}}, true},
};

using DoorQuads = std::array<TexturedQuad, std::size(frameAndHandle)>;

// The frame and handle with their texture coordinates, in table order.
constexpr DoorQuads buildFrameAndHandle()
{
    DoorQuads quads{};
    for (std::size_t q = 0; q < quads.size(); ++q) {
        const DoorQuad& door = frameAndHandle[q];
        const float(&texture)[4][2] = door.turned ? turnedTexture : plainTexture;
        for (int i = 0; i < 4; ++i)
            quads[q].corners[i] = {texture[i][0], texture[i][1], door.corner[i][0], door.corner[i][1], door.corner[i][2]};
    }
    return quads;
}

constexpr DoorQuads frameAndHandleQuads = buildFrameAndHandle();

// The leaf between the jambs, under the head, its picture once across.
constexpr TexturedQuad leaf[] = {
    {{{1, 0, 0.95f, 0, 0}, {1, 1, 0.95f, 2.15f, 0}, {0, 1, 0.05f, 2.15f, 0}, {0, 0, 0.05f, 0, 0}}}};

} // namespace

void EntranceDoor::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\1drzwi.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
        "Tekstury\\3drzwi.bmp",
    });
    textureSet = 0;
}

void EntranceDoor::draw()
{
    drawFrameAndPane(bmpTextures[textureSet], {{}, frameAndHandleQuads}, bmpTextures[textureSet + 1], {{}, leaf},
                     Pane::opaque);
}
