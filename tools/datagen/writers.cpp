/*
 * Builds each file in memory as little-endian bytes and writes it with one call: BMP, JPEG through
 * libjpeg's memory destination, 32-bit TGA, PCM WAV and AVI. BMP and AVI share the 40-byte info
 * header and the bottom-up BGR rows. AVI builds each RIFF chunk as its own buffer, so a chunk's
 * size is known before its parent writes it; the movi list's size is patched in after the frames.
 */
#include "tools/datagen/writers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace datagen {

namespace {

// Every field is little-endian: u32 writes its low half first, so 0x12345678 becomes 78 56 34 12.
struct Bytes {
    std::vector<std::uint8_t> data;

    void u8(unsigned v) { data.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 255); u8((v >> 8) & 255); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    // Copies exactly four characters and no terminator, so the string must have at least four.
    void tag(const char* t) { for (int i = 0; i < 4; ++i) u8(static_cast<unsigned char>(t[i])); }
    void append(const Bytes& b) { data.insert(data.end(), b.data.begin(), b.data.end()); }
    size_t size() const { return data.size(); }
    // Overwrites four bytes that were already written, in the same byte order; at + 3 must be
    // below size().
    void patch32(size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 255);
    }
};

bool save(const std::string& path, const Bytes& b)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data.data(), 1, b.data.size(), f) == b.data.size();
    // The file is closed even when the write fell short; true only if the write and the close both
    // succeed.
    return std::fclose(f) == 0 && ok;
}

// Rows bottom-up in B, G, R order, each padded to a multiple of 4 bytes.
void appendBgrRows(Bytes& out, const Image& img)
{
    // Width 5 gives 15 bytes per row and 1 pad byte, making 16; width 4 gives 12 bytes and no pad.
    size_t pad = (4 - (img.width * 3) % 4) % 4;
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            Rgb p = img.at(x, y);
            out.u8(toByte(p.b));
            out.u8(toByte(p.g));
            out.u8(toByte(p.r));
        }
        for (size_t i = 0; i < pad; ++i)
            out.u8(0);
    }
}

std::uint32_t bgrSize(const Image& img)
{
    // Must equal what appendBgrRows writes: width 5 and height 2 give (18 / 4) * 4 * 2 = 32 bytes.
    return static_cast<std::uint32_t>(((img.width * 3 + 3) / 4) * 4 * img.height);
}

void appendInfoHeader(Bytes& b, const Image& img)
{
    b.u32(40);
    b.u32(static_cast<std::uint32_t>(img.width));
    // A positive height marks the rows as bottom-up, which matches appendBgrRows.
    b.u32(static_cast<std::uint32_t>(img.height));
    b.u16(1);
    b.u16(24);
    b.u32(0); // BI_RGB
    b.u32(bgrSize(img));
    b.u32(2835); // 72 dpi
    b.u32(2835);
    b.u32(0);
    b.u32(0);
}

} // namespace

bool writeBmp(const std::string& path, const Image& img)
{
    Bytes b;
    b.u8('B');
    b.u8('M');
    // The file size is the 14-byte file header, the 40-byte info header and the rows; the pixels
    // start at offset 54.
    b.u32(14 + 40 + bgrSize(img));
    b.u32(0);
    b.u32(14 + 40);
    appendInfoHeader(b, img);
    appendBgrRows(b, img);
    return save(path, b);
}

namespace {

// A picture as a baseline JPEG file in memory: the texture files and the
// frames of motion-JPEG clips.
std::vector<std::uint8_t> jpegBytes(const Image& img, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // On a fatal error, libjpeg's standard handler ends the program instead of returning.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // libjpeg allocates this buffer and sets memory and size when compression finishes; it is
    // copied out and freed with free().
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &memory, &size);
    cinfo.image_width = static_cast<JDIMENSION>(img.width);
    cinfo.image_height = static_cast<JDIMENSION>(img.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(img.width) * 3);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Rgb p = img.at(x, y);
            row[x * 3] = toByte(p.r);
            row[x * 3 + 1] = toByte(p.g);
            row[x * 3 + 2] = toByte(p.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(memory, memory + size);
    std::free(memory);
    return out;
}

} // namespace

bool writeJpeg(const std::string& path, const Image& img, int quality)
{
    Bytes b;
    b.data = jpegBytes(img, quality);
    return save(path, b);
}

bool writeTga32(const std::string& path, const Image& img, const std::vector<float>& alpha)
{
    Bytes b;
    // No ID field and no colour map; byte 2 is image type 2, and the origin fields are zero.
    const unsigned header[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned v : header)
        b.u8(v);
    b.u16(static_cast<unsigned>(img.width));
    b.u16(static_cast<unsigned>(img.height));
    b.u8(32);
    b.u8(8); // eight attribute bits, bottom-left origin
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) {
            Rgb p = img.at(x, y);
            b.u8(toByte(p.b));
            b.u8(toByte(p.g));
            b.u8(toByte(p.r));
            // The alpha values are indexed top-down even though rows go out bottom-up, so alpha
            // needs width * height entries.
            b.u8(toByte(alpha[static_cast<size_t>(y) * img.width + x]));
        }
    return save(path, b);
}

bool writeWav(const std::string& path, int sampleRate, int channels, const std::vector<std::int16_t>& samples)
{
    Bytes b;
    // Each sample is two bytes, whatever the channel count.
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    b.tag("RIFF");
    // Counts everything after this field: "WAVE" (4), the fmt chunk (24) and the data header (8)
    // make 36, plus the data.
    b.u32(36 + dataBytes);
    b.tag("WAVE");
    b.tag("fmt ");
    b.u32(16);
    b.u16(1); // PCM
    b.u16(static_cast<unsigned>(channels));
    b.u32(static_cast<std::uint32_t>(sampleRate));
    // For example, 44100 Hz stereo gives 176400 bytes per second.
    b.u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    b.u16(static_cast<unsigned>(channels * 2));
    b.u16(16);
    b.tag("data");
    b.u32(dataBytes);
    for (std::int16_t s : samples)
        b.u16(static_cast<std::uint16_t>(s));
    return save(path, b);
}

bool writeAvi(const std::string& path, const std::vector<Image>& frames, int fps, AviCodec codec)
{
    // frames must not be empty; the headers take every size from the first frame, and frameBytes
    // is its uncompressed size even for MJPEG.
    const Image& first = frames.front();
    const std::uint32_t frameBytes = bgrSize(first);
    const bool jpeg = codec == AviCodec::MotionJpeg;
    const std::uint32_t count = static_cast<std::uint32_t>(frames.size());

    Bytes avih;
    avih.tag("avih");
    avih.u32(56);
    // Integer division: 30 fps gives 33333.
    avih.u32(static_cast<std::uint32_t>(1000000 / fps)); // microseconds per frame
    avih.u32(frameBytes * static_cast<std::uint32_t>(fps)); // max bytes per second
    avih.u32(0);     // padding granularity
    avih.u32(0x10);  // AVIF_HASINDEX
    avih.u32(count); // total frames
    avih.u32(0);     // initial frames
    avih.u32(1);     // streams
    avih.u32(frameBytes);
    avih.u32(static_cast<std::uint32_t>(first.width));
    avih.u32(static_cast<std::uint32_t>(first.height));
    for (int i = 0; i < 4; ++i)
        avih.u32(0);

    Bytes strh;
    strh.tag("strh");
    strh.u32(56);
    strh.tag("vids");
    strh.tag(jpeg ? "MJPG" : "DIB ");
    strh.u32(0);     // flags
    strh.u16(0);     // priority
    strh.u16(0);     // language
    strh.u32(0);     // initial frames
    strh.u32(1);     // scale
    strh.u32(static_cast<std::uint32_t>(fps)); // rate: rate / scale frames per second
    strh.u32(0);     // start
    strh.u32(count); // length in frames
    strh.u32(frameBytes);
    strh.u32(0xFFFFFFFFu); // quality: default
    strh.u32(0);           // sample size: varies
    strh.u16(0);
    strh.u16(0);
    strh.u16(static_cast<unsigned>(first.width));
    strh.u16(static_cast<unsigned>(first.height));

    Bytes strf;
    strf.tag("strf");
    strf.u32(40);
    appendInfoHeader(strf, first);
    if (jpeg)
        std::memcpy(strf.data.data() + 8 + 16, "MJPG", 4); // the info header's compression

    Bytes strl;
    strl.tag("LIST");
    // A LIST size counts its type tag and contents, but not the "LIST" tag or the size word
    // itself.
    strl.u32(static_cast<std::uint32_t>(4 + strh.size() + strf.size()));
    strl.tag("strl");
    strl.append(strh);
    strl.append(strf);

    Bytes hdrl;
    hdrl.tag("LIST");
    hdrl.u32(static_cast<std::uint32_t>(4 + avih.size() + strl.size()));
    hdrl.tag("hdrl");
    hdrl.append(avih);
    hdrl.append(strl);

    Bytes movi;
    movi.tag("LIST");
    // A placeholder size, patched once every frame has been added.
    movi.u32(0);
    movi.tag("movi");
    Bytes idx1;
    idx1.tag("idx1");
    idx1.u32(16 * count);
    for (const Image& frame : frames) {
        Bytes chunk;
        if (jpeg)
            chunk.data = jpegBytes(frame, 90);
        else
            appendBgrRows(chunk, frame);
        const char* chunkTag = jpeg ? "00dc" : "00db";
        // Offsets in the index count from the "movi" tag.
        idx1.tag(chunkTag);
        idx1.u32(0x10); // AVIIF_KEYFRAME
        // movi holds "LIST", the size and then "movi", so the first frame's offset is 12 - 8 = 4.
        idx1.u32(static_cast<std::uint32_t>(movi.size() - 8));
        idx1.u32(static_cast<std::uint32_t>(chunk.size()));
        movi.tag(chunkTag);
        movi.u32(static_cast<std::uint32_t>(chunk.size()));
        movi.append(chunk);
        // The pad byte is counted in neither the chunk's size nor its index length.
        if (chunk.size() % 2)
            movi.u8(0); // chunks start on even offsets
    }
    movi.patch32(4, static_cast<std::uint32_t>(movi.size() - 8));

    Bytes riff;
    riff.tag("RIFF");
    // "AVI " plus the three lists that follow it.
    riff.u32(static_cast<std::uint32_t>(4 + hdrl.size() + movi.size() + idx1.size()));
    riff.tag("AVI ");
    riff.append(hdrl);
    riff.append(movi);
    riff.append(idx1);
    return save(path, riff);
}

} // namespace datagen
