/*
 * Builds 1 x 1 textures whose red channel encodes a slot and whose green channel encodes its kind,
 * reads that colour back from a pixel, and renders a scene under the fixed state that lets these
 * colours reach the framebuffer unchanged.
 */
#include "tests/support/slot_textures.h"

#include <GL/glu.h>

namespace {

constexpr int kindBmp = 0x40;
constexpr int kindJpeg = 0xC0;

GLuint colourTexture(int red, int green)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char texel[4] = {static_cast<unsigned char>(red), static_cast<unsigned char>(green), 0x20, 0xFF};
    // Alignment is 1 for this upload, then back to GL's default of 4 for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Nearest filtering needs no mipmaps, so the one-level texture is complete, and no blending of
    // texels alters the encoded colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

} // namespace

void assignSlotNames(TexturedObject& object)
{
    for (int i = 0; i < TexturedObject::slotCount; ++i) {
        object.bmpTextures[i] = bmpName(i);
        object.jpegTextures[i] = jpegName(i);
    }
}

void assignSlotColours(TexturedObject& object)
{
    for (int i = 0; i < TexturedObject::slotCount; ++i) {
        object.bmpTextures[i] = colourTexture(8 + 8 * i, kindBmp);
        object.jpegTextures[i] = colourTexture(8 + 8 * i, kindJpeg);
    }
}

int slotAtPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if ((rgba[0] - 8) % 8 != 0 || rgba[2] != 0x20)
        return -1;
    // Slot 2 is drawn with red 8 + 8 × 2 = 24; here (24 − 8) % 8 = 0 and (24 − 8) / 8 = 2, and a
    // green of kindJpeg gives 102.
    const int slot = (rgba[0] - 8) / 8;
    if (rgba[1] == kindBmp)
        return slot;
    if (rgba[1] == kindJpeg)
        return 100 + slot;
    return -1;
}

void renderFrom(const float eye[3], const float centre[3], const std::function<void()>& draw)
{
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 0.05, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], 0.0, 1.0, 0.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    // glFinish makes the frame complete before a caller reads pixels.
    glFinish();
}
