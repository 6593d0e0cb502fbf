#pragma once

#include <GL/gl.h>

// A texture object built from a TGA colour file and an optional TGA alpha file.
class TgaTexture {
public:
    // Reads the colour file (and the alpha file when given) and builds the
    // texture, mipmapped when asked; leaves it bound. False, without a message,
    // when a file cannot be read, is of a kind that is refused, or no texture
    // can be built.
    bool load(const char* colourFile, const char* alphaFile, bool mipmapped);
    void bind();

    GLuint texture = 0;
    int width = 0;
    int height = 0;
};
