#include "platform/bmp.h"

#include "platform/message_box.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::uint32_t readU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t readU16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

BitmapImage* fail(const char* text)
{
    messageBox(text, "Error", MB_OK);
    return nullptr;
}

} // namespace

BitmapImage* readBitmapFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        char text[1024];
        std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", path);
        return fail(text);
    }
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    std::fclose(file);

    std::size_t offset = 0;
    std::size_t pixelOffset = 0;
    if (data.size() >= 14 && data[0] == 'B' && data[1] == 'M') {
        pixelOffset = readU32(&data[10]);
        offset = 14;
    }
    if (data.size() < offset + 12)
        return fail("Unknown DIB file format.");
    const std::uint32_t headerSize = readU32(&data[offset]);
    long long width, height;
    int bits;
    std::size_t paletteEntrySize;
    std::uint32_t paletteCount = 0;
    if (headerSize == 40) {
        if (data.size() < offset + 40)
            return fail("Unknown DIB file format.");
        width = static_cast<std::int32_t>(readU32(&data[offset + 4]));
        height = static_cast<std::int32_t>(readU32(&data[offset + 8]));
        bits = readU16(&data[offset + 14]);
        if (readU32(&data[offset + 16]) != 0) // compressed
            return fail("Image file conversion error.");
        paletteCount = readU32(&data[offset + 32]);
        paletteEntrySize = 4;
    } else if (headerSize == 12) {
        width = readU16(&data[offset + 4]);
        height = readU16(&data[offset + 6]);
        bits = readU16(&data[offset + 10]);
        paletteEntrySize = 3;
    } else {
        return fail("Unknown DIB file format.");
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("Image file conversion error.");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return fail("Image file conversion error.");

    const std::size_t paletteStart = offset + headerSize;
    std::size_t paletteSize = 0;
    if (bits <= 8) {
        const std::uint32_t maxEntries = 1u << bits;
        if (paletteCount == 0 || paletteCount > maxEntries)
            paletteCount = maxEntries;
        paletteSize = paletteCount * paletteEntrySize;
        if (data.size() < paletteStart + paletteSize)
            return fail("Image file conversion error.");
    }
    if (pixelOffset == 0 || pixelOffset < paletteStart + paletteSize)
        pixelOffset = paletteStart + paletteSize;

    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (pixelOffset > data.size() || (data.size() - pixelOffset) / rowBytes < static_cast<std::size_t>(height))
        return fail("Image file conversion error.");

    auto* image = static_cast<BitmapImage*>(std::malloc(sizeof(BitmapImage)));
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 3));
    if (!image || !pixels) {
        std::free(image);
        std::free(pixels);
        return fail("Out of memory.");
    }
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->pixels = pixels;

    const unsigned char* palette = data.data() + paletteStart;
    for (long long row = 0; row < height; ++row) {
        const unsigned char* src = data.data() + pixelOffset + row * rowBytes;
        unsigned char* dst = pixels + row * width * 3;
        for (long long x = 0; x < width; ++x) {
            if (bits == 24) {
                dst[0] = src[x * 3 + 2];
                dst[1] = src[x * 3 + 1];
                dst[2] = src[x * 3 + 0];
            } else {
                const std::size_t bitIndex = static_cast<std::size_t>(x) * bits;
                const unsigned byte = src[bitIndex / 8];
                const unsigned shift = 8 - bits - (bitIndex % 8);
                std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                if (index >= paletteCount)
                    index = 0;
                const unsigned char* entry = palette + index * paletteEntrySize;
                dst[0] = entry[2];
                dst[1] = entry[1];
                dst[2] = entry[0];
            }
            dst += 3;
        }
    }
    return image;
}

void freeBitmapImage(BitmapImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    std::free(image);
}
