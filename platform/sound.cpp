#include "platform/sound.h"

#include "platform/little_endian.h"
#include "platform/load_failure.h"
#include "platform/paths.h"
#include "platform/plain_file.h"
#include "platform/sound_test_hooks.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

SoundChannel soundChannel;

namespace {

// A sound the channel plays: its samples in the channel's format, and how
// many of them the device has been handed.
struct Sound {
    std::vector<std::int16_t> samples;
    std::size_t played = 0;
};

// An accepted play: what the loader is to read. Ids count from 1.
struct Play {
    std::uint64_t id = 0;
    std::string fileName;
    bool named = false;
};

// The one playback channel. The device takes its samples from the sound the
// channel holds, through a callback on SDL's audio thread, so a sound is held
// once: in `current`, from the end of its load until a stop or the next play.
// Files are read and converted on one loader thread, in pieces; a stop or a
// new play only changes what is wanted and returns, and a load no longer
// wanted stops at its next piece. The frame thread never waits for the
// loader, and never frees a sound's samples either: it hands them to the
// loader to free.
struct SoundDevice {
    bool openTried = false;
    SDL_AudioDeviceID device = 0;

    std::mutex lock;                    // guards what follows, up to `loader`
    std::condition_variable work;       // the loader waits on it for something to do
    std::condition_variable idle;       // waitForSoundLoads waits on it
    std::uint64_t lastId = 0;           // the id of the last accepted play
    // The play the channel wants, 0 after a stop; read by the loader between
    // pieces without the lock.
    std::atomic<std::uint64_t> wanted{0};
    std::optional<Play> pending;        // accepted, its load not begun; only the last counts
    std::unique_ptr<Sound> current;     // the wanted play's sound, once loaded
    std::vector<std::unique_ptr<Sound>> letGo; // for the loader to free
    bool loaderBusy = false;
    bool quit = false;
    // An SDL thread rather than a std::thread: SDL frees what it keeps per
    // thread (its error text) when its own threads end.
    SDL_Thread* loader = nullptr;

    std::atomic<void (*)(const char*, SoundPiece)> pieceHook{nullptr};
    std::atomic<void (*)(const std::int16_t*, std::size_t)> outputHook{nullptr};

    ~SoundDevice();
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
// A load's pieces: a read of at most a megabyte, or the conversion of at most
// 65536 of the file's frames. Either takes a few milliseconds on a loaded
// machine, which bounds how long a load no longer wanted goes on.
constexpr std::size_t pieceBytes = std::size_t{1} << 20;
constexpr Uint32 pieceFrames = Uint32{1} << 16;

// Hands the device the next samples of the sound held, and silence after
// them (and when nothing is held).
void feedDevice(void*, Uint8* stream, int length)
{
    const auto bytes = static_cast<std::size_t>(length);
    std::size_t given = 0;
    {
        const std::lock_guard hold(sound.lock);
        if (Sound* s = sound.current.get()) {
            const std::size_t count = std::min(bytes / sizeof(std::int16_t), s->samples.size() - s->played);
            std::memcpy(stream, s->samples.data() + s->played, count * sizeof(std::int16_t));
            s->played += count;
            given = count * sizeof(std::int16_t);
        }
    }
    std::memset(stream + given, 0, bytes - given);
    if (auto hook = sound.outputHook.load())
        hook(reinterpret_cast<const std::int16_t*>(stream), bytes / sizeof(std::int16_t));
}

// Says once, on standard error, why nothing will be heard: with no sound at
// all the stereo and the television are silent, and a user who hears nothing
// should not have to guess why.
void sayNoSound()
{
    const char* reason = SDL_GetError();
    const std::string line = std::string("varno: no sound: ") + (*reason ? reason : "no reason given") + "\n";
    std::fputs(line.c_str(), stderr); // in one piece, as the loader's lines are
}

// Brings up the audio subsystem and the device once. Without a usable device
// the channel stays silent and every sound ends at once.
void openDevice()
{
    if (sound.openTried)
        return;
    sound.openTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoSound();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = soundRate;
    want.format = sampleFormat;
    want.channels = soundChannels;
    want.samples = 1024;
    want.callback = feedDevice;
    // No changes allowed: SDL converts our one format to whatever the
    // hardware takes, so every sound has the same layout.
    sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (sound.device == 0) {
        sayNoSound();
        return;
    }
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

// Whether the play a load serves is still wanted. The empty one (id 0) is
// for conversions outside the channel, which nothing stops.
struct Wanted {
    std::uint64_t id = 0;
    bool stillWanted() const { return id == 0 || sound.wanted.load() == id; }
};

// SDL reads a WAV file's sizes as 32-bit numbers; no sound file is longer.
constexpr std::uint64_t longestFile = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

// The bytes of a WAV file as SDL reads them, from memory or from an open
// file: a read goes in pieces, and stops before the next piece once the play
// is no longer wanted. Sizes in the RIFF structure that claim more bytes than
// the file holds are read as what it holds, and a data chunk longer than the
// sound kept as what is kept (see holdRiffSizes).
struct WavBytes {
    const Uint8* memory = nullptr;
    std::FILE* file = nullptr;
    // Where the file ends as SDL reads it: its size, or the end of a data
    // chunk held to the sound kept.
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    struct Patch {
        std::uint64_t at;
        Uint8 bytes[4];
    };
    // The RIFF size and at most one chunk's: the walk ends at the data chunk,
    // or before it at the first chunk that reaches the file's end.
    Patch patches[2]{};
    int patchCount = 0;
    Wanted wanted;
    const char* name = nullptr; // for the piece hook; nullptr: not a file the channel plays
    bool cancelled = false;     // a read stopped because the play was no longer wanted
    int readError = 0;          // errno of a read that failed

    void pieceDone(SoundPiece piece) const
    {
        if (!name)
            return;
        if (auto hook = sound.pieceHook.load())
            hook(name, piece);
    }

    // Reads up to count bytes at an offset as the file has them: one piece.
    std::size_t readRaw(std::uint64_t at, Uint8* to, std::size_t count)
    {
        const std::size_t got = readFile(at, to, count);
        pieceDone({SoundPiece::Kind::read, got});
        return got;
    }

    std::size_t readFile(std::uint64_t at, Uint8* to, std::size_t count)
    {
        if (at >= size)
            return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - at));
        if (memory) {
            std::memcpy(to, memory + at, count);
            return count;
        }
        if (fseeko(file, static_cast<off_t>(at), SEEK_SET) != 0) {
            readError = errno;
            return 0;
        }
        const std::size_t got = std::fread(to, 1, count, file);
        if (got < count)
            readError = std::ferror(file) ? errno : EIO; // shorter than its size said: changed under us
        return got;
    }

    void patch(std::uint64_t at, Uint8* to, std::size_t count) const
    {
        for (int p = 0; p < patchCount; ++p)
            for (std::uint64_t i = 0; i < 4; ++i) {
                const std::uint64_t byte = patches[p].at + i;
                if (byte >= at && byte < at + count)
                    to[byte - at] = patches[p].bytes[i];
            }
    }

    std::size_t read(Uint8* to, std::size_t count)
    {
        std::size_t done = 0;
        while (done < count && position < size) {
            if (!wanted.stillWanted()) {
                cancelled = true;
                break;
            }
            const std::size_t piece = std::min(pieceBytes, count - done);
            const std::size_t got = readRaw(position, to + done, piece);
            patch(position, to + done, got);
            position += got;
            done += got;
            if (got < piece)
                break;
        }
        return done;
    }
};

WavBytes& bytesOf(SDL_RWops* context)
{
    return *static_cast<WavBytes*>(context->hidden.unknown.data1);
}

Sint64 SDLCALL wavSize(SDL_RWops* context)
{
    return static_cast<Sint64>(bytesOf(context).size);
}

Sint64 SDLCALL wavSeek(SDL_RWops* context, Sint64 offset, int whence)
{
    WavBytes& bytes = bytesOf(context);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = static_cast<Sint64>(bytes.position);
    else if (whence == RW_SEEK_END)
        base = static_cast<Sint64>(bytes.size);
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("no such seek");
    // Past either end the position stops at it, as in SDL's own memory reader.
    const Sint64 to = offset < 0 ? (base + offset < 0 ? 0 : base + offset)
                                 : (offset > static_cast<Sint64>(bytes.size) - base ? static_cast<Sint64>(bytes.size)
                                                                                      : base + offset);
    bytes.position = static_cast<std::uint64_t>(to);
    return to;
}

size_t SDLCALL wavRead(SDL_RWops* context, void* to, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    const size_t most = std::numeric_limits<size_t>::max() / size;
    return bytesOf(context).read(static_cast<Uint8*>(to), std::min(count, most) * size) / size;
}

size_t SDLCALL wavWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("a sound file is only read");
    return 0;
}

int SDLCALL wavClose(SDL_RWops*)
{
    return 0;
}

void addPatch(WavBytes& bytes, std::uint64_t at, std::uint64_t value)
{
    WavBytes::Patch& p = bytes.patches[bytes.patchCount++];
    p.at = at;
    for (int i = 0; i < 4; ++i)
        p.bytes[i] = static_cast<Uint8>(value >> (8 * i));
}

// The frames of a file at `rate` that make the longest sound kept.
std::uint64_t keptFrames(std::uint64_t rate)
{
    return std::uint64_t{maxFrames} * rate / soundRate;
}

bool rateUsable(std::uint64_t rate)
{
    return rate >= lowestRate && rate <= highestRate;
}

// How a file's data chunk holds its sound, as SDL's reader takes it, told by
// its fmt chunk: every `blockBytes` bytes hold `blockFrames` frames, one frame
// a block in PCM, floats, A-law and mu-law, hundreds in an ADPCM block.
// Unknown (zero) for a kind that SDL refuses before it reads any data.
struct DataLayout {
    std::uint64_t rate = 0;
    std::uint64_t blockBytes = 0;
    std::uint64_t blockFrames = 0;

    bool known() const { return blockBytes > 0 && blockFrames > 0; }
    // The frames in the whole blocks of `bytes`: SDL drops a block cut short.
    std::uint64_t framesIn(std::uint64_t bytes) const { return bytes / blockBytes * blockFrames; }
    // The bytes of the whole blocks that hold `frames`.
    std::uint64_t bytesFor(std::uint64_t frames) const
    {
        return (frames + blockFrames - 1) / blockFrames * blockBytes;
    }
};

// The layout a fmt chunk of `length` bytes gives (its first 40 bytes, zero
// beyond its length). Where SDL's reader might take a block for fewer frames
// than this says, it is taken for fewer, so that what is kept is never held
// to less than the sound kept.
DataLayout layoutOf(const Uint8 (&fmt)[40], std::uint64_t length)
{
    auto field16 = [&fmt](int at) -> std::uint64_t { return little32(fmt + at) & 0xFFFFu; };
    DataLayout layout;
    if (length < 16)
        return layout; // it names no sample size, which SDL needs
    std::uint64_t kind = field16(0);
    if (kind == 0xFFFE) {
        // The extensible header: the kind is the first field of its subformat.
        if (length < 26)
            return layout;
        kind = field16(24);
    }
    const std::uint64_t channels = field16(2);
    const std::uint64_t blockAlign = field16(12);
    const std::uint64_t bits = field16(14);
    layout.rate = little32(fmt + 4);
    switch (kind) {
    case 1:   // PCM
    case 3:   // floats
    case 6:   // A-law
    case 7: { // mu-law
        // SDL takes a frame as its samples' bytes where the block alignment
        // is smaller.
        layout.blockBytes = std::max(blockAlign, channels * ((bits + 7) / 8));
        layout.blockFrames = 1;
        break;
    }
    case 2:      // MS ADPCM: a block starts with 7 bytes a channel and two frames in them
    case 0x11: { // IMA ADPCM: 4 bytes a channel and one frame in them
        const std::uint64_t header = channels * (kind == 2 ? 7 : 4);
        if (channels == 0 || bits == 0 || blockAlign < header)
            break;
        // The frames that fill the block, and the count the header may give
        // instead, which SDL takes when it is no more than that.
        const std::uint64_t filled = (blockAlign - header) * 8 / (bits * channels) + (kind == 2 ? 2 : 1);
        const std::uint64_t given = length >= 20 ? field16(18) : 0;
        layout.blockBytes = blockAlign;
        layout.blockFrames = given != 0 ? std::min(given, filled) : filled;
        break;
    }
    default:
        break;
    }
    return layout;
}

// The sound's length in frames at its file's rate, as the walk over its
// chunks found it; found only for a data chunk after a fmt chunk of a kind
// that SDL reads.
struct SoundLength {
    bool found = false;
    std::uint64_t rate = 0;
    std::uint64_t claimed = 0; // as its data chunk's size says
    std::uint64_t inFile = 0;  // as many as the file holds
};

// Reads every size in the file's RIFF structure that claims more bytes than
// the file holds as what it holds, and the data chunk of a sound longer than
// the longest kept as the whole blocks that hold what is kept: the file ends
// there as SDL reads it, so SDL neither walks the samples after it as if they
// were chunks nor reads them. SDL allocates a chunk's declared size before it
// reads the chunk, so a file of a few hundred bytes whose data chunk claims
// 4 GB would otherwise ask for 4 GB, and an hour's track would be read whole
// for its first ten minutes; a truncated file plays what it holds either way.
// A rate SDL takes but the channel refuses keeps no frames, so that its file
// is not read for nothing. What it found of the sound's length goes to
// *length. False when the play stopped being wanted meanwhile (a file of
// millions of empty chunks takes a while to walk).
bool holdRiffSizes(WavBytes& bytes, SoundLength* length)
{
    // "RIFF" size "WAVE", then chunks of an id, a size and the data, padded
    // to an even length. SDL also takes a file that lacks the RIFF header and
    // begins with "WAVE": its chunks start right after that. It takes the
    // first fmt chunk and the first data chunk after it (a fmt chunk after
    // the data chunk it refuses before reading either).
    constexpr std::uint64_t chunkHeader = 8;
    Uint8 head[12] = {};
    const std::size_t got = bytes.readRaw(0, head, sizeof head);
    std::uint64_t at = 0;
    const bool riff = got >= 4 && std::memcmp(head, "RIFF", 4) == 0;
    if (riff)
        at = 12;
    else if (got >= 4 && std::memcmp(head, "WAVE", 4) == 0)
        at = 4;
    else
        return true; // SDL refuses it unread
    DataLayout layout;
    bool fmtSeen = false;
    bool dataSeen = false;
    while (at <= bytes.size && bytes.size - at >= chunkHeader) {
        if (!bytes.wanted.stillWanted())
            return false;
        Uint8 header[chunkHeader];
        if (bytes.readRaw(at, header, sizeof header) < sizeof header)
            break; // SDL meets the same failed read
        const std::uint64_t claimed = little32(header + 4);
        std::uint64_t size = std::min(claimed, bytes.size - at - chunkHeader);
        if (std::memcmp(header, "fmt ", 4) == 0 && !fmtSeen && !dataSeen) {
            fmtSeen = true;
            if (!bytes.wanted.stillWanted())
                return false;
            Uint8 fmt[40] = {};
            layout = layoutOf(fmt, bytes.readRaw(at + chunkHeader, fmt, std::min<std::uint64_t>(size, sizeof fmt)));
        } else if (std::memcmp(header, "data", 4) == 0 && !dataSeen) {
            dataSeen = true;
            if (layout.known()) {
                *length = {true, layout.rate, layout.framesIn(claimed), layout.framesIn(size)};
                const std::uint64_t kept = rateUsable(layout.rate) ? layout.bytesFor(keptFrames(layout.rate)) : 0;
                if (kept < size) {
                    size = kept;
                    bytes.size = at + chunkHeader + kept;
                }
            }
        }
        if (size < claimed)
            addPatch(bytes, at + 4, size);
        // SDL allocates for no chunk after the data chunk: the walk ends
        // there rather than read on through what may be a gigabyte of
        // anything.
        if (dataSeen)
            break;
        at += chunkHeader + size + (size & 1);
    }
    if (riff && got >= 8 && little32(head + 4) > bytes.size - 8)
        addPatch(bytes, 4, bytes.size - 8);
    return true;
}

enum class Outcome { converted, failed, stopped };

// A length as the lines give it: in tenths of a second under a minute, in
// tenths of a minute from there on; worked in whole numbers, so that no
// locale turns the point into a comma.
struct LengthText {
    std::string number;
    const char* unit;
};

LengthText lengthText(std::uint64_t frames, std::uint64_t rate)
{
    const bool minutes = frames >= 60 * rate;
    const std::uint64_t unit = minutes ? 60 * rate : rate;
    const std::uint64_t tenths = (frames * 10 + unit / 2) / unit;
    return {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), minutes ? "min" : "s"};
}

// "1.0 of 6.1 s", or "1.0 s of 144.0 min" where the two lengths take
// different units.
std::string partOfText(std::uint64_t part, std::uint64_t whole, std::uint64_t rate)
{
    const LengthText p = lengthText(part, rate);
    const LengthText w = lengthText(whole, rate);
    if (std::strcmp(p.unit, w.unit) == 0)
        return p.number + " of " + w.number + " " + w.unit;
    return p.number + " " + p.unit + " of " + w.number + " " + w.unit;
}

// The line of a sound that plays, but not as long as its file says: the
// file is cut short of what its data chunk claims, or holds more than the
// longest sound kept, or both.
std::optional<LoadFailure> cutLine(const SoundLength& length)
{
    if (!length.found || !rateUsable(length.rate))
        return std::nullopt;
    const std::uint64_t kept = keptFrames(length.rate);
    if (length.inFile < length.claimed) {
        std::string detail = partOfText(length.inFile, length.claimed, length.rate);
        if (length.inFile > kept) {
            const LengthText k = lengthText(kept, length.rate);
            detail += "; plays the first " + k.number + " " + k.unit;
        }
        return LoadFailure{LoadProblem::cutShort, detail};
    }
    if (length.inFile > kept)
        return LoadFailure{LoadProblem::tooLong, "plays the first " + partOfText(kept, length.inFile, length.rate)};
    return std::nullopt;
}

// Appends what the stream has converted to out, up to `wanted` frames in all.
bool takeConverted(SDL_AudioStream* stream, std::vector<std::int16_t>& piece, std::vector<std::int16_t>& out,
                   std::size_t wanted)
{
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
}

// Converts the WAV file's bytes to the channel's format, in pieces; failed,
// with what is wrong in `line`, when it is of a kind SDL cannot convert,
// empty, or cannot be read; stopped, with out empty, once the play is no
// longer wanted. Converted, it has a line only when it was cut (cutLine).
// out is given its whole length at once, so a sound takes no more memory
// than its samples.
Outcome convertWavBytes(WavBytes& bytes, std::vector<std::int16_t>& out, std::optional<LoadFailure>& line)
{
    std::vector<std::int16_t>().swap(out);
    if (bytes.size == 0) {
        line = LoadFailure{LoadProblem::empty, {}};
        return Outcome::failed;
    }
    if (bytes.size > longestFile) {
        line = LoadFailure{LoadProblem::tooLarge, std::to_string(bytes.size) + " bytes"};
        return Outcome::failed;
    }
    SoundLength soundLength;
    if (!holdRiffSizes(bytes, &soundLength))
        return Outcome::stopped;
    SDL_RWops source{};
    source.size = wavSize;
    source.seek = wavSeek;
    source.read = wavRead;
    source.write = wavWrite;
    source.close = wavClose;
    source.type = SDL_RWOPS_UNKNOWN;
    source.hidden.unknown.data1 = &bytes;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    const bool loaded = SDL_LoadWAV_RW(&source, 0, &spec, &data, &length) != nullptr;
    if (bytes.cancelled) {
        SDL_FreeWAV(data);
        return Outcome::stopped;
    }
    if (bytes.readError != 0) {
        SDL_FreeWAV(data);
        line = LoadFailure{LoadProblem::unopenable, std::strerror(bytes.readError)};
        return Outcome::failed;
    }
    if (!loaded) {
        // SDL's error text is kept per thread: this is the loader's own.
        line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
        return Outcome::failed;
    }
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const bool usable = spec.freq > 0 && rateUsable(static_cast<std::uint64_t>(spec.freq));
    SDL_AudioStream* stream = frameBytes > 0 && usable
                                  ? SDL_NewAudioStream(spec.format, spec.channels, spec.freq, sampleFormat,
                                                       soundChannels, soundRate)
                                  : nullptr;
    if (!usable)
        line = LoadFailure{LoadProblem::unusable, "a sample rate of " + std::to_string(spec.freq) + " Hz"};
    else if (frameBytes <= 0)
        line = LoadFailure{LoadProblem::unusable, "no bytes per sample"};
    else if (!stream)
        line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
    Outcome outcome = stream ? Outcome::converted : Outcome::failed;
    if (stream) {
        // Whole input frames only, and no more of them than make the longest
        // sound kept.
        Uint32 frames = length / static_cast<Uint32>(frameBytes);
        const std::uint64_t longest = keptFrames(static_cast<std::uint64_t>(spec.freq));
        if (frames > longest)
            frames = static_cast<Uint32>(longest);
        const std::size_t wanted = std::min(
            static_cast<std::size_t>(std::llround(static_cast<double>(frames) * soundRate / spec.freq)), maxFrames);
        out.reserve(wanted * soundChannels);
        std::vector<std::int16_t> piece;
        bool ok = true;
        for (Uint32 at = 0; ok && at < frames; at += pieceFrames) {
            if (!bytes.wanted.stillWanted()) {
                outcome = Outcome::stopped;
                break;
            }
            const Uint32 count = std::min(pieceFrames, frames - at);
            ok = SDL_AudioStreamPut(stream, data + static_cast<std::size_t>(at) * frameBytes,
                                    static_cast<int>(count) * frameBytes) == 0 &&
                 takeConverted(stream, piece, out, wanted);
            bytes.pieceDone({SoundPiece::Kind::conversion, count});
        }
        if (outcome == Outcome::converted) {
            // The resampler holds back the last few hundred frames even when
            // flushed: silence after the sound pushes them out, and the
            // result is cut to the sound's own length.
            constexpr int padFrames = 2048;
            const std::vector<Uint8> silence(static_cast<std::size_t>(padFrames) * frameBytes,
                                             spec.format == AUDIO_U8 ? 0x80 : 0);
            ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
                 SDL_AudioStreamFlush(stream) == 0 && takeConverted(stream, piece, out, wanted);
            if (!ok) {
                outcome = Outcome::failed;
                line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
            }
        }
        SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(data);
    if (outcome == Outcome::converted && out.empty()) {
        outcome = Outcome::failed;
        line = LoadFailure{LoadProblem::unusable, "no samples in it"};
    }
    if (outcome == Outcome::converted)
        line = cutLine(soundLength);
    else
        std::vector<std::int16_t>().swap(out);
    return outcome;
}

// Reads a WAV file and converts it to the channel's format. When the file is
// missing, unreadable, of a kind SDL cannot convert, or empty, a line naming
// it and what is wrong goes to standard error, and one that says how it was
// cut when it plays but not whole; neither once the play stopped being
// wanted.
Outcome readWav(const Play& play, std::vector<std::int16_t>& out)
{
    const std::string path = nativePath(play.fileName.c_str());
    WavBytes bytes;
    bytes.wanted = {play.id};
    bytes.name = play.fileName.c_str();
    std::optional<LoadFailure> why;
    Outcome outcome = Outcome::failed;
    // Opened here rather than by SDL, so that errno says why an open failed;
    // without waiting, so that a pipe by that name cannot hold the loader,
    // and with it every sound after this one, until something writes to it.
    LoadFailure refused;
    const int descriptor = openPlainFile(path, &bytes.size, &refused);
    if (descriptor < 0) {
        why = refused;
    } else if (!(bytes.file = fdopen(descriptor, "rb"))) {
        why = openFailure(errno);
        close(descriptor);
    } else {
        outcome = convertWavBytes(bytes, out, why);
        std::fclose(bytes.file);
    }
    if (why && outcome != Outcome::stopped && play.id == sound.wanted.load())
        reportLoadFailure(DataKind::wav, path, *why);
    return outcome;
}

// The sound of an accepted play: the file's, or the default sound when the
// file is not usable; nullptr once the play is no longer wanted.
std::unique_ptr<Sound> loadSound(const Play& play)
{
    auto loaded = std::make_unique<Sound>();
    const Outcome outcome = play.named ? readWav(play, loaded->samples) : Outcome::failed;
    if (outcome == Outcome::stopped || sound.wanted.load() != play.id)
        return nullptr;
    if (outcome == Outcome::failed)
        loaded->samples = defaultSound();
    return loaded;
}

// Does what the loader has been given: frees the sounds let go, then loads
// the play asked for last, if any, and makes it the channel's sound if it is
// still wanted. Called with the lock held, which it gives up while it works.
void serve(std::unique_lock<std::mutex>& held)
{
    std::vector<std::unique_ptr<Sound>> letGo = std::move(sound.letGo);
    sound.letGo.clear();
    std::optional<Play> play = std::move(sound.pending);
    sound.pending.reset();
    sound.loaderBusy = true;
    held.unlock();
    letGo.clear();
    std::unique_ptr<Sound> loaded = play ? loadSound(*play) : nullptr;
    held.lock();
    if (loaded && sound.wanted.load() == play->id)
        sound.current = std::move(loaded);
    if (loaded) {
        // No longer wanted once it was loaded: freed off the lock.
        held.unlock();
        loaded.reset();
        held.lock();
    }
    sound.loaderBusy = false;
    if (!sound.pending && sound.letGo.empty())
        sound.idle.notify_all();
}

int loaderMain(void*)
{
    std::unique_lock held(sound.lock);
    while (!sound.quit) {
        sound.work.wait(held, [] { return sound.quit || sound.pending || !sound.letGo.empty(); });
        serve(held);
    }
    return 0;
}

// Wakes the loader, started on first use; without a thread to be had, does
// its work here.
void giveLoaderWork(std::unique_lock<std::mutex>& held)
{
    if (!sound.loader)
        sound.loader = SDL_CreateThread(loaderMain, "varno sound", nullptr);
    if (sound.loader)
        sound.work.notify_one();
    else
        serve(held);
}

// Lets the sound held go, to be freed by the loader.
void letCurrentGo()
{
    if (sound.current)
        sound.letGo.push_back(std::move(sound.current));
}

SoundDevice::~SoundDevice()
{
    {
        const std::lock_guard hold(lock);
        quit = true;
        wanted = 0;
        pending.reset();
        work.notify_one();
    }
    // The loader ends at its next piece.
    if (loader)
        SDL_WaitThread(loader, nullptr);
    if (device != 0)
        SDL_CloseAudioDevice(device);
}

} // namespace

bool SoundChannel::play(const char* fileName)
{
    openDevice();
    if (playing())
        return false;
    std::unique_lock held(sound.lock);
    sound.wanted = ++sound.lastId;
    sound.pending = Play{sound.lastId, fileName ? fileName : "", fileName != nullptr};
    letCurrentGo();
    giveLoaderWork(held);
    return true;
}

void SoundChannel::stop()
{
    std::unique_lock held(sound.lock);
    sound.wanted = 0;
    sound.pending.reset();
    if (sound.current) {
        letCurrentGo();
        giveLoaderWork(held);
    }
}

bool SoundChannel::playing() const
{
    if (sound.device == 0)
        return false;
    const std::lock_guard hold(sound.lock);
    if (sound.wanted.load() == 0)
        return false;
    // Wanted but not held yet: still loading.
    return !sound.current || sound.current->played < sound.current->samples.size();
}

bool convertWav(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out)
{
    WavBytes memory;
    memory.memory = bytes;
    memory.size = size;
    std::optional<LoadFailure> ignored;
    return convertWavBytes(memory, out, ignored) == Outcome::converted;
}

void setSoundPieceHook(void (*hook)(const char* fileName, SoundPiece piece))
{
    sound.pieceHook = hook;
}

void setSoundOutputHook(void (*hook)(const std::int16_t* samples, std::size_t count))
{
    sound.outputHook = hook;
}

void waitForSoundLoads()
{
    std::unique_lock held(sound.lock);
    sound.idle.wait(held, [] { return !sound.pending && !sound.loaderBusy && sound.letGo.empty(); });
}

const std::int16_t* acceptedSoundSamples(std::size_t* count)
{
    waitForSoundLoads();
    const std::lock_guard hold(sound.lock);
    *count = sound.current ? sound.current->samples.size() : 0;
    return sound.current ? sound.current->samples.data() : nullptr;
}
