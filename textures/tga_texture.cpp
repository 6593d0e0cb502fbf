#include "textures/tga_texture.h"

#include "platform/load_failure.h"
#include "platform/paths.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Owns the pixel buffers of one load, so every way out releases them.
struct Buffers {
    TgaImage colour{};
    TgaImage alpha{};
    unsigned char* merged = nullptr;

    ~Buffers()
    {
        std::free(colour.pixels);
        std::free(alpha.pixels);
        std::free(merged);
    }
};

// The upload data are tightly packed rows of 1, 3 or 4 bytes per pixel, so
// they are read with an unpack alignment of 1; afterwards the context has its
// own alignment back.
// A component count of 1 as internal format would mean luminance, which keeps
// none of an alpha file's values; an alpha-only texture is stored as alpha.
GLint upload(bool mipmapped, int components, int width, int height, GLenum format, const unsigned char* data)
{
    const GLint internalFormat = format == GL_ALPHA ? GL_ALPHA : components;
    GLint saved = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint result = 0;
    if (mipmapped)
        result = gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, data);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, saved);
    return result;
}

std::optional<std::string> copyName(const char* name)
{
    if (!name)
        return std::nullopt;
    return std::string(name);
}

// A file that was read but cannot make the texture asked for: its line, and
// the failed load. (A file that could not be read has had its line from
// readTga.)
bool refuse(const char* fileName, LoadProblem problem, std::string detail)
{
    reportLoadFailure(DataKind::tga, nativePath(fileName), {problem, std::move(detail)});
    return false;
}

std::string mipmapErrorText(GLint error)
{
    const GLubyte* text = gluErrorString(static_cast<GLenum>(error));
    return text ? reinterpret_cast<const char*>(text) : "error " + std::to_string(error);
}

} // namespace

bool TgaTexture::load(const char* colourFile, const char* alphaFile, bool mipmapped)
{
    if (!colourFile && !alphaFile)
        return false;

    Buffers buffers;
    unsigned char* data = nullptr;
    pixelFormat = GL_RGB;
    if (colourFile) {
        if (!readTga(&buffers.colour, colourFile))
            return false;
        if (buffers.colour.bitsPerPixel == 32) {
            pixelFormat = GL_RGBA;
            data = buffers.colour.pixels;
        }
        textureWidth = buffers.colour.width;
        textureHeight = buffers.colour.height;
    } else {
        pixelFormat = GL_ALPHA;
    }

    if (pixelFormat != GL_RGBA) {
        if (alphaFile) {
            if (!readTga(&buffers.alpha, alphaFile))
                return false;
            if (pixelFormat == GL_RGB && buffers.colour.bitsPerPixel != 24)
                return refuse(colourFile, LoadProblem::unusable,
                              bitDepthText(buffers.colour.bitsPerPixel) + ", a colour file with an alpha file has 24");
            if (buffers.alpha.bitsPerPixel != 8)
                return refuse(alphaFile, LoadProblem::unusable, bitDepthText(buffers.alpha.bitsPerPixel) + ", an alpha file has 8");
            if (pixelFormat == GL_RGB
                && (buffers.alpha.width != buffers.colour.width || buffers.alpha.height != buffers.colour.height))
                return refuse(alphaFile, LoadProblem::unusable,
                              pixelSizeText(buffers.alpha.width, buffers.alpha.height) + ", its colour file has "
                                  + std::to_string(buffers.colour.width) + " x "
                                  + std::to_string(buffers.colour.height));
            if (pixelFormat == GL_RGB) {
                pixelFormat = GL_RGBA;
                const std::size_t count = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
                buffers.merged = static_cast<unsigned char*>(std::malloc(count * 4));
                if (!buffers.merged)
                    return refuse(colourFile, LoadProblem::tooLarge, "no memory to join it with its alpha file");
                for (std::size_t i = 0; i < count; ++i) {
                    buffers.merged[4 * i + 0] = buffers.colour.pixels[3 * i + 0];
                    buffers.merged[4 * i + 1] = buffers.colour.pixels[3 * i + 1];
                    buffers.merged[4 * i + 2] = buffers.colour.pixels[3 * i + 2];
                    buffers.merged[4 * i + 3] = buffers.alpha.pixels[i];
                }
                data = buffers.merged;
            } else {
                // The alpha file's own buffer is already the upload data.
                data = buffers.alpha.pixels;
                textureWidth = buffers.alpha.width;
                textureHeight = buffers.alpha.height;
            }
        } else {
            // Without an alpha file only a 24-bit file has the three bytes per
            // pixel that an RGB upload reads; any other depth would be read
            // (and swapped) past the end of its buffer.
            if (buffers.colour.bitsPerPixel != 24)
                return refuse(colourFile, LoadProblem::unusable,
                              bitDepthText(buffers.colour.bitsPerPixel) + ", a colour file has 24 or 32");
            data = buffers.colour.pixels;
        }
    }

    const int components = pixelFormat == GL_RGBA ? 4 : pixelFormat == GL_ALPHA ? 1 : 3;
    if (components >= 3) {
        // The file stores B, G, R; OpenGL wants R, G, B.
        const std::size_t count = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
        for (std::size_t i = 0; i < count; ++i)
            std::swap(data[i * components], data[i * components + 2]);
    }

    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    if (const GLint error = upload(mipmapped, components, textureWidth, textureHeight, pixelFormat, data); error != 0)
        return refuse(colourFile ? colourFile : alphaFile,
                      error == GLU_OUT_OF_MEMORY ? LoadProblem::tooLarge : LoadProblem::unusable,
                      "the mipmaps cannot be built: " + mipmapErrorText(error));

    colourFileName = copyName(colourFile);
    alphaFileName = copyName(alphaFile);
    return true;
}

void TgaTexture::bind()
{
    glBindTexture(GL_TEXTURE_2D, textureName);
}

GLuint TgaTexture::texture()
{
    return textureName;
}

int TgaTexture::width()
{
    return textureWidth;
}

int TgaTexture::height()
{
    return textureHeight;
}

void TgaTexture::loadBmpMipmapped(const char* fileName)
{
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    bitmapImage = fileName ? readBitmapFile(nativePath(fileName).c_str()) : nullptr;
    if (!bitmapImage)
        return;
    textureWidth = bitmapImage->width;
    textureHeight = bitmapImage->height;
    upload(true, 3, textureWidth, textureHeight, GL_RGB, bitmapImage->pixels);
    freeBitmapImage(bitmapImage);
    bitmapImage = nullptr;
}
