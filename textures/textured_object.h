#pragma once

#include "platform/bmp.h"

#include <GL/gl.h>
#include <cstdio>

struct jpeg_decompress_struct;

// A decoded JPEG file: rowSpan bytes per row (width x the file's components),
// bottom row first.
struct JpegImage {
    int rowSpan;
    int width;
    int height;
    unsigned char* pixels;
};

// The base of every scene object: up to 25 BMP and 25 JPEG file names, and the
// texture names made from them. No constructor: every scene object is a
// zero-initialised global, so all names are 0 until its load runs.
class TexturedObject {
public:
    static constexpr int slotCount = 25;

    const char* bmpNames[slotCount];
    const char* jpegNames[slotCount];
    GLuint bmpTextures[slotCount];
    GLuint jpegTextures[slotCount];

    BitmapImage* loadBitmap(const char* name);
    bool loadBitmapTextures(int n);
    JpegImage* loadJpeg(const char* name);
    bool decodeJpeg(jpeg_decompress_struct* decompressor, JpegImage* image);
    bool loadJpegTextures(int n);
};
