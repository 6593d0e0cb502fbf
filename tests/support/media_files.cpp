/*
 * Builds test media byte by byte: WAV, JPEG and AVI files, an AVI being one stream list and its
 * chunks that writeAvi wraps in RIFF headers with an idx1 index. Bytes gathers little-endian
 * fields, and each list's size is written as zero first and patched once its contents are known.
 * codedFrame paints a frame whose red patch stands for its number and codedFrameNumber reads that
 * number back from red, so a test can tell which frame it was shown. scratchFolder gives the
 * process one temporary folder for such files.
 */
#include "tests/support/media_files.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// The sound tests need a device that plays in real time whatever machine
// they run on: SDL's dummy driver, unless the run chose one (the disk driver,
// to listen afterwards). Set before any test opens the sound channel.
const bool audioDriverChosen = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// Appends fields little-endian, as RIFF stores them: u32(0x12345678) writes 78 56 34 12.
struct Bytes {
    std::vector<std::uint8_t> b;
    void u8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void tag(const char* t) { for (int i = 0; i < 4; ++i) u8(static_cast<unsigned char>(t[i])); }
    void append(const std::vector<std::uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); }
    // Overwrites four bytes already written, in the same order; used to fill in a LIST size once
    // its contents are known.
    void patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(b.size()); }
};

// DIB rows: bottom row first, each pixel blue, green, red, each row padded to a multiple of four
// bytes; a width of 5 gives 15 bytes and one pad byte.
std::vector<std::uint8_t> dibRows(const ClipFrame& f)
{
    std::vector<std::uint8_t> out;
    const int pad = (4 - f.width * 3 % 4) % 4;
    for (int y = f.height - 1; y >= 0; --y) {
        for (int x = 0; x < f.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * f.width + x) * 3;
            out.push_back(f.rgb[at + 2]);
            out.push_back(f.rgb[at + 1]);
            out.push_back(f.rgb[at]);
        }
        out.insert(out.end(), static_cast<std::size_t>(pad), 0);
    }
    return out;
}

// JPEG at quality 95 through libjpeg's memory destination, rows fed top row first straight from
// rgb.
std::vector<std::uint8_t> jpegFrame(const ClipFrame& f)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &memory, &size);
    c.image_width = static_cast<JDIMENSION>(f.width);
    c.image_height = static_cast<JDIMENSION>(f.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(f.rgb.data() + static_cast<std::size_t>(c.next_scanline) * f.width * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // Copied out before the compressor is destroyed; the buffer jpeg_mem_dest allocated is then
    // released with free.
    std::vector<std::uint8_t> out(memory, memory + size);
    jpeg_destroy_compress(&c);
    std::free(memory);
    return out;
}

// The RIFF "AVI " file around one stream list and its chunks.
void writeAvi(const std::string& path, const Bytes& strl, const std::vector<std::vector<std::uint8_t>>& chunks,
              const char* chunkTag, std::uint32_t usPerFrame, std::uint32_t frames, int width, int height)
{
    Bytes hdrl;
    hdrl.tag("LIST");
    hdrl.u32(0);
    hdrl.tag("hdrl");
    hdrl.tag("avih");
    // Fourteen words, 56 bytes: time per frame, two zero words, flags, frame count, zero initial
    // frames, one stream, zero buffer size, width, height and four reserved words.
    hdrl.u32(56);
    hdrl.u32(usPerFrame);
    hdrl.u32(0);
    hdrl.u32(0);
    hdrl.u32(0x10); // has an index
    hdrl.u32(frames);
    hdrl.u32(0);
    hdrl.u32(1);
    hdrl.u32(0);
    hdrl.u32(static_cast<std::uint32_t>(width));
    hdrl.u32(static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i)
        hdrl.u32(0);
    hdrl.append(strl.b);
    // The list's size leaves out its own tag and size field.
    hdrl.patch32(4, hdrl.size() - 8);

    Bytes movi;
    movi.tag("LIST");
    movi.u32(0);
    movi.tag("movi");
    Bytes idx1;
    idx1.tag("idx1");
    // Each index entry is 16 bytes: tag, flags, offset, size.
    idx1.u32(static_cast<std::uint32_t>(16 * chunks.size()));
    for (const auto& chunk : chunks) {
        idx1.tag(chunkTag);
        // 0x10 marks every chunk as a key frame.
        idx1.u32(0x10);
        // Offsets count from the movi tag: before the first chunk movi holds 12 bytes, so the
        // first offset is 4.
        idx1.u32(movi.size() - 8);
        idx1.u32(static_cast<std::uint32_t>(chunk.size()));
        movi.tag(chunkTag);
        movi.u32(static_cast<std::uint32_t>(chunk.size()));
        movi.append(chunk);
        // RIFF chunks start at even offsets, so an odd chunk gets a pad byte that neither its size
        // field nor the index counts.
        if (chunk.size() % 2)
            movi.u8(0);
    }
    movi.patch32(4, movi.size() - 8);

    Bytes riff;
    riff.tag("RIFF");
    // The RIFF size counts from the AVI tag on: its four bytes plus the three parts.
    riff.u32(4 + hdrl.size() + movi.size() + idx1.size());
    riff.tag("AVI ");
    riff.append(hdrl.b);
    riff.append(movi.b);
    riff.append(idx1.b);
    writeRawFile(path, riff.b);
}

} // namespace

std::string scratchFolder()
{
    // Made on first use and removed with everything in it when the tests end.
    struct Folder {
        // The process id keeps each test process's folder apart.
        fs::path path = fs::temp_directory_path() / ("varno-media-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path.string();
}

namespace {

// Made as the tests start, in the test process itself: a step run in a child
// process (tests/support/bounded_step.h) that asked for it first would make
// a folder of the child's own, which nothing removes.
const std::string scratchFolderAtStart = scratchFolder();

} // namespace

void writeWavFile(const std::string& path, int rate, int channels, int bits, const std::vector<int>& samples)
{
    // samples holds every sample of every channel in order, so 800 16-bit samples give 1600 data
    // bytes.
    const int sampleBytes = bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(sampleBytes));
    Bytes w;
    w.tag("RIFF");
    // 36 is the rest of the header: the WAVE tag, the fmt chunk's 8 + 16 bytes and the data
    // chunk's 8-byte head.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);
    w.u16(static_cast<unsigned>(channels));
    w.u32(static_cast<std::uint32_t>(rate));
    // Bytes a second, then bytes a sample frame: 8000 Hz stereo 16-bit gives 32000 and 4.
    w.u32(static_cast<std::uint32_t>(rate * channels * sampleBytes));
    w.u16(static_cast<unsigned>(channels * sampleBytes));
    w.u16(static_cast<unsigned>(bits));
    w.tag("data");
    w.u32(dataBytes);
    for (int s : samples) {
        // Only the low 8 or 16 bits of each value are kept, so -1 is stored as 255 or 0xFFFF.
        if (bits == 8)
            w.u8(static_cast<unsigned>(s) & 0xFF);
        else
            w.u16(static_cast<unsigned>(s) & 0xFFFF);
    }
    writeRawFile(path, w.b);
}

void writeRawFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeJpegFile(const std::string& path, const ClipFrame& picture)
{
    writeRawFile(path, jpegFrame(picture));
}

void writeAviFile(const std::string& path, const std::vector<ClipFrame>& frames, int fps, ClipCodec codec)
{
    // Every frame is taken to be the first frame's size; no frames gives a 16 x 16 clip without
    // chunks.
    const int width = frames.empty() ? 16 : frames.front().width;
    const int height = frames.empty() ? 16 : frames.front().height;
    std::vector<std::vector<std::uint8_t>> chunks;
    for (const ClipFrame& f : frames)
        chunks.push_back(codec == ClipCodec::Dib ? dibRows(f) : jpegFrame(f));
    const bool dib = codec == ClipCodec::Dib;
    Bytes strl;
    strl.tag("LIST");
    strl.u32(0);
    strl.tag("strl");
    strl.tag("strh");
    strl.u32(56);
    strl.tag("vids");
    strl.tag(dib ? "DIB " : "MJPG");
    // After the handler: flags, priority and language, initial frames, scale 1 and rate fps, so
    // fps frames a second, then start, length, buffer size, quality -1, sample size and the frame
    // rectangle.
    strl.u32(0);
    strl.u32(0);
    strl.u32(0);
    strl.u32(1);                                // scale
    strl.u32(static_cast<std::uint32_t>(fps)); // rate
    strl.u32(0);
    strl.u32(static_cast<std::uint32_t>(frames.size()));
    strl.u32(0);
    strl.u32(0xFFFFFFFFu);
    strl.u32(0);
    strl.u16(0);
    strl.u16(0);
    strl.u16(static_cast<unsigned>(width));
    strl.u16(static_cast<unsigned>(height));
    strl.tag("strf");
    strl.u32(40);
    // A 40-byte bitmap header with a positive height, so rows run bottom up, 24 bits a pixel and
    // compression zero for DIB.
    strl.u32(40);
    strl.u32(static_cast<std::uint32_t>(width));
    strl.u32(static_cast<std::uint32_t>(height));
    strl.u16(1);
    strl.u16(24);
    strl.tag(dib ? "\0\0\0\0" : "MJPG");
    // Each row rounded up to four bytes, as dibRows pads: a width of 10 gives 32 bytes a row.
    strl.u32(static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4 * height));
    for (int i = 0; i < 4; ++i)
        strl.u32(0);
    strl.patch32(4, strl.size() - 8);
    // fps must be above zero: 25 gives 40000 microseconds a frame; uncompressed frames go in 00db
    // chunks, JPEG ones in 00dc.
    writeAvi(path, strl, chunks, dib ? "00db" : "00dc", static_cast<std::uint32_t>(1000000 / fps),
             static_cast<std::uint32_t>(frames.size()), width, height);
}

void writeAudioOnlyAvi(const std::string& path)
{
    Bytes strl;
    strl.tag("LIST");
    strl.u32(0);
    strl.tag("strl");
    strl.tag("strh");
    strl.u32(56);
    strl.tag("auds");
    strl.u32(0);
    strl.u32(0);
    strl.u32(0);
    strl.u32(0);
    strl.u32(1);     // scale
    strl.u32(8000);  // rate
    strl.u32(0);
    strl.u32(800);   // length in samples
    strl.u32(0);
    strl.u32(0xFFFFFFFFu);
    strl.u32(2);     // sample size
    for (int i = 0; i < 4; ++i)
        strl.u16(0);
    strl.tag("strf");
    strl.u32(16);
    strl.u16(1);     // PCM
    strl.u16(1);
    strl.u32(8000);
    // 16000 bytes a second and 2 a sample follow from 8000 Hz, one channel, 16 bits.
    strl.u32(16000);
    strl.u16(2);
    strl.u16(16);
    strl.patch32(4, strl.size() - 8);
    // One chunk of 1600 zero bytes, 800 silent 16-bit samples, a tenth of a second; the main
    // header gives no frame time, frames or size.
    writeAvi(path, strl, {std::vector<std::uint8_t>(1600, 0)}, "01wb", 0, 0, 0, 0);
}

ClipFrame codedFrame(int n, int width, int height)
{
    // Lower half blue, upper right white, upper left a red of 8n + 4; rgb row 0 is the top row, as
    // dibRows and jpegFrame read it.
    ClipFrame f{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &f.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            if (y >= height / 2) {
                p[0] = 0, p[1] = 0, p[2] = 255;
            } else if (x >= width / 2) {
                p[0] = 255, p[1] = 255, p[2] = 255;
            } else {
                // The + 4 puts red mid-step, so lossy coding may move it by -4 to +3 and still
                // read back n: n = 5 gives 44, and 40 to 47 all read 5; n up to 31 keeps red
                // within a byte.
                p[0] = static_cast<std::uint8_t>(8 * n + 4), p[1] = 200, p[2] = 30;
            }
        }
    return f;
}

int codedFrameNumber(int red)
{
    // Rounds down, undoing codedFrame's 8n + 4.
    return red / 8;
}
