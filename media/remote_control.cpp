/*
 * Draws the remote as a six-faced flat box from a constant table, binding before each face the
 * JPEG texture at textureSet plus the face's k. load names the six pictures and starts with set 0.
 */
#include "media/remote_control.h"

#include "objects/face.h"

RemoteControl remoteControl;

namespace {

struct RemoteQuad {
    int k; // binds JPEG slot textureSet + k
    TexturedQuad quad;
};

// Top (its picture's left edge at z -0.2, bottom edge at x 0.07), the four
// edges, then the bottom.
constexpr RemoteQuad faces[] = {
    {0, {{{1, 0, 0.07f, 0.01f, 0}, {0, 0, 0.07f, 0.01f, -0.2f}, {0, 1, 0, 0.01f, -0.2f}, {1, 1, 0, 0.01f, 0}}}},
    {1, {{{0, 1, 0.07f, 0, 0}, {1, 1, 0.07f, 0.01f, 0}, {1, 0, 0, 0.01f, 0}, {0, 0, 0, 0, 0}}}},
    {1, {{{0, 0, 0, 0, -0.2f}, {1, 0, 0, 0.01f, -0.2f}, {1, 1, 0.07f, 0.01f, -0.2f}, {0, 1, 0.07f, 0, -0.2f}}}},
    {1, {{{0, 1, 0.07f, 0, -0.2f}, {1, 1, 0.07f, 0.01f, -0.2f}, {1, 0, 0.07f, 0.01f, 0}, {0, 0, 0.07f, 0, 0}}}},
    {1, {{{0, 0, 0, 0, 0}, {1, 0, 0, 0.01f, 0}, {1, 1, 0, 0.01f, -0.2f}, {0, 1, 0, 0, -0.2f}}}},
    {2, {{{1, 1, 0, 0, 0}, {0, 1, 0, 0, -0.2f}, {0, 0, 0.07f, 0, -0.2f}, {1, 0, 0.07f, 0, 0}}}},
};

} // namespace

void RemoteControl::load()
{
    loadJpegTextures({
        "Tekstury\\1pilot.jpg",
        "Tekstury\\1pilot2.jpg",
        "Tekstury\\1pilot3.jpg",
        "Tekstury\\3pilot.jpg",
        "Tekstury\\3pilot2.jpg",
        "Tekstury\\3pilot3.jpg",
    });
    textureSet = 0;
}

void RemoteControl::draw()
{
    glPushMatrix();
    // -1 matches no k, so the first face always binds; later faces rebind only when k changes,
    // which for this table's k sequence 0, 1, 1, 1, 1, 2 makes three binds in all.
    int boundK = -1;
    for (const RemoteQuad& f : faces) {
        if (f.k != boundK) {
            // Example: textureSet 3 with k 2 picks slot 5.
            glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + f.k]);
            boundK = f.k;
        }
        glBegin(GL_QUADS);
        emitQuad(f.quad);
        glEnd();
    }
    glPopMatrix();
}
