#include "objects/room/sky_box.h"

SkyBox skyBox;

void SkyBox::load()
{
    // Slot 0 repeats the front picture and is never shown: the faces bind
    // textureSet + 1 to + 6.
    loadJpegTextures({
        "Tekstury\\1front.jpg",
        "Tekstury\\1front.jpg",
        "Tekstury\\1back.jpg",
        "Tekstury\\1left.jpg",
        "Tekstury\\1right.jpg",
        "Tekstury\\1up.jpg",
        "Tekstury\\1down.jpg",
        "Tekstury\\3front.jpg",
        "Tekstury\\3back.jpg",
        "Tekstury\\3left.jpg",
        "Tekstury\\3right.jpg",
        "Tekstury\\3up.jpg",
        "Tekstury\\3down.jpg",
    });
    textureSet = 0;
}

void SkyBox::draw(float x, float y, float z, float width, float height, float length)
{
    const float x0 = x - width / 2;
    const float x1 = x0 + width;
    const float y0 = y - height / 2;
    const float y1 = y0 + height;
    const float z0 = z - length / 2;
    const float z1 = z0 + length;

    glPushMatrix();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 1]); // front
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x0, y0, z1);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x0, y1, z1);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x1, y1, z1);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x1, y0, z1);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 2]); // back
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x1, y0, z0);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x1, y1, z0);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x0, y1, z0);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x0, y0, z0);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 3]); // left
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x0, y1, z0);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x0, y1, z1);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x0, y0, z1);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x0, y0, z0);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 4]); // right
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x1, y0, z0);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x1, y0, z1);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x1, y1, z1);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x1, y1, z0);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 5]); // up
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x1, y1, z0);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x1, y1, z1);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x0, y1, z1);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x0, y1, z0);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 6]); // down
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x0, y0, z0);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x0, y0, z1);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x1, y0, z1);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x1, y0, z0);
    glEnd();

    glPopMatrix();
}
