// Feeds arbitrary bytes to the BMP reader as a whole file. Its message boxes
// go nowhere; an accepted image must hold width x height RGB triplets.
#include "platform/bmp.h"
#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>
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
    BitmapImage* image = decodeBitmap(data, size);
    if (image) {
        if (image->width <= 0 || image->height <= 0)
            std::abort();
        // Touch the last byte: ASan reports an image smaller than it claims.
        volatile unsigned char last = image->pixels[static_cast<std::size_t>(image->width) * image->height * 3 - 1];
        (void)last;
        freeBitmapImage(image);
    }
    return 0;
}
