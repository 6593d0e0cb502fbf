// Feeds arbitrary bytes, as an open file, to the JPEG decoder that fills a
// JpegImage. Any fault must come back as a failed read; an accepted image
// must hold rowSpan x height bytes of RGB rows.
#include "platform/message_box.h"
#include "textures/textured_object.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int ignoreMessage(const char*, const char*, unsigned)
{
    return IDOK;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setMessageBoxHook(ignoreMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0; // a stream over no bytes cannot be opened
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    JpegImage* image = readJpegStream(file);
    std::fclose(file);
    if (image) {
        if (image->width <= 0 || image->height <= 0 || image->rowSpan != image->width * 3)
            std::abort();
        volatile unsigned char last = image->pixels[static_cast<std::size_t>(image->rowSpan) * image->height - 1];
        (void)last;
        freeJpegImage(image);
    }
    return 0;
}
