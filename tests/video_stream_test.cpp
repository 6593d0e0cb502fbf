// The AVI stream on FFmpeg: length, frame time and size of the generated
// clips and of clips the test writes in several codecs; frame n after frame m
// in any order, also for codecs whose decoder holds frames back or packs two
// frames in a chunk; what reading costs in chunks decoded and seeks; empty
// chunks; a header that claims more frames than the file holds, and an index
// that lists fewer; clips cut short; damaged chunks; the 256 x 256 picture
// bottom row first in blue, green, red; damaged files that fail without a
// crash; and a pipe, a folder or a device by a clip's name, which fail
// without waiting.

#include "platform/video.h"
#include "platform/video_test_hooks.h"
#include "tests/support/bounded_step.h"
#include "tests/support/encoded_clip.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

std::string dataClip(int n) { return std::string(VARNO_DATA_DIR) + "/Tekstury/Tv/" + std::to_string(n) + ".avi"; }

using Picture = std::vector<unsigned char>;

constexpr int clipFrames = 30;
constexpr int clipFps = 25;

// A pixel of the picture by its column and its row counted from the bottom.
const unsigned char* pixel(const Picture& p, int column, int rowFromBottom)
{
    return &p[static_cast<std::size_t>(rowFromBottom) * videoPictureRowBytes + static_cast<std::size_t>(column) * 3];
}

int frameShown(const Picture& p)
{
    const unsigned char* coded = pixel(p, 64, 192); // top-left quarter
    return codedFrameNumber(coded[2]); // red is the third byte
}

// Little-endian 32-bit fields of a RIFF file.
std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

void setU32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void addU32At(std::vector<std::uint8_t>& bytes, std::size_t at, long long delta)
{
    setU32At(bytes, at, static_cast<std::uint32_t>(u32At(bytes, at) + delta));
}

// Where a chunk of the tag (its four characters) first starts, or npos.
std::size_t tagAt(const std::vector<std::uint8_t>& bytes, const char* tag)
{
    return std::string(bytes.begin(), bytes.end()).find(tag);
}

// The headers' frame counts: the file's total and the stream's length.
constexpr std::size_t totalFramesField = 8 + 16; // in avih
constexpr std::size_t streamLengthField = 8 + 32; // in strh

std::size_t chunkSize(const std::vector<std::uint8_t>& bytes, std::size_t chunk)
{
    return u32At(bytes, chunk + 4);
}

// The clip with the bytes of its video chunk k (from 0) zeroed: no picture
// starts in it.
std::vector<std::uint8_t> withChunkZeroed(std::vector<std::uint8_t> bytes, int k)
{
    const std::size_t chunk = aviVideoChunks(bytes).at(static_cast<std::size_t>(k));
    std::fill_n(bytes.begin() + static_cast<long>(chunk + 8), chunkSize(bytes, chunk), 0);
    return bytes;
}

// The clip with `count` empty chunks, and their index entries, before its
// first chunk, and its headers counting them: as a writer stores a clip whose
// first picture comes late.
std::vector<std::uint8_t> withEmptyChunksFirst(std::vector<std::uint8_t> bytes, int count)
{
    const std::size_t movi = tagAt(bytes, "movi");
    const std::size_t index = tagAt(bytes, "idx1");
    const std::size_t moved = 8 * static_cast<std::size_t>(count);
    // Index entries give a chunk's offset from the "movi" tag, 8 bytes in.
    std::vector<std::uint8_t> entries;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t entry[16] = {'0', '0', 'd', 'c', 0, 0, 0, 0,
                                        static_cast<std::uint8_t>(4 + 8 * i), 0, 0, 0, 0, 0, 0, 0};
        entries.insert(entries.end(), entry, entry + 16);
    }
    for (std::size_t entry = index + 8; entry + 16 <= index + 8 + u32At(bytes, index + 4); entry += 16)
        addU32At(bytes, entry + 8, static_cast<long long>(moved));
    addU32At(bytes, index + 4, static_cast<long long>(entries.size()));
    bytes.insert(bytes.begin() + static_cast<long>(index + 8), entries.begin(), entries.end());
    std::vector<std::uint8_t> chunks;
    for (int i = 0; i < count; ++i)
        chunks.insert(chunks.end(), {'0', '0', 'd', 'c', 0, 0, 0, 0});
    bytes.insert(bytes.begin() + static_cast<long>(movi + 4), chunks.begin(), chunks.end());
    addU32At(bytes, movi - 4, static_cast<long long>(moved));
    addU32At(bytes, 4, static_cast<long long>(moved + entries.size()));
    addU32At(bytes, tagAt(bytes, "avih") + totalFramesField, count);
    addU32At(bytes, tagAt(bytes, "strh") + streamLengthField, count);
    return bytes;
}

// The clip with its index's last `count` entries left out, as a writer that
// could not list every chunk in it leaves it.
std::vector<std::uint8_t> withoutLastIndexEntries(std::vector<std::uint8_t> bytes, int count)
{
    const std::size_t index = tagAt(bytes, "idx1");
    const std::size_t dropped = 16 * static_cast<std::size_t>(count);
    const std::size_t end = index + 8 + u32At(bytes, index + 4);
    bytes.erase(bytes.begin() + static_cast<long>(end - dropped), bytes.begin() + static_cast<long>(end));
    addU32At(bytes, index + 4, -static_cast<long long>(dropped));
    addU32At(bytes, 4, -static_cast<long long>(dropped));
    return bytes;
}

// The file's first `size` bytes.
std::vector<std::uint8_t> cutAt(const std::vector<std::uint8_t>& good, std::size_t size)
{
    return {good.begin(), good.begin() + static_cast<long>(std::min(size, good.size()))};
}

// The video chunks that the file holds whole.
int wholeChunks(const std::vector<std::uint8_t>& bytes)
{
    int whole = 0;
    for (std::size_t chunk : aviVideoChunks(bytes))
        if (chunk + 8 + chunkSize(bytes, chunk) <= bytes.size())
            ++whole;
    return whole;
}

std::string writeClip(ClipCodec codec, int width, int height)
{
    std::vector<ClipFrame> frames;
    for (int n = 0; n < clipFrames; ++n)
        frames.push_back(codedFrame(n, width, height));
    const std::string path = scratchFolder() + (codec == ClipCodec::Dib ? "/dib.avi" : "/mjpeg.avi");
    writeAviFile(path, frames, clipFps, codec);
    return path;
}

TEST(VideoStream, TheGeneratedClipsOpenWithTheirLengthAndSize)
{
    runBounded("opening the generated clips", [&] {
        const int frames[] = {0, 30, 45, 30};
        for (int clip = 1; clip <= 3; ++clip) {
            SCOPED_TRACE(dataClip(clip));
            OpenClip c(dataClip(clip));
            ASSERT_EQ(c.result, AviOpenResult::opened);
            EXPECT_EQ(c.info.frameCount, frames[clip]);
            EXPECT_EQ(c.info.lengthMs, frames[clip] * 1000 / 15);
            EXPECT_EQ(c.info.frameWidth, 128);
            EXPECT_EQ(c.info.frameHeight, 96);
        }
    });
}

// The number a generated clip's frame carries in its bottom strip: eight
// cells across the width, the lowest bit on the left, white for 1.
int stripNumber(const Picture& p)
{
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const unsigned char* px = pixel(p, 32 * bit + 16, 8);
        if (px[0] + px[1] + px[2] > 3 * 128)
            number |= 1 << bit;
    }
    return number;
}

TEST(VideoStream, TheGeneratedClipsGiveTheFrameAskedForInAnyOrder)
{
    runBounded("reading the generated clips", [&] {
        // Clip 1 is uncompressed, clip 2 motion JPEG, clip 3 MPEG-4 with a key
        // frame every twelve frames, where a frame behind the last one or far
        // ahead of it needs a seek to a key frame and decoding on from there.
        for (int clip : {1, 2, 3}) {
            SCOPED_TRACE(dataClip(clip));
            OpenClip c(dataClip(clip));
            ASSERT_EQ(c.result, AviOpenResult::opened);
            std::vector<Picture> sequential;
            for (int n = 0; n < c.info.frameCount; ++n) {
                sequential.push_back(c.frame(n));
                ASSERT_EQ(stripNumber(sequential.back()), n);
            }
            const int last = c.info.frameCount - 1;
            // The same again, back by one, back across a key frame, far ahead,
            // the last, back to the first, and ahead within a few frames.
            const int order[] = {last, 0, 7, 7, 6, 13, 11, 25, 2, last - 1, last, 1, 12, 0, 3, 5, 29};
            for (int n : order) {
                const Picture p = c.frame(n);
                EXPECT_EQ(stripNumber(p), n);
                EXPECT_EQ(p, sequential[static_cast<std::size_t>(n)]) << "frame " << n;
            }
        }
    });
}

class VideoCodecTest : public ::testing::TestWithParam<ClipCodec> {};

TEST_P(VideoCodecTest, ReportsLengthFrameTimeAndSize)
{
    runBounded("opening the clip", [&] {
        OpenClip c(writeClip(GetParam(), 80, 48));
        ASSERT_EQ(c.result, AviOpenResult::opened);
        EXPECT_EQ(c.info.frameCount, clipFrames);
        EXPECT_EQ(c.info.lengthMs, clipFrames * 1000 / clipFps);
        EXPECT_EQ(c.info.frameWidth, 80);
        EXPECT_EQ(c.info.frameHeight, 48);
    });
}

TEST_P(VideoCodecTest, DeliversTheFrameAskedForAfterAnyOther)
{
    runBounded("reading the clip", [&] {
        OpenClip c(writeClip(GetParam(), 80, 48));
        ASSERT_EQ(c.result, AviOpenResult::opened);
        // Sequential, the same again, backward by one and by many, far ahead, the
        // last frame, back to the first.
        const int order[] = {0, 1, 2, 3, 3, 2, 20, 5, 29, 0, 28, 27, 12, 13, 29, 0};
        for (int n : order)
            EXPECT_EQ(frameShown(c.frame(n)), n);
    });
}

TEST_P(VideoCodecTest, ThePictureIsUprightStretchedAndBlueGreenRed)
{
    runBounded("reading the clip", [&] {
        OpenClip c(writeClip(GetParam(), 80, 48));
        ASSERT_EQ(c.result, AviOpenResult::opened);
        const Picture p = c.frame(3);
        ASSERT_EQ(p.size(), 256u * 256u * 3u);
        struct Expect {
            int column, rowFromBottom;
            int b, g, r;
        } expected[] = {
            {0, 0, 255, 0, 0},        {255, 0, 255, 0, 0},     {128, 100, 255, 0, 0}, // bottom half blue
            {10, 250, 30, 200, 28},   {100, 140, 30, 200, 28},                        // top left: frame 3
            {150, 200, 255, 255, 255}, {255, 255, 255, 255, 255},                     // top right white
        };
        for (const Expect& e : expected) {
            const unsigned char* px = pixel(p, e.column, e.rowFromBottom);
            SCOPED_TRACE("column " + std::to_string(e.column) + ", row " + std::to_string(e.rowFromBottom));
            EXPECT_NEAR(px[0], e.b, 6);
            EXPECT_NEAR(px[1], e.g, 6);
            EXPECT_NEAR(px[2], e.r, 6);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoCodecTest, ::testing::Values(ClipCodec::Dib, ClipCodec::Mjpeg),
                         [](const auto& test) { return test.param == ClipCodec::Dib ? "Dib" : "Mjpeg"; });

// Clips as a user's encoder writes them. With B-frames the decoder gives each
// frame only after the chunks of frames shown later, and a key frame's chunk
// comes before frames shown before it; frame n is still the n-th frame shown.
struct Encoding {
    const char* name;
    ClipEncoder encoder;
    int frames; // of the 50 coded
};

constexpr int encodedFrames = 50;

const Encoding encodings[] = {
    {"mpeg4", ClipEncoder::mpeg4, encodedFrames},
    {"mpeg4TwoBFrames", ClipEncoder::mpeg4TwoBFrames, encodedFrames},
    {"mpeg2BFrames", ClipEncoder::mpeg2BFrames, encodedFrames},
    {"h264BFrames", ClipEncoder::h264BFrames, encodedFrames},
    // Packed: after a seek to a key frame, or to the frame not coded that
    // the index flags as one, the decoder starts on a P-frame whose reference
    // came before the seek.
    {"xvidPacked", ClipEncoder::xvidPacked, encodedFrames - 2},
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

struct ReadingOrder {
    const char* name;
    std::vector<int> (*frames)(int count);
};

const ReadingOrder readingOrders[] = {
    // From the start: in order, then ahead past two key frames, then to the end.
    {"onward", [](int count) { return std::vector<int>{0, 1, 2, 25, 26, count - 1}; }},
    // Straight to the end of a clip just opened, back to the start, ahead
    // past two key frames, and back to a key frame whose chunk comes before
    // two frames shown before it.
    {"backAndForth", [](int count) { return std::vector<int>{count - 1, 0, 25, 12}; }},
    // Every frame, last to first: each a seek.
    {"backward", [](int count) {
         std::vector<int> frames = framesUpTo(count);
         return std::vector<int>(frames.rbegin(), frames.rend());
     }},
    // Sixty frames anywhere, the same ones on every run.
    {"atRandom", [](int count) {
         std::vector<int> frames;
         unsigned v = 2024;
         for (int i = 0; i < 60; ++i)
             frames.push_back(static_cast<int>((v = v * 1103515245u + 12345u) >> 16) % count);
         return frames;
     }},
};

void PrintTo(const ReadingOrder& o, std::ostream* os) { *os << o.name; }

// The clip of the encoding, written once a test.
std::string writeEncoding(const Encoding& e)
{
    const std::string path = scratchFolder() + "/" + e.name + ".avi";
    if (!writeEncodedClip(path, e.encoder, framesUpTo(encodedFrames)))
        return {};
    return path;
}

class VideoEncodedClipTest : public ::testing::TestWithParam<std::tuple<Encoding, ReadingOrder>> {};

TEST_P(VideoEncodedClipTest, EachFrameIsTheFrameAskedFor)
{
    if (!clipEncoderPresent(std::get<0>(GetParam()).encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << std::get<0>(GetParam()).name;
    runBounded("reading the clip", [&] {
        const auto& [encoding, order] = GetParam();
        const std::string path = writeEncoding(encoding);
        ASSERT_FALSE(path.empty());
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        ASSERT_EQ(c.info.frameCount, encoding.frames);
        for (int n : order.frames(c.info.frameCount))
            EXPECT_EQ(encodedClipNumber(c.frame(n).data()), n) << "frame " << n;
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

INSTANTIATE_TEST_SUITE_P(EncodersAndOrders, VideoEncodedClipTest,
                         ::testing::Combine(::testing::ValuesIn(encodings), ::testing::ValuesIn(readingOrders)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
                         });

// What a read costs, counted by the reader: chunks handed to the decoder and
// seeks.
AviReadCost costOf(const OpenClip& c, int n, int* shown)
{
    const AviReadCost before = aviReadCost(c.stream);
    *shown = encodedClipNumber(c.frame(n).data());
    const AviReadCost after = aviReadCost(c.stream);
    return {after.packets - before.packets, after.seeks - before.seeks};
}

// Each test reads the clip of its encoding, opened afresh.
class VideoReadCostTest : public ::testing::TestWithParam<Encoding> {
protected:
    void SetUp() override
    {
        if (!clipEncoderPresent(GetParam().encoder))
            GTEST_SKIP() << "this FFmpeg has no encoder for " << GetParam().name;
        path = writeEncoding(GetParam());
        ASSERT_FALSE(path.empty());
    }
    std::string path;
};

// Played in order, each frame is the one chunk that brings it (none for the
// frames the decoder still holds at the end), never a seek.
TEST_P(VideoReadCostTest, FrameNPlusOneAfterFrameNIsOneChunkAndNoSeek)
{
    runBounded("reading the clip", [&] {
        const OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        int shown = -1;
        costOf(c, 0, &shown);
        ASSERT_EQ(shown, 0);
        for (int n = 1; n < c.info.frameCount; ++n) {
            const AviReadCost cost = costOf(c, n, &shown);
            EXPECT_EQ(shown, n);
            EXPECT_LE(cost.packets, 1) << "frame " << n;
            EXPECT_EQ(cost.seeks, 0) << "frame " << n;
        }
    });
}

// With B-frames, frame 46 is shown before key frame 48, whose chunk comes
// before it (an open group of pictures): the key frame at or before its chunk
// does not serve, the one a group back does. Reading it from the start
// instead is all 46 chunks before it; a group back is no more than two
// groups of 12.
TEST_P(VideoReadCostTest, ABackwardReadGoesBackAGroupOrTwoNotToTheStart)
{
    runBounded("reading the clip", [&] {
        const OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        int shown = -1;
        costOf(c, c.info.frameCount - 1, &shown);
        const AviReadCost cost = costOf(c, 46, &shown);
        EXPECT_EQ(shown, 46);
        EXPECT_LE(cost.packets, 24);
    });
}

INSTANTIATE_TEST_SUITE_P(Encoders, VideoReadCostTest, ::testing::ValuesIn(encodings), NamedAfterName());

// The exact cost of each read from a clip just opened: the chunks handed to
// the decoder and the seeks. Opening reads no chunk and seeks nowhere. In
// order from the start, frame n is the one chunk that brings it; the first
// frame also waits for the chunks the decoder holds back to reorder, and the
// last frames of the clip come from the decoder's hold for none. A frame
// held, or the one before it, costs nothing. Up to 24 frames ahead the
// decoder goes on; further ahead, or further back, one seek to the key frame
// at or before the frame's chunk, and the chunks from there to the one that
// brings it. The clips have a key frame every 12 frames; with two B-frames
// their chunks run I0 P3 B1 B2 P6 B4 B5 P9 B7 B8 I12 B10 B11 P15 ..., each
// B-frame's chunk after that of the reference shown after it.
struct CostStep {
    int frame;
    long long packets;
    long long seeks;
};

struct CostCase {
    const char* name;
    ClipEncoder encoder;
    std::vector<CostStep> steps;
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

// Every frame of the 50 in order, the first one `held` chunks late.
std::vector<CostStep> inOrderSteps(int held)
{
    std::vector<CostStep> steps;
    for (int n = 0; n < encodedFrames; ++n)
        steps.push_back({n, n == 0 ? 1 + held : n >= encodedFrames - held ? 0 : 1, 0});
    return steps;
}

const CostCase costCases[] = {
    {"inOrder", ClipEncoder::mpeg4, inOrderSteps(0)},
    {"inOrderTwoBFrames", ClipEncoder::mpeg4TwoBFrames, inOrderSteps(1)},
    // Again, the one before, and two back: from key frame 0 again.
    {"heldBeforeAndBack", ClipEncoder::mpeg4, {{5, 6, 0}, {5, 0, 0}, {4, 0, 0}, {3, 4, 1}}},
    // 24 ahead is within reach, 25 is not: key frame 24, then frame 25.
    {"withinReach", ClipEncoder::mpeg4, {{0, 1, 0}, {24, 24, 0}}},
    {"pastReach", ClipEncoder::mpeg4, {{0, 1, 0}, {25, 2, 1}}},
    // Key frame 36 and four more; then back across key frame 12 to key frame 0.
    {"farAheadThenBack", ClipEncoder::mpeg4, {{0, 1, 0}, {40, 5, 1}, {11, 12, 1}}},
    // Key frame 36 is chunk 34, B-frame 40 chunk 41: eight chunks.
    {"farAheadTwoBFrames", ClipEncoder::mpeg4TwoBFrames, {{0, 2, 0}, {40, 8, 1}}},
};

class VideoExactCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(VideoExactCostTest, EachReadCostsTheChunksAndSeeksItNeeds)
{
    const CostCase& cost = GetParam();
    if (!clipEncoderPresent(cost.encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << cost.name;
    runBounded("reading the clip", [&] {
        const std::string path = scratchFolder() + "/cost-" + cost.name + ".avi";
        ASSERT_TRUE(writeEncodedClip(path, cost.encoder, framesUpTo(encodedFrames)));
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        const AviReadCost opened = aviReadCost(c.stream);
        EXPECT_EQ(opened.packets, 0);
        EXPECT_EQ(opened.seeks, 0);
        for (const CostStep& step : cost.steps) {
            int shown = -1;
            const AviReadCost read = costOf(c, step.frame, &shown);
            EXPECT_EQ(shown, step.frame);
            EXPECT_EQ(read.packets, step.packets) << "chunks decoded for frame " << step.frame;
            EXPECT_EQ(read.seeks, step.seeks) << "seeks for frame " << step.frame;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Reads, VideoExactCostTest, ::testing::ValuesIn(costCases), NamedAfterName());

// Frames 1, 2, 5, 9 and 10 have no picture: the writer stores empty chunks,
// also right after the first frame, where a writer that holds frames back
// leaves them. Where the clip starts later, empty chunks and their index
// entries come before its first picture, which they show.
struct EmptyChunks {
    const char* name;
    ClipEncoder encoder;
    std::vector<int> written;
    // The writer starts the clip this many frames late: the first picture
    // is decoded only after as many chunks more, and the frames before it
    // repeat it.
    int delay;
    int emptyFirst = 0; // of those frames, the empty chunks before the first one
};

void PrintTo(const EmptyChunks& e, std::ostream* os) { *os << e.name; }

class VideoEmptyChunkTest : public ::testing::TestWithParam<EmptyChunks> {};

TEST_P(VideoEmptyChunkTest, AnEmptyChunkShowsTheFrameBeforeIt)
{
    runBounded("reading the clip", [&] {
        const EmptyChunks& e = GetParam();
        const std::string path = scratchFolder() + "/empty-chunks-" + e.name + ".avi";
        ASSERT_TRUE(writeEncodedClip(path, e.encoder, e.written));
        const std::vector<std::uint8_t> bytes = withEmptyChunksFirst(readWholeFile(path), e.emptyFirst);
        writeRawFile(path, bytes);
        const std::vector<std::size_t> chunks = aviVideoChunks(bytes);
        for (int n = 0; n < e.emptyFirst; ++n)
            ASSERT_EQ(chunkSize(bytes, chunks.at(static_cast<std::size_t>(n))), 0u) << "chunk " << n << " is empty";
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        ASSERT_EQ(c.info.frameCount, 15 + e.delay);
        auto shownFor = [&](int n) {
            int shown = e.written.front();
            for (int w : e.written)
                if (w <= n - e.delay)
                    shown = w;
            return shown;
        };
        std::vector<int> order = framesUpTo(c.info.frameCount);
        // Back into a run of empty chunks, to the ones after the first frame (or
        // before it), and on to the last frame.
        for (int n : {10, 2, 9, c.info.frameCount - 1, 0, 6, 1})
            order.push_back(n);
        for (int n : order)
            EXPECT_EQ(encodedClipNumber(c.frame(n).data()), shownFor(n)) << "frame " << n;
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

const std::vector<int> emptyChunksBetween = {0, 3, 4, 6, 7, 8, 11, 12, 13, 14};

INSTANTIATE_TEST_SUITE_P(Encoders, VideoEmptyChunkTest,
                         ::testing::Values(EmptyChunks{"mpeg4", ClipEncoder::mpeg4, emptyChunksBetween, 0},
                                           EmptyChunks{"mpeg4TwoBFrames", ClipEncoder::mpeg4TwoBFrames,
                                                       emptyChunksBetween, 2},
                                           EmptyChunks{"mpeg4EmptyChunksFirst", ClipEncoder::mpeg4,
                                                       emptyChunksBetween, 3, 3}),
                         NamedAfterName());

TEST(VideoStream, AHeaderClaimingMoreFramesThanTheIndexListsIsAsLongAsTheIndex)
{
    runBounded("reading the clip", [&] {
        // Ten frames, the sixth an empty chunk that the index leaves out; the
        // file's and the stream's headers claim 2,147,483,647 frames.
        std::vector<int> written = framesUpTo(10);
        written.erase(written.begin() + 5);
        const std::string path = scratchFolder() + "/claims-more.avi";
        ASSERT_TRUE(writeEncodedClip(path, ClipEncoder::mpeg4, written));
        std::vector<std::uint8_t> bytes = readWholeFile(path);
        setU32At(bytes, tagAt(bytes, "avih") + totalFramesField, 0x7FFFFFFF);
        setU32At(bytes, tagAt(bytes, "strh") + streamLengthField, 0x7FFFFFFF);
        writeRawFile(path, bytes);
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        EXPECT_EQ(c.info.frameCount, 10);
        EXPECT_EQ(c.info.lengthMs, 400);
        EXPECT_EQ(encodedClipNumber(c.frame(9).data()), 9);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

// An index that stops short of the stream's chunks, as the idx1 of an OpenDML
// file over 1 GB without a super index lists only the file's first part: the
// chunks after its last entry are frames all the same, and the header's
// count holds. Read past the index, straight away and after frames back.
TEST(VideoStream, AnIndexThatStopsShortOfTheChunksDoesNotShortenTheClip)
{
    runBounded("reading the clip", [&] {
        const std::string path = scratchFolder() + "/index-stops-short.avi";
        ASSERT_TRUE(writeEncodedClip(path, ClipEncoder::mpeg4, framesUpTo(10)));
        writeRawFile(path, withoutLastIndexEntries(readWholeFile(path), 3));
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        EXPECT_EQ(c.info.frameCount, 10);
        EXPECT_EQ(c.info.lengthMs, 400);
        for (int n : {9, 7, 0, 8, 6, 9})
            EXPECT_EQ(encodedClipNumber(c.frame(n).data()), n) << "frame " << n;
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

// A download that stopped: an MPEG-4 clip with B-frames cut in the middle of
// its 26th chunk, without the index that would have come at its end, its
// headers claiming 50 frames. Once a read has met the cut, the clip is the
// 25 frames of its whole chunks: a frame past them is refused without a
// chunk decoded or a seek, on every loop, and the line says where the clip
// ends, once. Played in order, or first asked for a frame past the cut.
struct CutRead {
    const char* name;
    std::vector<int> first; // frames asked for before two loops over the whole claimed length
};

void PrintTo(const CutRead& r, std::ostream* os) { *os << r.name; }

class VideoCutClipTest : public ::testing::TestWithParam<CutRead> {};

TEST_P(VideoCutClipTest, IsAsLongAsItsWholeChunksAndNeverDecodesPastThem)
{
    runBounded("reading the clip", [&] {
        const std::string path = scratchFolder() + "/cut-" + GetParam().name + ".avi";
        ASSERT_TRUE(writeEncodedClip(path, ClipEncoder::mpeg4TwoBFrames, framesUpTo(encodedFrames)));
        const std::vector<std::uint8_t> whole = readWholeFile(path);
        const std::size_t chunk25 = aviVideoChunks(whole).at(25);
        writeRawFile(path, cutAt(whole, chunk25 + 8 + chunkSize(whole, chunk25) / 2));
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        ASSERT_EQ(c.info.frameCount, encodedFrames);
        constexpr int readable = 25;
        std::vector<int> order = GetParam().first;
        for (int loop = 0; loop < 2; ++loop)
            for (int n = 0; n < encodedFrames; ++n)
                order.push_back(n);
        bool cutMet = false;
        for (int n : order) {
            const AviReadCost before = aviReadCost(c.stream);
            bool ok = false;
            const Picture p = c.frame(n, &ok);
            const AviReadCost after = aviReadCost(c.stream);
            EXPECT_EQ(ok, n < readable) << "frame " << n;
            if (ok) {
                EXPECT_EQ(encodedClipNumber(p.data()), n);
            } else if (cutMet) {
                EXPECT_EQ(after.packets, before.packets) << "chunks decoded for frame " << n;
                EXPECT_EQ(after.seeks, before.seeks) << "seeks for frame " << n;
            }
            cutMet = cutMet || !ok;
        }
        EXPECT_EQ(aviFrameCount(c.stream), readable);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, "cut short (25 of 50 frames)")});
    });
}

INSTANTIATE_TEST_SUITE_P(Reads, VideoCutClipTest,
                         ::testing::Values(CutRead{"inOrder", {}}, CutRead{"pastTheCutFirst", {40, 12, 30}}),
                         NamedAfterName());

// MPEG-4 with two B-frames: the chunks run I0 P3 B1 B2 P6 B4 B5 ..., so the
// 20th holds P-frame 21, which B-frames 19 and 20 lean on, and the 22nd
// B-frame 20. Zeroed, the chunk is refused: that frame, and no other, is
// refused and named; the frames leaning on a refused reference show the
// frame before them; and no frame, in order or read backwards, shows a
// picture older than the frame before it shows.
struct RefusedChunk {
    const char* name;
    int chunk;
    int refused;
    std::vector<std::pair<int, int>> shown; // frames that show another one: frame, the one shown
    std::vector<int> damaged;               // frames decoded from a reference that was not there
};

void PrintTo(const RefusedChunk& r, std::ostream* os) { *os << r.name; }

class VideoRefusedChunkTest : public ::testing::TestWithParam<RefusedChunk> {};

TEST_P(VideoRefusedChunkTest, OnlyTheFrameOfTheChunkIsRefusedAndNoFrameGoesBack)
{
    runBounded("reading the clip", [&] {
        const RefusedChunk& r = GetParam();
        const std::string path = scratchFolder() + "/refused-" + r.name + ".avi";
        ASSERT_TRUE(writeEncodedClip(path, ClipEncoder::mpeg4TwoBFrames, framesUpTo(encodedFrames)));
        writeRawFile(path, withChunkZeroed(readWholeFile(path), r.chunk));
        const RecordedLoadLines lines;
        OpenClip c(path);
        ASSERT_EQ(c.result, AviOpenResult::opened);
        // Read in order, then backwards: the same picture for each frame.
        std::vector<int> inOrder(encodedFrames, -2);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < encodedFrames; ++i) {
                const int n = pass == 0 ? i : encodedFrames - 1 - i;
                SCOPED_TRACE(pass == 0 ? "in order" : "backwards");
                bool ok = false;
                const int shown = encodedClipNumber(c.frame(n, &ok).data());
                EXPECT_EQ(ok, n != r.refused) << "frame " << n;
                if (!ok)
                    continue;
                const auto other =
                    std::find_if(r.shown.begin(), r.shown.end(), [&](const auto& s) { return s.first == n; });
                if (other != r.shown.end()) {
                    EXPECT_EQ(shown, other->second) << "frame " << n;
                } else if (std::find(r.damaged.begin(), r.damaged.end(), n) == r.damaged.end()) {
                    EXPECT_EQ(shown, n) << "frame " << n;
                } else {
                    EXPECT_TRUE(shown == -1 || shown <= n) << "frame " << n << " shows " << shown;
                }
                if (pass == 0)
                    inOrder[static_cast<std::size_t>(n)] = shown;
                else
                    EXPECT_EQ(shown, inOrder[static_cast<std::size_t>(n)]) << "frame " << n;
            }
        // A frame refused is skipped; one showing no number is no picture of the
        // clip's own to compare.
        int before = -1;
        for (int n = 0; n < encodedFrames; ++n) {
            const int shown = inOrder[static_cast<std::size_t>(n)];
            if (shown < 0)
                continue;
            EXPECT_GE(shown, before) << "frame " << n << " shows a picture older than the frame before it";
            before = shown;
        }
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, "not an AVI clip varno can read (frame "
                                                                             + std::to_string(r.refused)
                                                                             + " cannot be decoded)")});
    });
}

INSTANTIATE_TEST_SUITE_P(Chunks, VideoRefusedChunkTest,
                         ::testing::Values(RefusedChunk{"pFrame21", 19, 21, {{19, 18}, {20, 18}}, {22, 23}},
                                           RefusedChunk{"bFrame20", 21, 20, {}, {}}),
                         NamedAfterName());

TEST(VideoStream, AChunkThatCannotBeDecodedIsRefusedAndNamedUnlikeAnEmptyOne)
{
    runBounded("reading the clips", [&] {
        // Motion JPEG, one chunk's bytes zeroed: no picture starts there. The
        // first chunk too: the first frame that decodes is then not frame 0.
        const std::vector<std::uint8_t> good = readWholeFile(writeClip(ClipCodec::Mjpeg, 80, 48));
        for (int zeroed : {5, 0}) {
            SCOPED_TRACE("chunk " + std::to_string(zeroed) + " zeroed");
            const std::string path = scratchFolder() + "/zeroed-chunk-" + std::to_string(zeroed) + ".avi";
            writeRawFile(path, withChunkZeroed(good, zeroed));
            const RecordedLoadLines lines;
            OpenClip c(path);
            ASSERT_EQ(c.result, AviOpenResult::opened);
            for (int n : {3, 4, 5, 6, 5, 0, 1, 5, 29, 0}) {
                bool ok = false;
                const Picture p = c.frame(n, &ok);
                EXPECT_EQ(ok, n != zeroed) << "frame " << n;
                if (ok) {
                    EXPECT_EQ(frameShown(p), n);
                }
            }
            EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(
                                         path, "not an AVI clip varno can read (frame " + std::to_string(zeroed)
                                                   + " cannot be decoded)")});
        }
    });
}

TEST(VideoStream, FramesOutsideTheClipAreRefused)
{
    runBounded("reading the clip", [&] {
        OpenClip c(writeClip(ClipCodec::Dib, 80, 48));
        ASSERT_EQ(c.result, AviOpenResult::opened);
        for (int n : {-1, clipFrames, 1 << 30}) {
            bool ok = true;
            const Picture p = c.frame(n, &ok);
            EXPECT_FALSE(ok) << n;
            EXPECT_EQ(p, Picture(videoPictureBytes, 0x55)) << "the picture is left as it was";
        }
        EXPECT_FALSE(readAviFrame(nullptr, 0, Picture(videoPictureBytes).data()));
    });
}

// Damaged and foreign files: each fails to open, or opens and then fails on
// the frames it lacks, and nothing crashes.
struct Damage {
    const char* name;
    std::vector<std::uint8_t> (*make)(const std::vector<std::uint8_t>& good);
    AviOpenResult result;
    const char* line = nullptr; // refused: what the line says after the path
    bool cut = false;           // opened, and cut short at the end of its last whole chunk
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

const Damage damages[] = {
    {"empty", [](const auto&) { return std::vector<std::uint8_t>{}; }, AviOpenResult::streamFailed, "empty"},
    {"garbage", [](const auto&) {
         std::vector<std::uint8_t> b(5000);
         unsigned v = 12345;
         for (auto& x : b)
             x = static_cast<std::uint8_t>((v = v * 1103515245u + 12345u) >> 16);
         return b;
     }, AviOpenResult::streamFailed, "not an AVI clip varno can read (Invalid data found when processing input)"},
    {"riffHeaderOnly", [](const auto& good) { return cutAt(good, 12); }, AviOpenResult::streamFailed,
     "not an AVI clip varno can read (Invalid data found when processing input)"},
    {"cutInTheHeader", [](const auto& good) { return cutAt(good, 100); }, AviOpenResult::streamFailed,
     "not an AVI clip varno can read (Invalid data found when processing input)"},
    {"cutInTheFrames", [](const auto& good) { return cutAt(good, good.size() / 3); }, AviOpenResult::opened, nullptr,
     true},
    {"framesScrambled", [](const auto& good) {
         std::vector<std::uint8_t> b = good;
         for (std::size_t i = 400; i < b.size(); i += 7)
             b[i] = static_cast<std::uint8_t>(b[i] ^ 0xA5);
         return b;
     }, AviOpenResult::opened},
};

class VideoDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(VideoDamageTest, FailsWithoutACrash)
{
    runBounded("opening and reading the damaged clips", [&] {
        const Damage& d = GetParam();
        for (ClipCodec codec : {ClipCodec::Dib, ClipCodec::Mjpeg}) {
            const std::vector<std::uint8_t> good = readWholeFile(writeClip(codec, 80, 48));
            const std::string path = scratchFolder() + "/damaged-" + d.name + ".avi";
            writeRawFile(path, d.make(good));
            const RecordedLoadLines lines;
            OpenClip c(path);
            if (d.result == AviOpenResult::opened && c.result != AviOpenResult::opened) {
                // A damaged header may also be refused; that is fine, and said.
                EXPECT_EQ(lines.lines().size(), 1u);
                continue;
            }
            EXPECT_EQ(c.result, d.result);
            if (c.result != AviOpenResult::opened) {
                EXPECT_EQ(c.stream, nullptr);
                EXPECT_EQ(c.info.frameCount, 0);
                EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, d.line)});
                continue;
            }
            // Every frame asked for, in both directions: each either comes or is
            // refused, and the stream stays usable. The first frame refused is
            // named once; the others say nothing more.
            EXPECT_TRUE(lines.lines().empty());
            bool ok = false;
            int firstRefused = -1;
            auto ask = [&](int n) {
                c.frame(n, &ok);
                if (!ok && firstRefused < 0)
                    firstRefused = n;
            };
            for (int n = 0; n < c.info.frameCount; ++n)
                ask(n);
            for (int n = c.info.frameCount - 1; n >= 0; n -= 3)
                ask(n);
            ask(0);
            if (d.cut) {
                // The frames of the whole chunks come; the clip ends with them.
                const int whole = wholeChunks(d.make(good));
                EXPECT_EQ(firstRefused, whole);
                EXPECT_EQ(aviFrameCount(c.stream), whole);
                EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, "cut short (" + std::to_string(whole)
                                                                                      + " of 30 frames)")});
            } else if (firstRefused < 0)
                EXPECT_TRUE(lines.lines().empty());
            else
                EXPECT_EQ(lines.lines(),
                          std::vector<std::string>{loadLine(path, "not an AVI clip varno can read (frame "
                                                                      + std::to_string(firstRefused)
                                                                      + " cannot be decoded)")});
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Files, VideoDamageTest, ::testing::ValuesIn(damages),
                         NamedAfterName());

TEST(VideoStream, ZeroFramesVideoLessAndMissingFilesFailToOpen)
{
    runBounded("opening the clips", [&] {
        const std::string zero = scratchFolder() + "/zero.avi";
        writeAviFile(zero, {}, 25, ClipCodec::Dib);
        const std::string audio = scratchFolder() + "/audio.avi";
        writeAudioOnlyAvi(audio);
        const std::string missing = scratchFolder() + "/missing.avi";
        const std::pair<std::string, const char*> cases[] = {
            {zero, "not an AVI clip varno can read (no frames)"},
            {audio, "not an AVI clip varno can read (no video stream)"},
            {missing, "missing"},
        };
        for (const auto& [path, line] : cases) {
            const RecordedLoadLines lines;
            OpenClip c(path);
            EXPECT_EQ(c.result, AviOpenResult::streamFailed) << path;
            EXPECT_EQ(c.stream, nullptr);
            EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, line)});
        }
        AviStream* stream = nullptr;
        AviStreamInfo info{};
        const RecordedLoadLines lines;
        EXPECT_EQ(openAviStream(nullptr, &stream, &info), AviOpenResult::streamFailed);
        EXPECT_TRUE(lines.lines().empty()) << "no name, no file to name";
    });
}


// Only ends a hang: the open of a file that is no clip is an open and a look
// at what the name holds.
constexpr auto openLimit = std::chrono::seconds(10);

// A pipe, a folder or a device by a clip's name is no clip: the open returns
// at once, without waiting for a writer to the pipe, as a clip that cannot
// be read, and its line says what is there.
TEST(VideoStream, APipeAFolderOrADeviceByAClipsNameFailsWithoutWaiting)
{
    struct Case {
        const char* name;
        std::string (*make)();
        const char* line;
    };
    const Case cases[] = {
        {"pipe", [] {
             const std::string path = scratchFolder() + "/pipe.avi";
             std::filesystem::remove_all(path);
             EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
             return path;
         }, "cannot be read (not a file)"},
        {"folder", [] {
             const std::string path = scratchFolder() + "/folder.avi";
             std::filesystem::remove_all(path);
             EXPECT_TRUE(std::filesystem::create_directory(path));
             return path;
         }, "cannot be read (Is a directory)"},
        {"device", [] { return std::string("/dev/null"); }, "cannot be read (not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        runBounded("openAviStream of the " + std::string(c.name) + " " + path, [&] {
            const RecordedLoadLines lines;
            const OpenClip opened(path);
            EXPECT_EQ(opened.result, AviOpenResult::streamFailed);
            EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, c.line)});
        }, openLimit);
    }
}

} // namespace
