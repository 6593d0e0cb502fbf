/*
 * Loads the carpet's day and night textures and draws it as one textured quad, 4.8 square, centred
 * on x 4.4, z -4.3, just above the floor.
 */
#include "objects/room/carpet.h"

Carpet carpet;

bool Carpet::load()
{
    const bool loaded = loadBitmapTextures({
        "Tekstury\\1dywan.bmp",
        "Tekstury\\3dywan.bmp",
    });
    // Each load selects the day set, even if loading failed.
    textureSet = 0;
    return loaded;
}

void Carpet::draw()
{
    // 0.01 above the parquet, so the two never fight for depth.
    constexpr float level = 0.01f;
    constexpr float half = 2.4f;

    glPushMatrix();
    glTranslatef(4.4f, 0.0f, -4.3f);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glBegin(GL_QUADS);
    // Corners are wound counter-clockwise seen from above, so the face points up.
    glTexCoord2f(1.0f, 0.0f); glVertex3f(half, level, -half);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-half, level, -half);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(-half, level, half);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(half, level, half);
    glEnd();
    glPopMatrix();
}
