#include "objects/room/sky_box.h"

#include "objects/face.h"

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

    // Each face looks toward the centre, its picture upright, and binds slot
    // textureSet + slot. The corner a face starts from decides how GL splits
    // it into triangles, so each keeps its own.
    using enum Side;
    struct SkyFace {
        int slot;
        Face face;
        CornerOrder order;
    };
    const SkyFace faces[] = {
        {1, {negZ, x0, x1, y0, y1, z1, z1, negX, posY}, CornerOrder::textureSEnd},   // front
        {2, {posZ, x0, x1, y0, y1, z0, z0, posX, posY}, CornerOrder::textureSEnd},   // back
        {3, {posX, x0, x0, y0, y1, z0, z1, negZ, posY}, CornerOrder::textureFarEnd}, // left
        {4, {negX, x1, x1, y0, y1, z0, z1, posZ, posY}, CornerOrder::textureOrigin}, // right
        {5, {negY, x0, x1, y1, y1, z0, z1, posZ, negX}, CornerOrder::textureOrigin}, // up
        {6, {posY, x0, x1, y0, y0, z0, z1, posZ, posX}, CornerOrder::textureOrigin}, // down
    };

    glPushMatrix();
    for (const SkyFace& f : faces) {
        glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + f.slot]);
        drawFace(f.face, f.order);
    }
    glPopMatrix();
}
