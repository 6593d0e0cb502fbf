#include "platform/wav.h"

#include "platform/little_endian.h"
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr SDL_AudioFormat sampleFormat = AUDIO_S16SYS;
constexpr int bytesPerFrame = soundChannels * static_cast<int>(sizeof(std::int16_t));
// A longer file is cut here: ten minutes is far beyond any sound the program
// names, and the samples kept are what a load's memory is bounded by.
constexpr std::size_t maxFrames = static_cast<std::size_t>(soundRate) * 600;
// Sample rates outside these are not sound files anyone made; refusing them
// keeps a damaged header from asking the resampler for gigabytes.
constexpr int lowestRate = 4000;
constexpr int highestRate = 384000;
// A load's pieces: a read of at most a megabyte, or the conversion of at most
// 65536 of the file's frames. Either takes a few milliseconds on a loaded
// machine, which bounds how long a load no longer wanted goes on; a read's
// bytes, SDL's decoding of them and the converter's buffers are all that a
// load holds besides the samples kept.
constexpr std::size_t pieceBytes = std::size_t{1} << 20;
constexpr Uint32 pieceFrames = Uint32{1} << 16;
// The most of a fmt chunk SDL reads: an MS ADPCM header with its 256
// coefficient pairs.
constexpr std::size_t fmtBytesRead = 1046;
constexpr std::uint64_t chunkHeader = 8;

// The bytes of the file, read in pieces that the source is told of.
struct Reader {
    const WavSource& source;
    bool cancelled = false; // a read or piece not begun because the sound was no longer wanted
    int readError = 0;      // errno of a read that failed

    bool stillWanted()
    {
        if (!source.stillWanted || source.stillWanted())
            return true;
        cancelled = true;
        return false;
    }

    void pieceDone(SoundPiece piece) const
    {
        if (source.pieceDone)
            source.pieceDone(piece);
    }

    // Reads up to count bytes at an offset as the file has them: one piece.
    std::size_t read(std::uint64_t at, Uint8* to, std::size_t count)
    {
        const std::size_t got = readFile(at, to, count);
        pieceDone({SoundPiece::Kind::read, got});
        return got;
    }

    std::size_t readFile(std::uint64_t at, Uint8* to, std::size_t count)
    {
        if (at >= source.size || count == 0)
            return 0;
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, source.size - at));
        if (!source.file) {
            std::memcpy(to, source.memory + at, count);
            return count;
        }
        if (fseeko(source.file, static_cast<off_t>(at), SEEK_SET) != 0) {
            readError = errno;
            return 0;
        }
        const std::size_t got = std::fread(to, 1, count, source.file);
        if (got < count)
            readError = std::ferror(source.file) ? errno : EIO; // shorter than its size said: changed under us
        return got;
    }
};

// The file's header as SDL is shown it to say whether it takes the file and
// how its sound is stored: the file up to where the data chunk's bytes begin,
// with its data chunk empty, and every size that claims more than that holds
// held to it. SDL then walks no chunk beyond and reads none of the samples,
// however large the file or what its sizes claim.
struct HeaderView {
    Reader& reader;
    std::uint64_t end = 0; // where the file ends as SDL reads it
    std::uint64_t position = 0;
    struct Patch {
        std::uint64_t at;
        Uint8 bytes[4];
    };
    // The RIFF size, the size of the data chunk or of the chunk that reaches
    // the file's end, and the count of a fact chunk.
    Patch patches[3]{};
    int patchCount = 0;

    void addPatch(std::uint64_t at, std::uint64_t value)
    {
        Patch& p = patches[patchCount++];
        p.at = at;
        putLittle32(p.bytes, static_cast<std::uint32_t>(value));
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
        while (done < count && position < end) {
            if (!reader.stillWanted())
                break;
            const std::size_t piece = static_cast<std::size_t>(
                std::min<std::uint64_t>({pieceBytes, count - done, end - position}));
            const std::size_t got = reader.read(position, to + done, piece);
            patch(position, to + done, got);
            position += got;
            done += got;
            if (got < piece)
                break;
        }
        return done;
    }
};

HeaderView& viewOf(SDL_RWops* context)
{
    return *static_cast<HeaderView*>(context->hidden.unknown.data1);
}

Sint64 SDLCALL viewSize(SDL_RWops* context)
{
    return static_cast<Sint64>(viewOf(context).end);
}

Sint64 SDLCALL viewSeek(SDL_RWops* context, Sint64 offset, int whence)
{
    HeaderView& view = viewOf(context);
    const auto end = static_cast<Sint64>(view.end);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = static_cast<Sint64>(view.position);
    else if (whence == RW_SEEK_END)
        base = end;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("no such seek");
    // Past either end the position stops at it, as in SDL's own memory reader.
    const Sint64 to = offset < 0 ? (base + offset < 0 ? 0 : base + offset) : (offset > end - base ? end : base + offset);
    view.position = static_cast<std::uint64_t>(to);
    return to;
}

size_t SDLCALL viewRead(SDL_RWops* context, void* to, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    const size_t most = std::numeric_limits<size_t>::max() / size;
    return viewOf(context).read(static_cast<Uint8*>(to), std::min(count, most) * size) / size;
}

size_t SDLCALL viewWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("a sound file is only read");
    return 0;
}

int SDLCALL viewClose(SDL_RWops*)
{
    return 0;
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

enum class Coding { unknown, plain, adpcm };

// How a file's data chunk holds its sound, as SDL's reader takes it, told by
// its fmt chunk: every `blockBytes` bytes hold `blockFrames` frames, one frame
// a block in PCM, floats, A-law and mu-law, hundreds in an ADPCM block.
// Unknown (zero) for a kind that SDL refuses before it reads any data.
struct DataLayout {
    Coding coding = Coding::unknown;
    std::uint64_t rate = 0;
    std::uint64_t blockBytes = 0;
    std::uint64_t blockFrames = 0;
    // The fmt chunk's block size, the unit in which SDL counts the frames of
    // plain samples against a fact chunk (1 where it is 0).
    std::uint64_t blockAlign = 1;

    bool known() const { return blockBytes > 0 && blockFrames > 0; }
    // The frames in the whole blocks of `bytes`: SDL drops a block cut short.
    std::uint64_t framesIn(std::uint64_t bytes) const { return bytes / blockBytes * blockFrames; }
    // The bytes of the whole blocks that hold `frames`.
    std::uint64_t bytesFor(std::uint64_t frames) const
    {
        return (frames + blockFrames - 1) / blockFrames * blockBytes;
    }
};

// The layout the fmt chunk's bytes give (as many as SDL reads of it). It
// follows SDL's reading of the fields, so that what is held of a long file
// is exactly the whole blocks of the ten minutes kept.
DataLayout layoutOf(const std::vector<Uint8>& fmt)
{
    auto field16 = [&fmt](std::size_t at) -> std::uint64_t {
        return at + 2 <= fmt.size() ? static_cast<std::uint64_t>(fmt[at] | fmt[at + 1] << 8) : 0;
    };
    DataLayout layout;
    if (fmt.size() < 16)
        return layout; // it names no sample size, which SDL needs
    std::uint64_t kind = field16(0);
    const bool extensible = kind == 0xFFFE;
    if (extensible) {
        // The extensible header: the kind is the first field of its subformat.
        if (fmt.size() < 26)
            return layout;
        kind = field16(24);
    }
    const std::uint64_t channels = field16(2);
    const std::uint64_t blockAlign = field16(12);
    const std::uint64_t bits = field16(14);
    layout.rate = little32(fmt.data() + 4);
    layout.blockAlign = std::max<std::uint64_t>(blockAlign, 1);
    switch (kind) {
    case 1:   // PCM
    case 3:   // floats
    case 6:   // A-law
    case 7: { // mu-law
        // SDL takes a frame as its samples' bytes where the block alignment
        // is smaller, and refuses a larger one.
        layout.coding = Coding::plain;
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
        // instead, which SDL takes when it is no more than that (it refuses
        // a larger one). An IMA header gives it only with an extension of
        // two bytes or more (or in the extensible header's field there).
        const std::uint64_t filled = (blockAlign - header) * 8 / (bits * channels) + (kind == 2 ? 2 : 1);
        const bool counted = kind == 2 || extensible || field16(16) >= 2;
        const std::uint64_t given = counted ? field16(18) : 0;
        layout.coding = Coding::adpcm;
        layout.blockBytes = blockAlign;
        layout.blockFrames = given != 0 ? std::min(given, filled) : filled;
        break;
    }
    default:
        break;
    }
    return layout;
}

// What the walk over the file's chunks found.
struct Chunks {
    std::vector<Uint8> fmt;      // the first fmt chunk's bytes, as many as SDL reads
    DataLayout layout;           // from them, when they come before the data chunk
    std::uint64_t dataAt = 0;    // where the data chunk's bytes begin; 0: no data chunk
    std::uint64_t dataClaim = 0; // its size as it claims it
    std::uint64_t dataBytes = 0; // as much of that as the file holds
    bool fact = false;           // a fact chunk with its count before the data chunk
    std::uint64_t factAt = 0;    // where its count is
    std::uint32_t factCount = 0;
};

// Walks the file's chunks as SDL does, up to the data chunk, and sets the
// view up to end where the data chunk's bytes begin (see HeaderView). False
// when the sound stopped being wanted meanwhile (a file of millions of empty
// chunks takes a while to walk).
bool walkChunks(Reader& reader, HeaderView& view, Chunks& found)
{
    // "RIFF" size "WAVE", then chunks of an id, a size and the data, padded
    // to an even length. SDL also takes a file that lacks the RIFF header and
    // begins with "WAVE": its chunks start right after that. It takes the
    // first fmt chunk and the first data chunk after it (a fmt chunk after
    // the data chunk it refuses before reading either), and the first fact
    // chunk before them.
    const std::uint64_t fileEnd = reader.source.size;
    view.end = fileEnd;
    Uint8 head[12] = {};
    const std::size_t got = reader.read(0, head, sizeof head);
    std::uint64_t at = 0;
    const bool riff = got >= 4 && std::memcmp(head, "RIFF", 4) == 0;
    if (riff)
        at = 12;
    else if (got >= 4 && std::memcmp(head, "WAVE", 4) == 0)
        at = 4;
    else
        return true; // SDL refuses it unread
    bool fmtSeen = false;
    while (at <= fileEnd && fileEnd - at >= chunkHeader) {
        if (!reader.stillWanted())
            return false;
        Uint8 header[chunkHeader];
        if (reader.read(at, header, sizeof header) < sizeof header)
            break; // SDL meets the same failed read
        const std::uint64_t claimed = little32(header + 4);
        const std::uint64_t size = std::min(claimed, fileEnd - at - chunkHeader);
        if (std::memcmp(header, "data", 4) == 0) {
            // SDL allocates for no chunk after the data chunk, and the view
            // ends before its bytes: the walk ends here rather than read on
            // through what may be gigabytes of anything.
            found.dataAt = at + chunkHeader;
            found.dataClaim = claimed;
            found.dataBytes = size;
            view.end = found.dataAt;
            view.addPatch(at + 4, 0);
            // With no frames in the data chunk, the count SDL holds them to
            // (with SDL_WAVE_FACT_CHUNK set) is none either.
            if (found.fact)
                view.addPatch(found.factAt, 0);
            break;
        }
        if (std::memcmp(header, "fmt ", 4) == 0 && !fmtSeen) {
            fmtSeen = true;
            if (!reader.stillWanted())
                return false;
            found.fmt.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, fmtBytesRead)));
            found.fmt.resize(reader.read(at + chunkHeader, found.fmt.data(), found.fmt.size()));
            found.layout = layoutOf(found.fmt);
        } else if (std::memcmp(header, "fact", 4) == 0 && !found.fact && size >= 4) {
            if (!reader.stillWanted())
                return false;
            Uint8 count[4];
            if (reader.read(at + chunkHeader, count, sizeof count) == sizeof count) {
                found.fact = true;
                found.factCount = little32(count);
                found.factAt = at + chunkHeader;
            }
        }
        if (size < claimed)
            view.addPatch(at + 4, size);
        at += chunkHeader + size + (size & 1);
    }
    if (riff && got >= 8 && little32(head + 4) > view.end - 8)
        view.addPatch(4, view.end - 8);
    return true;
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

SoundLength lengthOf(const Chunks& chunks)
{
    if (chunks.dataAt == 0 || !chunks.layout.known())
        return {};
    const DataLayout& layout = chunks.layout;
    return {true, layout.rate, layout.framesIn(chunks.dataClaim), layout.framesIn(chunks.dataBytes)};
}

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

// The frames SDL holds a sound to by its fact chunk, where SDL_WAVE_FACT_CHUNK
// has it do so; no limit where not.
std::uint64_t factLimit(const Chunks& chunks)
{
    constexpr std::uint64_t none = std::numeric_limits<std::uint64_t>::max();
    const char* hint = SDL_GetHint(SDL_HINT_WAVE_FACT_CHUNK);
    if (!chunks.fact || !hint)
        return none;
    const bool holds = std::strcmp(hint, "truncate") == 0 || std::strcmp(hint, "strict") == 0 ||
                       (std::strcmp(hint, "ignorezero") == 0 && chunks.factCount > 0);
    if (!holds)
        return none;
    // SDL counts plain samples in units of the fmt chunk's block size.
    const DataLayout& layout = chunks.layout;
    if (layout.coding == Coding::plain)
        return std::uint64_t{chunks.factCount} * layout.blockAlign / layout.blockBytes;
    return chunks.factCount;
}

// A WAV file in memory of the fmt chunk SDL read of the file and one piece of
// its data chunk, which SDL decodes as it would in the whole file: a piece is
// whole blocks (only the file's last bytes may end in a part of one), and SDL
// decodes each block of every kind it takes on its own. A fact chunk, where
// the file has one, counts the piece's frames as SDL counts them, so that
// SDL_WAVE_FACT_CHUNK cuts no piece short (the file's own count is held to
// by the conversion).
class PieceFile {
public:
    explicit PieceFile(const Chunks& chunks)
    {
        const std::size_t fmtBytes = chunks.fmt.size() + (chunks.fmt.size() & 1);
        factAt_ = chunks.fact ? 12 + chunkHeader + fmtBytes + chunkHeader : 0;
        dataAt_ = 12 + chunkHeader + fmtBytes + (chunks.fact ? chunkHeader + 4 : 0) + chunkHeader;
        bytes_.assign(dataAt_, 0);
        tag(0, "RIFF");
        tag(8, "WAVE");
        tag(12, "fmt ");
        set32(16, chunks.fmt.size());
        std::copy(chunks.fmt.begin(), chunks.fmt.end(), bytes_.begin() + 20);
        if (chunks.fact) {
            tag(factAt_ - chunkHeader, "fact");
            set32(factAt_ - 4, 4);
        }
        tag(dataAt_ - chunkHeader, "data");
    }

    // Room for `count` bytes of the data chunk.
    Uint8* data(std::size_t count)
    {
        bytes_.resize(dataAt_ + count);
        return bytes_.data() + dataAt_;
    }

    // The file of the `count` bytes put there, holding `frames` frames.
    SDL_RWops* file(std::size_t count, std::uint64_t frames)
    {
        bytes_.resize(dataAt_ + count);
        set32(4, bytes_.size() - 8);
        set32(dataAt_ - 4, count);
        if (factAt_ != 0)
            set32(factAt_, frames);
        return SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    }

private:
    void tag(std::size_t at, const char* name) { std::memcpy(bytes_.data() + at, name, 4); }
    void set32(std::size_t at, std::uint64_t value) { putLittle32(bytes_.data() + at, static_cast<std::uint32_t>(value)); }

    std::vector<Uint8> bytes_;
    std::size_t factAt_ = 0;
    std::size_t dataAt_ = 0;
};

// Appends what the stream has converted to out, up to `most` frames in all.
bool takeConverted(SDL_AudioStream* stream, std::vector<std::int16_t>& piece, std::vector<std::int16_t>& out,
                   std::size_t most)
{
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0)
        return true;
    piece.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t) + 1);
    const int got = SDL_AudioStreamGet(stream, piece.data(), available);
    if (got < 0)
        return false;
    const std::size_t count = std::min(static_cast<std::size_t>(got / bytesPerFrame) * soundChannels,
                                       most * soundChannels - out.size());
    out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

// Reads the data chunk a piece at a time, has SDL decode each piece and
// converts it to the channel's format in `out`, up to the frames kept.
WavOutcome convertPieces(Reader& reader, const Chunks& chunks, const SDL_AudioSpec& spec, SDL_AudioStream* stream,
                         std::vector<std::int16_t>& out, std::optional<LoadFailure>& line)
{
    const DataLayout& layout = chunks.layout;
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const auto rate = static_cast<std::uint64_t>(spec.freq);
    const std::uint64_t byFact = factLimit(chunks);
    const char* factHint = SDL_GetHint(SDL_HINT_WAVE_FACT_CHUNK);
    if (byFact < std::numeric_limits<std::uint64_t>::max() && factHint && std::strcmp(factHint, "strict") == 0 &&
        layout.framesIn(chunks.dataBytes) < byFact) {
        // As SDL refuses such a file read whole.
        line = LoadFailure{LoadProblem::unusable, "fewer frames than its fact chunk counts"};
        return WavOutcome::failed;
    }
    const std::uint64_t limit = std::min(keptFrames(rate), byFact);
    // No more of the data chunk than the whole blocks that hold the frames
    // kept: the rest of a long file is never read.
    const std::uint64_t readBytes = std::min(chunks.dataBytes, layout.bytesFor(limit));
    const std::uint64_t wholeBytes = readBytes / layout.blockBytes * layout.blockBytes;
    const std::uint64_t expected =
        std::min(limit, layout.framesIn(readBytes) + (readBytes > wholeBytes ? layout.blockFrames : 0));
    // out is given its whole length here, and never grows past it: a sound
    // takes no more memory than its samples.
    const std::size_t most =
        std::min(static_cast<std::size_t>(std::llround(static_cast<double>(expected) * soundRate / spec.freq)), maxFrames);
    out.reserve(most * soundChannels);
    const std::uint64_t readPiece = std::max<std::uint64_t>(pieceBytes / layout.blockBytes, 1) * layout.blockBytes;

    PieceFile pieceFile(chunks);
    std::vector<std::int16_t> converted;
    std::uint64_t framesIn = 0;
    for (std::uint64_t at = 0; at < readBytes && framesIn < expected;) {
        if (!reader.stillWanted())
            return WavOutcome::stopped;
        const auto count = static_cast<std::size_t>(std::min(readPiece, readBytes - at));
        const std::size_t got = reader.read(chunks.dataAt + at, pieceFile.data(count), count);
        if (reader.readError != 0) {
            line = LoadFailure{LoadProblem::unopenable, std::strerror(reader.readError)};
            return WavOutcome::failed;
        }
        at += got;
        const std::uint64_t units = layout.coding == Coding::plain ? got / layout.blockAlign : layout.framesIn(got);
        SDL_AudioSpec pieceSpec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(pieceFile.file(got, units), 1, &pieceSpec, &samples, &length)) {
            line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
            return WavOutcome::failed;
        }
        const std::uint64_t frames = std::min<std::uint64_t>(length / static_cast<Uint32>(frameBytes), expected - framesIn);
        bool ok = true;
        for (std::uint64_t done = 0; ok && done < frames;) {
            if (!reader.stillWanted()) {
                SDL_FreeWAV(samples);
                return WavOutcome::stopped;
            }
            const auto step = static_cast<Uint32>(std::min<std::uint64_t>(pieceFrames, frames - done));
            ok = SDL_AudioStreamPut(stream, samples + done * static_cast<std::uint64_t>(frameBytes),
                                    static_cast<int>(step) * frameBytes) == 0 &&
                 takeConverted(stream, converted, out, most);
            done += step;
            reader.pieceDone({SoundPiece::Kind::conversion, step});
        }
        SDL_FreeWAV(samples);
        if (!ok) {
            line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
            return WavOutcome::failed;
        }
        framesIn += frames;
        if (got < count)
            break;
    }
    // The resampler holds back the last few hundred frames even when flushed:
    // silence after the sound pushes them out, and the result is cut to the
    // sound's own length.
    constexpr int padFrames = 2048;
    const std::vector<Uint8> silence(static_cast<std::size_t>(padFrames) * frameBytes,
                                     spec.format == AUDIO_U8 ? 0x80 : 0);
    if (SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) != 0 ||
        SDL_AudioStreamFlush(stream) != 0 || !takeConverted(stream, converted, out, most)) {
        line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
        return WavOutcome::failed;
    }
    const std::size_t wanted = std::min(
        static_cast<std::size_t>(std::llround(static_cast<double>(framesIn) * soundRate / spec.freq)), maxFrames);
    if (out.size() > wanted * soundChannels)
        out.resize(wanted * soundChannels);
    return WavOutcome::converted;
}

} // namespace

WavOutcome convertWavSource(const WavSource& source, std::vector<std::int16_t>& out,
                            std::optional<LoadFailure>& line)
{
    std::vector<std::int16_t>().swap(out);
    line.reset();
    if (source.size == 0) {
        line = LoadFailure{LoadProblem::empty, {}};
        return WavOutcome::failed;
    }
    Reader reader{source};
    HeaderView view{reader};
    Chunks chunks;
    if (!walkChunks(reader, view, chunks))
        return WavOutcome::stopped;
    // SDL's word on the file, from its header alone: whether it takes it, or
    // why not, and how it decodes its samples.
    SDL_RWops header{};
    header.size = viewSize;
    header.seek = viewSeek;
    header.read = viewRead;
    header.write = viewWrite;
    header.close = viewClose;
    header.type = SDL_RWOPS_UNKNOWN;
    header.hidden.unknown.data1 = &view;
    SDL_AudioSpec spec{};
    Uint8* none = nullptr;
    Uint32 noneLength = 0;
    const bool taken = SDL_LoadWAV_RW(&header, 0, &spec, &none, &noneLength) != nullptr;
    SDL_FreeWAV(none);
    if (reader.cancelled)
        return WavOutcome::stopped;
    if (reader.readError != 0) {
        line = LoadFailure{LoadProblem::unopenable, std::strerror(reader.readError)};
        return WavOutcome::failed;
    }
    if (!taken) {
        // SDL's error text is kept per thread: this is the caller's own.
        line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
        return WavOutcome::failed;
    }
    if (spec.freq <= 0 || !rateUsable(static_cast<std::uint64_t>(spec.freq))) {
        line = LoadFailure{LoadProblem::unusable, "a sample rate of " + std::to_string(spec.freq) + " Hz"};
        return WavOutcome::failed;
    }
    if (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels <= 0) {
        line = LoadFailure{LoadProblem::unusable, "no bytes per sample"};
        return WavOutcome::failed;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, sampleFormat, soundChannels, soundRate);
    if (!stream) {
        line = LoadFailure{LoadProblem::unusable, SDL_GetError()};
        return WavOutcome::failed;
    }
    // SDL takes no file without a fmt chunk of a kind it decodes before a
    // data chunk, which the walk has found too.
    WavOutcome outcome = chunks.layout.known() && chunks.dataAt != 0
                             ? convertPieces(reader, chunks, spec, stream, out, line)
                             : WavOutcome::converted;
    SDL_FreeAudioStream(stream);
    if (outcome == WavOutcome::converted && out.empty()) {
        outcome = WavOutcome::failed;
        line = LoadFailure{LoadProblem::unusable, "no samples in it"};
    }
    if (outcome == WavOutcome::converted)
        line = cutLine(lengthOf(chunks));
    else
        std::vector<std::int16_t>().swap(out);
    if (outcome == WavOutcome::stopped)
        line.reset();
    return outcome;
}

bool convertWav(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out)
{
    WavSource memory;
    memory.memory = bytes;
    memory.size = size;
    std::optional<LoadFailure> ignored;
    return convertWavSource(memory, out, ignored) == WavOutcome::converted;
}
