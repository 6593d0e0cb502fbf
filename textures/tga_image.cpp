#include "textures/tga_image.h"

#include "platform/paths.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned char trueColourHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char colourMappedHeader[12] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};

// 256 entries of 3 bytes, skipped: an index byte is used as the value itself.
constexpr std::size_t colourMapBytes = 768;

// Bytes left in the stream from its current position, or -1 when the stream
// cannot tell.
long long bytesLeft(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0)
        return -1;
    return static_cast<long long>(end) - here;
}

} // namespace

bool readTgaStream(TgaImage* image, std::FILE* file)
{
    image->pixels = nullptr;
    unsigned char header[12];
    if (std::fread(header, 1, sizeof header, file) != sizeof header)
        return false;
    if (std::memcmp(header, trueColourHeader, sizeof header) != 0
        && std::memcmp(header, colourMappedHeader, sizeof header) != 0)
        return false;

    unsigned char geometry[6];
    if (std::fread(geometry, 1, sizeof geometry, file) != sizeof geometry)
        return false;
    image->width = geometry[0] + 256 * geometry[1];
    image->height = geometry[2] + 256 * geometry[3];
    image->bitsPerPixel = geometry[4];
    const int bytesPerPixel = image->bitsPerPixel / 8;
    if (image->width == 0 || image->height == 0 || bytesPerPixel == 0)
        return false;

    if (bytesPerPixel == 1) {
        unsigned char colourMap[colourMapBytes];
        if (std::fread(colourMap, 1, sizeof colourMap, file) != sizeof colourMap)
            return false;
    }

    // At most 65535 x 65535 x 31 bytes: fits in 64 bits. The size is checked
    // against the file before anything is allocated, so a header that claims
    // gigabytes costs nothing.
    const unsigned long long size = static_cast<unsigned long long>(image->width)
        * static_cast<unsigned long long>(image->height) * static_cast<unsigned long long>(bytesPerPixel);
    const long long left = bytesLeft(file);
    if (left >= 0 && static_cast<unsigned long long>(left) < size)
        return false;

    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (!pixels)
        return false;
    if (std::fread(pixels, 1, static_cast<std::size_t>(size), file) != size) {
        std::free(pixels);
        return false;
    }
    image->pixels = pixels;
    return true;
}

bool readTga(TgaImage* image, const char* fileName)
{
    image->pixels = nullptr;
    if (!fileName)
        return false;
    std::FILE* file = std::fopen(nativePath(fileName).c_str(), "rb");
    if (!file)
        return false;
    const bool read = readTgaStream(image, file);
    std::fclose(file);
    return read;
}
