#include "objects/room/window_frame.h"

#include "objects/room/glazing.h"

WindowFrame windowFrame;

namespace {

using enum Side;

// The frame proper (posts and rail) is 0.1 deep, z -0.25..-0.15; the sill
// runs the full depth and projects 0.15 into the room.
constexpr Face frameFaces[] = {
    // sill board
    {posZ, 0, 1.2f, 0, 0.06f, 0, 0, posX, posY, 2, 2},
    {posY, 0, 1.2f, 0.06f, 0.06f, -0.25f, 0, posX, negZ, 2, 2},
    {negY, 0, 1.2f, 0, 0, -0.25f, 0, posX, negZ, 2, 2},
    {posX, 1.2f, 1.2f, 0, 0.06f, -0.25f, 0, negY, posZ, 2, 2},
    {negX, 0, 0, 0, 0.06f, -0.25f, 0, negY, posZ, 2, 2},
    // left post
    {posZ, 0.08f, 0.11f, 0.05f, 1.55f, -0.15f, -0.15f, posX, posY, 2, 2},
    {posX, 0.11f, 0.11f, 0.05f, 1.55f, -0.25f, -0.15f, negZ, posY, 2, 2},
    {negX, 0.08f, 0.08f, 0.05f, 1.57f, -0.25f, -0.15f, negZ, posY, 2, 2},
    // right post
    {posZ, 1.09f, 1.12f, 0.05f, 1.55f, -0.15f, -0.15f, negX, posY, 2, 2},
    {negX, 1.09f, 1.09f, 0.05f, 1.55f, -0.25f, -0.15f, negZ, posY, 2, 2},
    {posX, 1.12f, 1.12f, 0.05f, 1.57f, -0.25f, -0.15f, negZ, posY, 2, 2},
    // top rail
    {posZ, 0.08f, 1.12f, 1.54f, 1.57f, -0.15f, -0.15f, negY, negX, 2, 2},
    {negY, 0.1f, 1.1f, 1.54f, 1.54f, -0.25f, -0.15f, negZ, negX, 2, 2},
    // glazing bars: vertical, then horizontal
    {posZ, 0.59f, 0.61f, 0.05f, 1.54f, -0.15f, -0.15f, negY, negX, 2, 2},
    {posZ, 0.1f, 1.1f, 0.74f, 0.76f, -0.15f, -0.15f, negY, negX, 2, 2},
};

// 1.0 x 1.5, the size of a window opening, 0.02 behind the frame's front.
constexpr Face pane{posZ, 0.1f, 1.1f, 0.05f, 1.55f, -0.17f, -0.17f, posX, posY, 2, 2};

} // namespace

void WindowFrame::load()
{
    loadBitmapTextures(glazing::textureNames);
    textureSet = 0;
}

void WindowFrame::draw()
{
    glazing::draw(*this, textureSet, frameFaces, pane);
}
