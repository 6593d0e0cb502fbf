#include "objects/room/picture.h"

Picture picture;

bool Picture::load()
{
    const bool loaded = loadBitmapTextures({
        "Tekstury\\1obraz.bmp",
        "Tekstury\\3obraz.bmp",
    });
    textureSet = 0;
    return loaded;
}

void Picture::draw()
{
    // 0.01 in front of the wall; 1.5 wide and 1.2 high, turned to face into
    // the room with the picture upright and not mirrored.
    glPushMatrix();
    glTranslatef(0.01f, 1.4f, -3.5f);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(1.5f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(1.5f, 1.2f, 0.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(0.0f, 1.2f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    glPopMatrix();
}
