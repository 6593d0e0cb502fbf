#pragma once

#include "platform/load_failure.h"

#include <cstdio>

// A TGA file's pixels as stored: B, G, R (24 bits), B, G, R, A (32 bits) or
// one index byte (8 bits) per pixel, rows in file order (bottom row first for
// the usual bottom-left origin). width x height x (bitsPerPixel / 8) bytes,
// released with std::free.
struct TgaImage {
    unsigned char* pixels;
    int bitsPerPixel;
    int width;
    int height;
};

// Reads an uncompressed true-colour TGA (type 2) or an uncompressed 256-entry
// colour-mapped TGA (type 1, whose index bytes are taken as the values; an
// 8-bit alpha file). Files with an image ID, run-length encoding, grey-scale
// or other colour maps are refused, as are empty images, depths below 8 bits
// and files shorter than their declared pixel data. On false the image holds
// no buffer, and a line naming the file and what is wrong went to standard
// error (platform/load_failure.h); no message box.
bool readTga(TgaImage* image, const char* fileName);

// The same from an open stream positioned at the start of the file, without
// the line: what is wrong goes to *why when given. The stream is left open.
bool readTgaStream(TgaImage* image, std::FILE* file, LoadFailure* why = nullptr);
