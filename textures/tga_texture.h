#pragma once

#include "platform/bmp.h"
#include "textures/tga_image.h"

#include <GL/gl.h>

#include <optional>
#include <string>

// A texture object built from a TGA colour file (24 or 32 bits), an 8-bit
// colour-mapped TGA alpha file, or both: an RGB, RGBA or alpha-only texture,
// with or without mipmaps. Created on the heap by its user; load fills it.
class TgaTexture {
public:
    BitmapImage* bitmapImage = nullptr; // only while loadBmpMipmapped builds its texture
    GLenum pixelFormat = GL_RGB;        // GL_RGB, GL_RGBA or GL_ALPHA
    std::optional<std::string> colourFileName;
    std::optional<std::string> alphaFileName;
    int textureWidth = 0;
    int textureHeight = 0;
    GLuint textureName = 0;

    // Reads the colour file and/or the alpha file (at least one given) and
    // builds the texture, mipmapped when asked, leaving it bound. Sets no
    // texture parameters. False, without a message box, when a file cannot be
    // read or is of a kind that is refused, or the mipmaps cannot be built;
    // each such load writes one line naming the file on standard error.
    // A 32-bit colour file carries its own alpha; an alpha file is then not
    // read.
    bool load(const char* colourFile, const char* alphaFile, bool mipmapped);
    void bind();

    GLuint texture();
    int width();
    int height();

    // Builds a mipmapped RGB texture from a BMP file; leaves it bound. A file
    // that cannot be read leaves the texture without an image.
    void loadBmpMipmapped(const char* fileName);
};
