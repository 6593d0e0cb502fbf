#include "objects/room/glazed_door.h"

#include "objects/room/glazing.h"

GlazedDoor glazedDoor;

namespace {

using enum Side;

// Side board, post and top board are 0.1 deep (z -0.05..0.05). The door field
// spans x 0.05..1, the post x 1..1.05, the side light x 1.05..1.48.
constexpr Face frameFaces[] = {
    // side board
    {posZ, 0, 0.05f, 0, 2.24f, 0.05f, 0.05f, posX, posY, 2, 2},
    {posX, 0.05f, 0.05f, 0, 2.24f, -0.05f, 0.05f, negZ, posY, 2, 2},
    {negX, 0, 0, 0, 2.27f, -0.05f, 0.05f, negZ, posY, 2, 2},
    // post
    {posZ, 1, 1.05f, 0, 2.24f, 0.05f, 0.05f, posX, posY, 2, 2},
    {posX, 1.05f, 1.05f, 0, 2.24f, -0.05f, 0.05f, negZ, posY, 2, 2},
    {negX, 1, 1, 0, 2.27f, -0.05f, 0.05f, negZ, posY, 2, 2},
    // top board
    {posZ, 0, 1.48f, 2.24f, 2.27f, 0.05f, 0.05f, posX, posY, 2, 2},
    {negY, 0, 1.48f, 2.24f, 2.24f, -0.05f, 0.05f, posX, posZ, 2, 2},
    // side-light sill, projecting to z 0.2
    {posZ, 1.05f, 1.4f, 0.7f, 0.76f, 0.2f, 0.2f, posX, posY, 1, 2},
    {posY, 1.05f, 1.4f, 0.76f, 0.76f, -0.05f, 0.2f, posX, negZ, 1, 2},
    {negY, 1.05f, 1.4f, 0.7f, 0.7f, -0.05f, 0.2f, posX, negZ, 1, 2},
    {negX, 1.05f, 1.05f, 0.7f, 0.76f, -0.05f, 0.2f, negY, negZ, 1, 2},
    // glazing bars: the horizontal one reaches 0.12 past the top board
    {posZ, 0.05f, 1.6f, 1.44f, 1.46f, 0.05f, 0.05f, negY, negX, 1, 2},
    {posZ, 0.54f, 0.56f, 0.76f, 2.24f, 0.05f, 0.05f, negY, negX, 1, 2},
    // door panel
    {posZ, 0.05f, 1, 0, 0.76f, 0.05f, 0.05f, negY, negX, 1, 2},
    {posY, 0.05f, 1, 0.76f, 0.76f, 0.01f, 0.05f, posZ, negX, 1, 2},
};

// Over the door's glass and the side light, 0.04 behind the front faces.
constexpr Face pane{posZ, 0.05f, 1.48f, 0.76f, 2.24f, 0.01f, 0.01f, posX, posY, 2, 2};

} // namespace

void GlazedDoor::load()
{
    loadBitmapTextures(glazing::textureNames);
    textureSet = 0;
}

void GlazedDoor::draw()
{
    glazing::draw(*this, textureSet, frameFaces, pane);
}
