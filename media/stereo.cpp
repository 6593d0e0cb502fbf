#include "media/stereo.h"

#include "media/television.h"
#include "objects/face.h"
#include "platform/sound.h"

Stereo stereo;

namespace {

// Quads 1..11 bind slot textureSet + k; quad 12, the inner quad, the same
// texture whatever the set.
struct StereoQuad {
    int k;
    TexturedQuad quad;
};

constexpr int innerQuadK = -1;

constexpr StereoQuad quads[] = {
    // Loudspeaker fronts, z = 0.
    {0, {{{1, 0, 0.291f, 0, 0}, {1, 1, 0.291f, 0.4f, 0}, {0, 1, 0, 0.4f, 0}, {0, 0, 0, 0, 0}}}},
    {0, {{{1, 0, 0.938f, 0, 0}, {1, 1, 0.938f, 0.4f, 0}, {0, 1, 0.647f, 0.4f, 0}, {0, 0, 0.647f, 0, 0}}}},
    // Sides, loudspeaker backs and tops.
    {1, {{{1, 0, 0, 0, 0}, {1, 1, 0, 0.4f, 0}, {0, 1, 0, 0.4f, -0.3f}, {0, 0, 0, 0, -0.3f}}}},
    {1, {{{0, 0, 0.938f, 0, -0.3f}, {0, 1, 0.938f, 0.4f, -0.3f}, {1, 1, 0.938f, 0.4f, 0}, {1, 0, 0.938f, 0, 0}}}},
    {1, {{{0, 0, 0, 0, -0.3f}, {0, 1, 0, 0.4f, -0.3f}, {1, 1, 0.291f, 0.4f, -0.3f}, {1, 0, 0.291f, 0, -0.3f}}}},
    {1, {{{0, 0, 0.647f, 0, -0.3f}, {0, 1, 0.647f, 0.4f, -0.3f}, {1, 1, 0.938f, 0.4f, -0.3f}, {1, 0, 0.938f, 0, -0.3f}}}},
    {1, {{{0, 1, 0.291f, 0.4f, 0}, {1, 1, 0.291f, 0.4f, -0.3f}, {1, 0, 0, 0.4f, -0.3f}, {0, 0, 0, 0.4f, 0}}}},
    {1, {{{0, 1, 0.938f, 0.4f, 0}, {1, 1, 0.938f, 0.4f, -0.3f}, {1, 0, 0.647f, 0.4f, -0.3f}, {0, 0, 0.647f, 0.4f, 0}}}},
    // Middle unit: back, front, top.
    {2, {{{0, 0, 0.291f, 0, -0.3f}, {0, 1, 0.291f, 0.4f, -0.3f}, {1, 1, 0.647f, 0.4f, -0.3f}, {1, 0, 0.647f, 0, -0.3f}}}},
    {3, {{{0, 0, 0.647f, 0, 0}, {0, 1, 0.647f, 0.4f, 0}, {1, 1, 0.291f, 0.4f, 0}, {1, 0, 0.291f, 0, 0}}}},
    {4, {{{1, 0, 0.647f, 0.4f, 0}, {1, 1, 0.647f, 0.4f, -0.3f}, {0, 1, 0.291f, 0.4f, -0.3f}, {0, 0, 0.291f, 0.4f, 0}}}},
    // Hidden inside the middle unit, facing up.
    {innerQuadK, {{{1, 0, 0.647f, 0.3f, 0}, {1, 1, 0.647f, 0.3f, -0.3f}, {0, 1, 0.291f, 0.3f, -0.3f}, {0, 0, 0.291f, 0.3f, 0}}}},
};

const char* const trackFiles[Stereo::trackCount] = {
    "Tekstury\\Wieza\\1.wav",
    "Tekstury\\Wieza\\2.wav",
    "Tekstury\\Wieza\\3.wav",
    "Tekstury\\Wieza\\4.wav",
};

} // namespace

void Stereo::load()
{
    loadJpegTextures({
        "Tekstury\\Wieza\\1speakerf.JPG",
        "Tekstury\\Wieza\\1speakers.JPG",
        "Tekstury\\Wieza\\1midback.JPG",
        "Tekstury\\Wieza\\1midfront.JPG",
        "Tekstury\\Wieza\\1midtop.JPG",
        "Tekstury\\Wieza\\1speakers.JPG",
        "Tekstury\\Wieza\\3speakerf.JPG",
        "Tekstury\\Wieza\\3speakers.JPG",
        "Tekstury\\Wieza\\3midback.JPG",
        "Tekstury\\Wieza\\3midfront.JPG",
        "Tekstury\\Wieza\\3midtop.JPG",
        "Tekstury\\Wieza\\3speakers.JPG",
    });
    textureSet = 0;
    track = 0;
}

void Stereo::draw()
{
    // The inner quad's front and back edges lie in the planes of the middle
    // unit's front and back, where now and then a pixel of an edge wins the
    // depth test (a pixel or two in about one view in forty near the
    // stereo). That pixel shows the television's picture (black while no
    // clip plays) while the inner quad's slot holds a texture, and no
    // texture, as every face of a stereo whose pictures did not load, while
    // it holds none.
    const GLuint innerTexture = jpegTextures[innerQuadSlot] != 0 ? television.videoPlayer.videoTexture : 0;
    int boundK = -2;
    for (const StereoQuad& q : quads) {
        if (q.k != boundK) {
            glBindTexture(GL_TEXTURE_2D, q.k == innerQuadK ? innerTexture : jpegTextures[textureSet + q.k]);
            boundK = q.k;
        }
        glBegin(GL_QUADS);
        emitQuad(q.quad);
        glEnd();
    }
}

void Stereo::play()
{
    if (track < 1 || track > trackCount)
        return;
    stop();
    soundChannel.play(trackFiles[track - 1]);
}

void Stereo::stop()
{
    soundChannel.stop();
}
