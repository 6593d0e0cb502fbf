// Feeds arbitrary bytes, as a WAV file, to the sound channel, which parses the
// RIFF/WAVE header, walks its chunks by their sizes and converts whatever
// sample format it finds: the channel always accepts the sound (the file's
// own or its default chime), and hands on whole stereo frames, at least one
// and no more than its ten-minute cut.
#include "platform/sound.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A device that plays nothing, at no pace of its own hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/varno-wav-fuzz-" + std::to_string(::getpid()) + ".wav";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The previous input's sound is stopped, so the channel is free. The
    // file is read on the channel's loader thread, which the samples wait for.
    if (!soundChannel.play(path.c_str()))
        std::abort();
    constexpr std::size_t longest = static_cast<std::size_t>(soundRate) * 600 * soundChannels;
    std::size_t count = 0;
    const std::int16_t* samples = acceptedSoundSamples(&count);
    std::remove(path.c_str());
    soundChannel.stop();
    if (!samples || count == 0 || count % soundChannels != 0 || count > longest)
        std::abort();
    return 0;
}
