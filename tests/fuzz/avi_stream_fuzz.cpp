// Feeds arbitrary bytes, as an AVI file, to the video stream: an opened clip
// reports at least one frame of a sane size, and asking for frames forward,
// backward and outside the clip either fills the picture or refuses.
#include "platform/load_failure.h"
#include "platform/video.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
void ignoreLine(const char*)
{
}
} // namespace

// The lines that name a clip the reader refuses go nowhere.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setLoadFailureHook(ignoreLine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/varno-avi-fuzz-" + std::to_string(::getpid()) + ".avi";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    AviStream* stream = nullptr;
    AviStreamInfo info{};
    const AviOpenResult result = openAviStream(path.c_str(), &stream, &info);
    std::remove(path.c_str()); // the open clip keeps its own handle
    if (result != AviOpenResult::opened) {
        if (stream || info.frameCount != 0)
            std::abort();
        return 0;
    }
    if (!stream || info.frameCount <= 0 || info.frameWidth <= 0 || info.frameHeight <= 0)
        std::abort();
    static std::vector<unsigned char> picture(videoPictureBytes);
    const int last = info.frameCount - 1;
    const int order[] = {0, 1, 2, last, 1, last / 2, -1, info.frameCount, 0};
    for (int n : order)
        readAviFrame(stream, n, picture.data());
    closeAviStream(stream);
    return 0;
}
