#include "platform/sound.h"

#include "platform/paths.h"

#include <SDL.h>

#include <climits>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

SoundChannel soundChannel;

namespace {

// The one playback channel. SDL's own queue feeds the device from its audio
// thread, so this thread only queues, clears and asks how much is left.
struct SoundDevice {
    bool openTried = false;
    SDL_AudioDeviceID device = 0;
    std::vector<std::int16_t> samples; // the sound last accepted
};

SoundDevice sound;

constexpr SDL_AudioFormat sampleFormat = AUDIO_S16SYS;
constexpr int bytesPerFrame = soundChannels * static_cast<int>(sizeof(std::int16_t));
// A longer file is cut here: ten minutes is far beyond any sound the program
// names and keeps a hostile length from taking all memory.
constexpr std::size_t maxFrames = static_cast<std::size_t>(soundRate) * 600;

// Brings up the audio subsystem and the device once. Without a usable device
// the channel stays silent and every sound ends at once.
void openDevice()
{
    if (sound.openTried)
        return;
    sound.openTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec want{};
    want.freq = soundRate;
    want.format = sampleFormat;
    want.channels = soundChannels;
    want.samples = 1024;
    // No changes allowed: SDL converts our one format to whatever the
    // hardware takes, so every queued sound has the same layout.
    sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (sound.device != 0)
        SDL_PauseAudioDevice(sound.device, 0);
}

// A short two-tone chime of our own, played when a file cannot be.
std::vector<std::int16_t> defaultSound()
{
    constexpr double seconds = 0.25;
    const auto frames = static_cast<std::size_t>(soundRate * seconds);
    std::vector<std::int16_t> out(frames * soundChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double frequency = t < seconds / 2 ? 880.0 : 660.0;
        const double envelope = std::exp(-t * 10.0) * std::fmin(1.0, t / 0.005);
        const auto value = static_cast<std::int16_t>(std::lround(9000.0 * envelope * std::sin(2 * std::numbers::pi * frequency * t)));
        out[i * 2] = value;
        out[i * 2 + 1] = value;
    }
    return out;
}

// Reads a WAV file and converts it to the channel's format; false when the
// file is missing, unreadable, of a kind SDL cannot convert, or empty.
bool readWav(const char* fileName, std::vector<std::int16_t>& out)
{
    const std::string path = nativePath(fileName);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
        return false;
    bool ok = false;
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    Uint32 usable = frameBytes > 0 ? length - length % static_cast<Uint32>(frameBytes) : 0;
    // Keep the input within the output limit, with room for rounding.
    const double limit = static_cast<double>(maxFrames) * spec.freq / soundRate;
    if (frameBytes > 0 && static_cast<double>(usable) / frameBytes > limit)
        usable = static_cast<Uint32>(limit) * static_cast<Uint32>(frameBytes);
    SDL_AudioCVT cvt{};
    if (usable > 0 && usable < INT_MAX / 64 &&
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, sampleFormat, soundChannels, soundRate) >= 0) {
        // The conversion works in place in a buffer len_mult times the input.
        std::vector<Uint8> work(static_cast<std::size_t>(usable) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        SDL_memcpy(work.data(), data, usable);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(usable);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const int bytes = cvt.needed == 0 ? cvt.len : cvt.len_cvt;
            const std::size_t count = std::min(static_cast<std::size_t>(bytes / bytesPerFrame), maxFrames) * soundChannels;
            out.assign(reinterpret_cast<const std::int16_t*>(work.data()),
                       reinterpret_cast<const std::int16_t*>(work.data()) + count);
            ok = !out.empty();
        }
    }
    SDL_FreeWAV(data);
    return ok;
}

} // namespace

bool SoundChannel::play(const char* fileName)
{
    openDevice();
    if (playing())
        return false;
    if (!fileName || !readWav(fileName, sound.samples))
        sound.samples = defaultSound();
    if (sound.device != 0) {
        SDL_ClearQueuedAudio(sound.device);
        SDL_QueueAudio(sound.device, sound.samples.data(),
                       static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
    }
    return true;
}

void SoundChannel::stop()
{
    if (sound.device != 0)
        SDL_ClearQueuedAudio(sound.device);
}

bool SoundChannel::playing() const
{
    return sound.device != 0 && SDL_GetQueuedAudioSize(sound.device) > 0;
}

const std::int16_t* acceptedSoundSamples(std::size_t* count)
{
    *count = sound.samples.size();
    return sound.samples.data();
}
