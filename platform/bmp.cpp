#include "platform/bmp.h"

#include "platform/little_endian.h"
#include "platform/load_failure.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t coreHeaderSize = 12;

// No texture comes near this; it keeps width x height x 3 far from overflow.
constexpr long long maxSide = 16384;

// The reader's box texts.
constexpr const char* unknownFormat = "Unknown DIB file format.";
constexpr const char* conversionError = "Image file conversion error.";
constexpr const char* outOfMemory = "Out of memory.";

std::uint16_t readU16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Why a file was refused: the box the reader shows, and what the line on
// standard error says.
struct Refusal {
    const char* box = nullptr;
    LoadFailure failure;
};

BitmapImage* refuse(Refusal* why, const char* box, LoadProblem problem, std::string detail)
{
    why->box = box;
    why->failure = {problem, std::move(detail)};
    return nullptr;
}

BitmapImage* decode(const unsigned char* data, std::size_t size, Refusal* why)
{
    std::size_t offset = 0;
    std::size_t pixelOffset = 0; // 0: the pixels follow the palette
    if (size == 0)
        return refuse(why, unknownFormat, LoadProblem::empty, {});
    // No header of a file without the file header begins with "BM": its first
    // four bytes are its own size, 40 or 12.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (size < fileHeaderSize)
            return refuse(why, unknownFormat, LoadProblem::unusable, "shorter than its file header");
        pixelOffset = little32(data + 10);
        offset = fileHeaderSize;
    }
    if (size < offset + 4)
        return refuse(why, unknownFormat, LoadProblem::unusable, "shorter than its header");
    const std::uint32_t headerSize = little32(data + offset);
    if (headerSize != infoHeaderSize && headerSize != coreHeaderSize)
        return refuse(why, unknownFormat, LoadProblem::unusable, "a header of " + std::to_string(headerSize) + " bytes");
    if (size < offset + headerSize)
        return refuse(why, unknownFormat, LoadProblem::unusable, "shorter than its header");

    const unsigned char* header = data + offset;
    long long width, height;
    int bits;
    std::size_t paletteEntrySize;
    std::uint32_t coloursUsed = 0;
    if (headerSize == infoHeaderSize) {
        width = static_cast<std::int32_t>(little32(header + 4));
        height = static_cast<std::int32_t>(little32(header + 8));
        bits = readU16(header + 14);
        if (const std::uint32_t compression = little32(header + 16); compression != 0) // compressed or bit fields
            return refuse(why, conversionError, LoadProblem::unusable,
                          "compression " + std::to_string(compression) + ", only uncompressed files are read");
        coloursUsed = little32(header + 32);
        paletteEntrySize = 4;
    } else {
        width = readU16(header + 4);
        height = readU16(header + 6);
        bits = readU16(header + 10);
        paletteEntrySize = 3;
    }
    // A negative height is a top-down file.
    if (height < 0)
        return refuse(why, conversionError, LoadProblem::unusable, "stored top-down");
    if (width <= 0 || height <= 0)
        return refuse(why, conversionError, LoadProblem::unusable, pixelSizeText(width, height));
    if (width > maxSide || height > maxSide)
        return refuse(why, conversionError, LoadProblem::tooLarge, pixelSizeText(width, height));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return refuse(why, conversionError, LoadProblem::unusable, bitDepthText(bits));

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
    const std::size_t paletteEnd = paletteStart + paletteCount * paletteEntrySize;
    // The pixels are read after the whole palette, wherever the file header
    // puts them. Put inside it, they tell that the file holds fewer entries
    // than its header calls for (a core header always calls for 2^bits); a
    // file too short for both is refused for its palette.
    const bool pixelsInPalette = pixelOffset >= paletteStart && pixelOffset < paletteEnd;
    const std::string paletteText = pixelsInPalette
        ? "its palette holds " + std::to_string((pixelOffset - paletteStart) / paletteEntrySize) + " of "
            + std::to_string(paletteCount) + " entries"
        : "its palette is cut short";
    if ((size - paletteStart) / paletteEntrySize < paletteCount)
        return refuse(why, conversionError, LoadProblem::unusable, paletteText);
    if (pixelOffset < paletteEnd)
        pixelOffset = paletteEnd;

    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (pixelOffset > size || (size - pixelOffset) / rowBytes < static_cast<std::size_t>(height))
        return refuse(why, conversionError, LoadProblem::unusable,
                      pixelsInPalette ? paletteText : "its pixels are cut short");

    auto* image = static_cast<BitmapImage*>(std::malloc(sizeof(BitmapImage)));
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width * height * 3)));
    if (!image || !pixels) {
        std::free(image);
        std::free(pixels);
        return refuse(why, outOfMemory, LoadProblem::tooLarge, "no memory for " + pixelSizeText(width, height));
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

} // namespace

BitmapImage* decodeBitmap(const unsigned char* data, std::size_t size)
{
    Refusal why;
    BitmapImage* image = decode(data, size, &why);
    if (!image)
        messageBox(why.box, "Error", MB_OK);
    return image;
}

BitmapImage* readBitmapFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        reportLoadFailure(DataKind::bmp, path, openFailure(errno));
        char text[1024];
        std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", path);
        messageBox(text, "Error", MB_OK);
        return nullptr;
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
        reportLoadFailure(DataKind::bmp, path, {LoadProblem::tooLarge, "no memory to read it"});
        messageBox(outOfMemory, "Error", MB_OK);
        return nullptr;
    }
    // A folder opens but cannot be read; its box is the one its missing
    // bytes give, its line says why.
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    Refusal why;
    BitmapImage* image = decode(data.data(), data.size(), &why);
    if (!image) {
        reportLoadFailure(DataKind::bmp, path, readError != 0 ? openFailure(readError) : why.failure);
        messageBox(why.box, "Error", MB_OK);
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
