#include "platform/bmp.h"

#include "platform/message_box.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t coreHeaderSize = 12;

// No texture comes near this; it keeps width x height x 3 far from overflow.
constexpr long long maxSide = 16384;

std::uint32_t readU32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t readU16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

BitmapImage* fail(const char* text)
{
    messageBox(text, "Error", MB_OK);
    return nullptr;
}

} // namespace

BitmapImage* decodeBitmap(const unsigned char* data, std::size_t size)
{
    std::size_t offset = 0;
    std::size_t pixelOffset = 0; // 0: the pixels follow the palette
    if (size >= fileHeaderSize && data[0] == 'B' && data[1] == 'M') {
        pixelOffset = readU32(data + 10);
        offset = fileHeaderSize;
    }
    if (size < offset + 4)
        return fail("Unknown DIB file format.");
    const std::uint32_t headerSize = readU32(data + offset);
    if ((headerSize != infoHeaderSize && headerSize != coreHeaderSize) || size < offset + headerSize)
        return fail("Unknown DIB file format.");

    const unsigned char* header = data + offset;
    long long width, height;
    int bits;
    std::size_t paletteEntrySize;
    std::uint32_t coloursUsed = 0;
    if (headerSize == infoHeaderSize) {
        width = static_cast<std::int32_t>(readU32(header + 4));
        height = static_cast<std::int32_t>(readU32(header + 8));
        bits = readU16(header + 14);
        if (readU32(header + 16) != 0) // compressed or bit fields
            return fail("Image file conversion error.");
        coloursUsed = readU32(header + 32);
        paletteEntrySize = 4;
    } else {
        width = readU16(header + 4);
        height = readU16(header + 6);
        bits = readU16(header + 10);
        paletteEntrySize = 3;
    }
    // A negative height is a top-down file.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return fail("Image file conversion error.");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return fail("Image file conversion error.");

    // Palette: up to 2^bits entries. A 24-bit file may still carry a table of
    // coloursUsed entries; without a file header to say where the pixels
    // begin, it is skipped. Both are bounded by the file.
    const std::size_t paletteStart = offset + headerSize;
    std::size_t paletteCount = bits == 24 && offset != 0 ? 0 : coloursUsed;
    if (bits <= 8) {
        const std::size_t maxEntries = std::size_t(1) << bits;
        if (paletteCount == 0 || paletteCount > maxEntries)
            paletteCount = maxEntries;
    }
    if ((size - paletteStart) / paletteEntrySize < paletteCount)
        return fail("Image file conversion error.");
    const std::size_t paletteEnd = paletteStart + paletteCount * paletteEntrySize;
    if (pixelOffset < paletteEnd)
        pixelOffset = paletteEnd;

    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (pixelOffset > size || (size - pixelOffset) / rowBytes < static_cast<std::size_t>(height))
        return fail("Image file conversion error.");

    auto* image = static_cast<BitmapImage*>(std::malloc(sizeof(BitmapImage)));
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width * height * 3)));
    if (!image || !pixels) {
        std::free(image);
        std::free(pixels);
        return fail("Out of memory.");
    }
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->pixels = pixels;

    const unsigned char* palette = data + paletteStart;
    const unsigned mask = (1u << (bits == 24 ? 0 : bits)) - 1;
    unsigned char* dst = pixels;
    for (long long row = 0; row < height; ++row) {
        const unsigned char* src = data + pixelOffset + static_cast<std::size_t>(row) * rowBytes;
        for (long long x = 0; x < width; ++x) {
            if (bits == 24) {
                dst[0] = src[x * 3 + 2];
                dst[1] = src[x * 3 + 1];
                dst[2] = src[x * 3 + 0];
            } else {
                // Pixels are packed from the high bits of each byte down.
                const std::size_t bitIndex = static_cast<std::size_t>(x) * bits;
                const unsigned shift = 8 - bits - (bitIndex % 8);
                std::size_t index = (src[bitIndex / 8] >> shift) & mask;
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

BitmapImage* readBitmapFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        char text[1024];
        std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", path);
        return fail(text);
    }
    std::vector<unsigned char> data;
    try {
        unsigned char chunk[65536];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            data.insert(data.end(), chunk, chunk + got);
    } catch (const std::bad_alloc&) {
        // A file too large to hold is refused, not the end of the program.
        std::fclose(file);
        return fail("Out of memory.");
    }
    std::fclose(file);
    return decodeBitmap(data.data(), data.size());
}

void freeBitmapImage(BitmapImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    std::free(image);
}
