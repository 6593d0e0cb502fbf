#include "platform/sound.h"

#include "platform/load_failure.h"
#include "platform/paths.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <mutex>
#include <string>
#include <vector>

SoundChannel soundChannel;

namespace {

// The one playback channel. SDL's own queue feeds the device from its audio
// thread. A file is read and converted on a loader thread of its own, so a
// click that starts a long piece of music returns within the frame; the
// frame thread only starts loads, clears the queue and asks what is left.
struct SoundDevice {
    bool openTried = false;
    SDL_AudioDeviceID device = 0;
    std::vector<std::int16_t> samples; // the sound last accepted; the loader's until joined
    // An SDL thread rather than a std::thread: SDL frees what it keeps per
    // thread (its error text) when its own threads end.
    SDL_Thread* loader = nullptr;
    std::string fileName;               // what the loader reads; set before it starts
    bool named = false;
    std::atomic<bool> loading{false};   // an accepted sound is still being read
    std::mutex queueing;                // orders a load's queueing against stop()
    bool cancelled = false;             // under queueing: stop() came during the load

    ~SoundDevice()
    {
        {
            const std::lock_guard lock(queueing);
            cancelled = true;
        }
        if (loader)
            SDL_WaitThread(loader, nullptr);
    }
};

SoundDevice sound;

constexpr SDL_AudioFormat sampleFormat = AUDIO_S16SYS;
constexpr int bytesPerFrame = soundChannels * static_cast<int>(sizeof(std::int16_t));
// A longer file is cut here: ten minutes is far beyond any sound the program
// names and keeps a hostile length from taking all memory.
constexpr std::size_t maxFrames = static_cast<std::size_t>(soundRate) * 600;
// Sample rates outside these are not sound files anyone made; refusing them
// keeps a damaged header from asking the resampler for gigabytes.
constexpr int lowestRate = 4000;
constexpr int highestRate = 384000;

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

std::uint32_t readLittle32(const std::vector<Uint8>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void writeLittle32(std::vector<Uint8>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<Uint8>(value >> (8 * i));
}

// SDL reads a WAV file from memory of an int length: no sound file is longer.
constexpr std::size_t longestFile = static_cast<std::size_t>(std::numeric_limits<int>::max());

// Reads the whole file into memory; false, with what is wrong in *why, when it
// is missing, unreadable or longer than any sound file.
bool readWholeFile(const std::string& path, std::vector<Uint8>& bytes, LoadFailure* why)
{
    // Opened here rather than by SDL, so that errno says why an open failed.
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        *why = openFailure(errno);
        return false;
    }
    SDL_RWops* file = SDL_RWFromFP(stream, SDL_TRUE);
    if (!file) {
        std::fclose(stream);
        *why = {LoadProblem::unopenable, SDL_GetError()};
        return false;
    }
    const Sint64 size = SDL_RWsize(file);
    bool ok = size >= 0 && static_cast<std::uint64_t>(size) <= longestFile;
    if (!ok)
        *why = size < 0 ? LoadFailure{LoadProblem::unopenable, SDL_GetError()}
                        : LoadFailure{LoadProblem::tooLarge, std::to_string(size) + " bytes"};
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = bytes.empty() || SDL_RWread(file, bytes.data(), bytes.size(), 1) == 1;
        if (!ok)
            *why = {LoadProblem::unopenable, SDL_GetError()};
    }
    SDL_RWclose(file);
    return ok;
}

// Lowers every size in the file's RIFF structure that claims more bytes than
// the file holds to what it holds. SDL allocates a chunk's declared size
// before it reads the chunk, so a file of a few hundred bytes whose data
// chunk claims 4 GB would otherwise ask for 4 GB; a truncated file plays what
// it holds either way.
void holdRiffSizesToFile(std::vector<Uint8>& bytes)
{
    // "RIFF" size "WAVE", then chunks of an id, a size and the data, padded
    // to an even length. SDL also takes a file that lacks the RIFF header and
    // begins with "WAVE": its chunks start right after that.
    constexpr std::size_t chunkHeader = 8;
    auto tagAt = [&](std::size_t at, const char* tag) {
        return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
    };
    std::size_t at = 0;
    if (tagAt(0, "RIFF")) {
        at = 12;
        if (bytes.size() >= at && readLittle32(bytes, 4) > bytes.size() - 8)
            writeLittle32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    } else if (tagAt(0, "WAVE")) {
        at = 4;
    } else {
        return; // SDL refuses it unread
    }
    if (bytes.size() < at)
        return;
    while (bytes.size() - at >= chunkHeader) {
        const std::size_t left = bytes.size() - at - chunkHeader;
        std::uint32_t length = readLittle32(bytes, at + 4);
        if (length > left) {
            length = static_cast<std::uint32_t>(left);
            writeLittle32(bytes, at + 4, length);
        }
        at += chunkHeader + length + (length & 1);
        if (at > bytes.size())
            break;
    }
}

// Converts a WAV file held in memory (which it uses up) to the channel's
// format; false, with what is wrong in *why, when it is of a kind SDL cannot
// convert, or empty. The conversion runs in pieces, so a long piece of music
// needs no more memory than its converted samples.
bool convertWavFile(std::vector<Uint8>& file, std::vector<std::int16_t>& out, LoadFailure* why)
{
    out.clear();
    if (file.empty()) {
        *why = {LoadProblem::empty, {}};
        return false;
    }
    if (file.size() > longestFile) {
        *why = {LoadProblem::tooLarge, std::to_string(file.size()) + " bytes"};
        return false;
    }
    holdRiffSizesToFile(file);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &length)) {
        // SDL's error text is kept per thread: this is the loader's own.
        *why = {LoadProblem::unusable, SDL_GetError()};
        return false;
    }
    std::vector<Uint8>().swap(file);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const bool rateUsable = spec.freq >= lowestRate && spec.freq <= highestRate;
    SDL_AudioStream* stream = frameBytes > 0 && rateUsable
                                  ? SDL_NewAudioStream(spec.format, spec.channels, spec.freq, sampleFormat,
                                                       soundChannels, soundRate)
                                  : nullptr;
    if (!rateUsable)
        *why = {LoadProblem::unusable, "a sample rate of " + std::to_string(spec.freq) + " Hz"};
    else if (frameBytes <= 0)
        *why = {LoadProblem::unusable, "no bytes per sample"};
    else if (!stream)
        *why = {LoadProblem::unusable, SDL_GetError()};
    bool ok = stream != nullptr;
    if (ok) {
        // Whole input frames only, and no more of them than make the longest
        // sound kept.
        Uint32 frames = length / static_cast<Uint32>(frameBytes);
        const double longest = static_cast<double>(maxFrames) * spec.freq / soundRate;
        if (frames > longest)
            frames = static_cast<Uint32>(longest);
        const std::size_t wanted = std::min(
            static_cast<std::size_t>(std::llround(static_cast<double>(frames) * soundRate / spec.freq)), maxFrames);
        std::vector<std::int16_t> piece;
        auto take = [&] {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available <= 0)
                return true;
            piece.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t) + 1);
            const int got = SDL_AudioStreamGet(stream, piece.data(), available);
            if (got < 0)
                return false;
            const std::size_t count = std::min(static_cast<std::size_t>(got / bytesPerFrame) * soundChannels,
                                               wanted * soundChannels - out.size());
            out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count));
            return true;
        };
        constexpr Uint32 pieceFrames = 1 << 16;
        for (Uint32 at = 0; ok && at < frames; at += pieceFrames) {
            const Uint32 count = std::min(pieceFrames, frames - at);
            ok = SDL_AudioStreamPut(stream, data + static_cast<std::size_t>(at) * frameBytes,
                                    static_cast<int>(count) * frameBytes) == 0 &&
                 take();
        }
        // The resampler holds back the last few hundred frames even when
        // flushed: silence after the sound pushes them out, and the result is
        // cut to the sound's own length.
        constexpr int padFrames = 2048;
        const std::vector<Uint8> silence(static_cast<std::size_t>(padFrames) * frameBytes,
                                         spec.format == AUDIO_U8 ? 0x80 : 0);
        ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
             SDL_AudioStreamFlush(stream) == 0 && take();
        if (!ok)
            *why = {LoadProblem::unusable, SDL_GetError()};
        SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(data);
    if (ok && out.empty()) {
        ok = false;
        *why = {LoadProblem::unusable, "no samples in it"};
    }
    if (!ok)
        out.clear();
    return ok;
}

// Reads a WAV file and converts it to the channel's format; false when the
// file is missing, unreadable, of a kind SDL cannot convert, or empty, and
// then a line naming the file and what is wrong went to standard error.
bool readWav(const char* fileName, std::vector<std::int16_t>& out)
{
    const std::string path = nativePath(fileName);
    std::vector<Uint8> file;
    LoadFailure why;
    if (readWholeFile(path, file, &why) && convertWavFile(file, out, &why))
        return true;
    reportLoadFailure(DataKind::wav, path, why);
    return false;
}

// Waits for the loader of the last accepted sound, if any, to end.
void finishLoad()
{
    if (sound.loader) {
        SDL_WaitThread(sound.loader, nullptr);
        sound.loader = nullptr;
    }
}

int load(void*)
{
    std::vector<std::int16_t> samples;
    if (!sound.named || !readWav(sound.fileName.c_str(), samples))
        samples = defaultSound();
    sound.samples = std::move(samples);
    {
        const std::lock_guard lock(sound.queueing);
        if (!sound.cancelled && sound.device != 0) {
            SDL_ClearQueuedAudio(sound.device);
            SDL_QueueAudio(sound.device, sound.samples.data(),
                           static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
        }
    }
    // Only now: the queue holds the sound before the load stops counting.
    sound.loading = false;
    return 0;
}

} // namespace

bool SoundChannel::play(const char* fileName)
{
    openDevice();
    if (playing())
        return false;
    // A load that stop() cancelled may still be reading its file.
    finishLoad();
    sound.cancelled = false;
    sound.loading = true;
    sound.fileName = fileName ? fileName : "";
    sound.named = fileName != nullptr;
    sound.loader = SDL_CreateThread(load, "varno sound", nullptr);
    if (!sound.loader)
        load(nullptr); // no thread to be had: read it here
    return true;
}

void SoundChannel::stop()
{
    const std::lock_guard lock(sound.queueing);
    sound.cancelled = true;
    if (sound.device != 0)
        SDL_ClearQueuedAudio(sound.device);
}

bool SoundChannel::playing() const
{
    if (sound.device == 0)
        return false;
    if (sound.loading) {
        const std::lock_guard lock(sound.queueing);
        if (!sound.cancelled)
            return true;
    }
    return SDL_GetQueuedAudioSize(sound.device) > 0;
}

bool convertWav(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out)
{
    std::vector<Uint8> file(bytes, bytes + size);
    LoadFailure ignored;
    return convertWavFile(file, out, &ignored);
}

const std::int16_t* acceptedSoundSamples(std::size_t* count)
{
    finishLoad();
    *count = sound.samples.size();
    return sound.samples.data();
}
