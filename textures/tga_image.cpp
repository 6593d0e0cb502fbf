#include "textures/tga_image.h"

#include "platform/load_failure.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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

bool refuse(LoadFailure* why, LoadProblem problem, std::string detail)
{
    if (why)
        *why = {problem, std::move(detail)};
    return false;
}

// The header of a file that matches neither template, in a few words: its
// image ID or image type, or else the first field that differs from the
// template of its type, the colour map before the origin.
std::string headerText(const unsigned char* header)
{
    if (header[0] != 0)
        return "it has an image ID";
    const int type = header[2];
    if (type == 9 || type == 10 || type == 11)
        return "run-length encoded, image type " + std::to_string(type);
    if (type != 1 && type != 2)
        return "image type " + std::to_string(type) + ", only 1 and 2 are read";
    // Bytes 1 and 3 to 7: whether there is a colour map, and its first entry,
    // length and entry size.
    const unsigned char* const expected = type == 2 ? trueColourHeader : colourMappedHeader;
    const bool mapDiffers = header[1] != expected[1] || std::memcmp(header + 3, expected + 3, 5) != 0;
    if (mapDiffers && type == 2)
        return "a colour map on a true-colour file";
    if (mapDiffers)
        return "a colour map other than 256 entries of 24 bits";
    // Bytes 8 to 11: where the picture's lower left corner goes on a screen.
    return "an origin at x " + std::to_string(header[8] + 256 * header[9]) + ", y "
        + std::to_string(header[10] + 256 * header[11]) + ", only 0, 0 is read";
}

} // namespace

bool readTgaStream(TgaImage* image, std::FILE* file, LoadFailure* why)
{
    image->pixels = nullptr;
    unsigned char header[12];
    const std::size_t headerRead = std::fread(header, 1, sizeof header, file);
    if (headerRead != sizeof header) {
        if (std::ferror(file))
            return refuse(why, LoadProblem::unopenable, std::strerror(errno != 0 ? errno : EIO));
        return headerRead == 0 ? refuse(why, LoadProblem::empty, {})
                               : refuse(why, LoadProblem::unusable, "shorter than its header");
    }
    if (std::memcmp(header, trueColourHeader, sizeof header) != 0
        && std::memcmp(header, colourMappedHeader, sizeof header) != 0)
        return refuse(why, LoadProblem::unusable, headerText(header));

    unsigned char geometry[6];
    if (std::fread(geometry, 1, sizeof geometry, file) != sizeof geometry)
        return refuse(why, LoadProblem::unusable, "shorter than its header");
    image->width = geometry[0] + 256 * geometry[1];
    image->height = geometry[2] + 256 * geometry[3];
    image->bitsPerPixel = geometry[4];
    const int bytesPerPixel = image->bitsPerPixel / 8;
    if (image->width == 0 || image->height == 0)
        return refuse(why, LoadProblem::unusable, pixelSizeText(image->width, image->height));
    if (bytesPerPixel == 0)
        return refuse(why, LoadProblem::unusable, bitDepthText(image->bitsPerPixel));

    if (bytesPerPixel == 1) {
        unsigned char colourMap[colourMapBytes];
        if (std::fread(colourMap, 1, sizeof colourMap, file) != sizeof colourMap)
            return refuse(why, LoadProblem::unusable, "its colour map is cut short");
    }

    // At most 65535 x 65535 x 31 bytes: fits in 64 bits. The size is checked
    // against the file before anything is allocated, so a header that claims
    // gigabytes costs nothing.
    const unsigned long long size = static_cast<unsigned long long>(image->width)
        * static_cast<unsigned long long>(image->height) * static_cast<unsigned long long>(bytesPerPixel);
    const long long left = bytesLeft(file);
    if (left >= 0 && static_cast<unsigned long long>(left) < size)
        return refuse(why, LoadProblem::unusable,
                      "its pixels are cut short: " + std::to_string(left) + " of " + std::to_string(size) + " bytes");

    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (!pixels)
        return refuse(why, LoadProblem::tooLarge, "no memory for " + std::to_string(size) + " bytes of pixels");
    if (std::fread(pixels, 1, static_cast<std::size_t>(size), file) != size) {
        std::free(pixels);
        return refuse(why, LoadProblem::unusable, "its pixels are cut short");
    }
    image->pixels = pixels;
    return true;
}

bool readTga(TgaImage* image, const char* fileName)
{
    image->pixels = nullptr;
    if (!fileName)
        return false;
    const std::string path = nativePath(fileName);
    LoadFailure why;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    bool read = false;
    if (file) {
        read = readTgaStream(image, file, &why);
        std::fclose(file);
    } else {
        why = openFailure(errno);
    }
    if (!read)
        reportLoadFailure(DataKind::tga, path, why);
    return read;
}
