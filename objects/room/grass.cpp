#include "objects/room/grass.h"

Grass grass;

void Grass::load()
{
    loadBitmapTextures({
        "Tekstury\\1trawa.bmp",
        "Tekstury\\3trawa.bmp",
    });
    textureSet = 0;
}

void Grass::draw(int side)
{
    // 0.1 below the floor so the floors never fight it for depth; the
    // picture repeats 100 times along each side.
    constexpr float level = -0.1f;
    constexpr float repeat = 100.0f;
    const float h = static_cast<float>(side) / 2;

    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, repeat); glVertex3f(h, level, h);
    glTexCoord2f(repeat, repeat); glVertex3f(h, level, -h);
    glTexCoord2f(repeat, 0.0f); glVertex3f(-h, level, -h);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-h, level, h);
    glEnd();
    glPopMatrix();
}
