#pragma once

#include "platform/bmp.h"
#include "platform/load_failure.h"

#include <GL/gl.h>
#include <cstdio>
#include <initializer_list>
#include <span>

struct jpeg_decompress_struct;

// A decoded JPEG file: rowSpan bytes per row (width x 3: every image is
// decoded to RGB), bottom row first, so texture coordinate t 0 is the bottom
// of the picture. Released with freeJpegImage.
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

    // A missing name shows "Error loading bmp file."; a missing file shows
    // no box; a file the reader cannot use shows the reader's own message.
    // Every file that fails writes one line on standard error
    // (platform/load_failure.h).
    BitmapImage* loadBitmap(const char* name);

    // Loads bmpNames[0..n-1] (every slot is tried, so every fault is shown).
    // Only when all were read: 25 new names in bmpTextures, image i uploaded
    // into slot i, slot n-1 left bound; true. Otherwise nothing is made, the
    // old names stay, and the result is false.
    bool loadBitmapTextures(int n);

    // Names slots 0, 1, ... after the list, in its order, and loads as many
    // as it holds, so that no load counts its files by hand. A list longer
    // than the slots names none and loads nothing (false).
    bool loadBitmapTextures(std::span<const char* const> names);
    bool loadBitmapTextures(std::initializer_list<const char*> names)
    {
        return loadBitmapTextures(std::span<const char* const>(names.begin(), names.size()));
    }

    // A file that cannot be opened or decoded writes one line on standard
    // error, shows "Error loading jpg file." and gives nullptr.
    JpegImage* loadJpeg(const char* name);

    // Fills the record from a decompressor whose source is set. Every fault
    // (corrupt or truncated data, a colour space that cannot become RGB, an
    // absurd size, no memory) goes to the decompressor's error exit; the
    // pixels are owned by the record as soon as they exist, so a caller that
    // returns from the error exit frees them with the record.
    static void decodeJpeg(jpeg_decompress_struct* decompressor, JpegImage* image);

    // As loadBitmapTextures, for jpegNames into jpegTextures, with mipmaps.
    bool loadJpegTextures(int n);

    // As loadBitmapTextures from a list, for jpegNames.
    bool loadJpegTextures(std::span<const char* const> names);
    bool loadJpegTextures(std::initializer_list<const char*> names)
    {
        return loadJpegTextures(std::span<const char* const>(names.begin(), names.size()));
    }
};

// Decodes a JPEG from an open stream (left open) without any message; nullptr
// on any fault, with what was wrong in *why when given.
JpegImage* readJpegStream(std::FILE* file, LoadFailure* why = nullptr);
void freeJpegImage(JpegImage* image);
