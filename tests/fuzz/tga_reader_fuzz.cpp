// Feeds arbitrary bytes, as an open file, to the TGA reader. A refused file
// leaves no buffer; an accepted one holds width x height x depth / 8 bytes.
#include "textures/tga_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0; // a stream over no bytes cannot be opened
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    TgaImage image{};
    const bool read = readTgaStream(&image, file);
    std::fclose(file);
    if (!read) {
        if (image.pixels)
            std::abort();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.bitsPerPixel < 8)
        std::abort();
    volatile unsigned char last =
        image.pixels[static_cast<std::size_t>(image.width) * image.height * (image.bitsPerPixel / 8) - 1];
    (void)last;
    std::free(image.pixels);
    return 0;
}
