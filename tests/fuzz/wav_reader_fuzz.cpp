// Feeds arbitrary bytes, as a WAV file, to the sound channel's reader and
// conversion, in memory and on this thread, as the channel's loader runs them
// on a file: the RIFF/WAVE header is parsed, the chunks walked by their sizes
// and whatever sample format is found converted. An accepted sound is whole
// stereo frames, at least one and no more than the ten-minute cut; a refused
// one leaves nothing behind.
#include "platform/sound.h"
#include "platform/wav.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t longest = static_cast<std::size_t>(soundRate) * 600 * soundChannels;
    std::vector<std::int16_t> samples{1, 2};
    const bool accepted = convertWav(data, size, samples);
    if (accepted && (samples.empty() || samples.size() % soundChannels != 0 || samples.size() > longest))
        std::abort();
    if (!accepted && !samples.empty())
        std::abort();
    return 0;
}
