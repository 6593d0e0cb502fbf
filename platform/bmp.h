// Our own BMP reader, in place of the OpenGL auxiliary library's DIB loader.
// Reads Windows bitmaps with or without the "BM" file header, 40-byte info or
// 12-byte core header, bottom-up, 1/4/8/24 bits per pixel; gives tightly packed
// RGB rows, bottom row first. Top-down, bit-field and compressed files are refused.
#pragma once

#include <cstddef>

struct BitmapImage {
    int width;
    int height;
    unsigned char* pixels; // width x height RGB triplets, bottom row first
};

// Reads the file at the (native) path. On failure writes a line naming the
// path and what is wrong on standard error (platform/load_failure.h), shows
// its own message box (caption "Error": "Failed to open DIB file <path>.\n",
// "Unknown DIB file format.", "Image file conversion error." or "Out of
// memory.") and returns nullptr. The caller releases the result with
// freeBitmapImage.
BitmapImage* readBitmapFile(const char* path);

// The same for a whole file already in memory, with the box but, having no
// path, without the line; every offset and size in the headers is checked
// against size.
BitmapImage* decodeBitmap(const unsigned char* data, std::size_t size);

void freeBitmapImage(BitmapImage* image);
