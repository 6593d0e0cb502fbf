// The AVI stream on FFmpeg: length, frame time and size of the generated
// clips and of clips the test writes in two codecs; frame n after frame m in
// any order, also for codecs whose decoder holds frames back; empty chunks;
// a header that claims more frames than the file holds; the 256 x 256
// picture bottom row first in blue, green, red; and damaged files that fail
// without a crash.

#include "platform/video.h"
#include "tests/support/encoded_clip.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string dataClip(int n) { return std::string(VARNO_DATA_DIR) + "/Tekstury/Tv/" + std::to_string(n) + ".avi"; }

using Picture = std::vector<unsigned char>;

struct OpenClip {
    AviStream* stream = nullptr;
    AviStreamInfo info{};
    AviOpenResult result;
    explicit OpenClip(const std::string& path) : result(openAviStream(path.c_str(), &stream, &info)) {}
    ~OpenClip() { closeAviStream(stream); }
    Picture frame(int n, bool* ok = nullptr) const
    {
        Picture picture(videoPictureBytes, 0x55);
        const bool read = readAviFrame(stream, n, picture.data());
        if (ok)
            *ok = read;
        else
            EXPECT_TRUE(read) << "frame " << n;
        return picture;
    }
};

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
}

class VideoCodecTest : public ::testing::TestWithParam<ClipCodec> {};

TEST_P(VideoCodecTest, ReportsLengthFrameTimeAndSize)
{
    OpenClip c(writeClip(GetParam(), 80, 48));
    ASSERT_EQ(c.result, AviOpenResult::opened);
    EXPECT_EQ(c.info.frameCount, clipFrames);
    EXPECT_EQ(c.info.lengthMs, clipFrames * 1000 / clipFps);
    EXPECT_EQ(c.info.frameWidth, 80);
    EXPECT_EQ(c.info.frameHeight, 48);
}

TEST_P(VideoCodecTest, DeliversTheFrameAskedForAfterAnyOther)
{
    OpenClip c(writeClip(GetParam(), 80, 48));
    ASSERT_EQ(c.result, AviOpenResult::opened);
    // Sequential, the same again, backward by one and by many, far ahead, the
    // last frame, back to the first.
    const int order[] = {0, 1, 2, 3, 3, 2, 20, 5, 29, 0, 28, 27, 12, 13, 29, 0};
    for (int n : order)
        EXPECT_EQ(frameShown(c.frame(n)), n);
}

TEST_P(VideoCodecTest, ThePictureIsUprightStretchedAndBlueGreenRed)
{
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
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoCodecTest, ::testing::Values(ClipCodec::Dib, ClipCodec::Mjpeg),
                         [](const auto& test) { return test.param == ClipCodec::Dib ? "Dib" : "Mjpeg"; });

// Clips as a user's encoder writes them. With B-frames the decoder gives each
// frame only after the chunks of frames shown later, and a key frame's chunk
// comes before frames shown before it; frame n is still the n-th frame shown.
struct Encoding {
    const char* name;
    ClipEncoder encoder;
};

const Encoding encodings[] = {
    {"mpeg4", ClipEncoder::mpeg4},
    {"mpeg4TwoBFrames", ClipEncoder::mpeg4TwoBFrames},
    {"mpeg2BFrames", ClipEncoder::mpeg2BFrames},
    {"h264BFrames", ClipEncoder::h264BFrames},
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

constexpr int encodedFrames = 50;
constexpr int lastFrame = -1; // stands for the clip's last frame in an order

struct ReadingOrder {
    const char* name;
    std::vector<int> frames;
};

const ReadingOrder readingOrders[] = {
    // From the start: in order, then ahead past two key frames, then to the end.
    {"onward", {0, 1, 2, 25, 26, lastFrame}},
    // Straight to the end of a clip just opened, back to the start, ahead
    // past two key frames, and back to a key frame whose chunk comes before
    // two frames shown before it.
    {"backAndForth", {lastFrame, 0, 25, 12}},
};

std::vector<int> framesUpTo(int count)
{
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n)
        numbers.push_back(n);
    return numbers;
}

void PrintTo(const ReadingOrder& o, std::ostream* os) { *os << o.name; }

class VideoEncodedClipTest : public ::testing::TestWithParam<std::tuple<Encoding, ReadingOrder>> {};

TEST_P(VideoEncodedClipTest, EachFrameIsTheFrameAskedFor)
{
    const auto& [encoding, order] = GetParam();
    if (!clipEncoderPresent(encoding.encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << encoding.name;
    const std::string path = scratchFolder() + "/" + encoding.name + ".avi";
    ASSERT_TRUE(writeEncodedClip(path, encoding.encoder, framesUpTo(encodedFrames)));
    const RecordedLoadLines lines;
    OpenClip c(path);
    ASSERT_EQ(c.result, AviOpenResult::opened);
    ASSERT_EQ(c.info.frameCount, encodedFrames);
    for (int n : order.frames) {
        if (n == lastFrame)
            n = encodedFrames - 1;
        EXPECT_EQ(encodedClipNumber(c.frame(n).data()), n) << "frame " << n;
    }
    EXPECT_EQ(lines.lines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EncodersAndOrders, VideoEncodedClipTest,
                         ::testing::Combine(::testing::ValuesIn(encodings), ::testing::ValuesIn(readingOrders)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
                         });

// Frames 1, 2, 5, 9 and 10 have no picture: the writer stores empty chunks,
// also right after the first frame, where a writer that holds frames back
// leaves them.
struct EmptyChunks {
    const char* name;
    ClipEncoder encoder;
    // The writer starts the clip this many frames late: the first picture
    // is decoded only after as many chunks more, and the frames before it
    // repeat it.
    int delay;
};

void PrintTo(const EmptyChunks& e, std::ostream* os) { *os << e.name; }

class VideoEmptyChunkTest : public ::testing::TestWithParam<EmptyChunks> {};

TEST_P(VideoEmptyChunkTest, AnEmptyChunkShowsTheFrameBeforeIt)
{
    const EmptyChunks& e = GetParam();
    const std::vector<int> written = {0, 3, 4, 6, 7, 8, 11, 12, 13, 14};
    const std::string path = scratchFolder() + "/empty-chunks-" + e.name + ".avi";
    ASSERT_TRUE(writeEncodedClip(path, e.encoder, written));
    const RecordedLoadLines lines;
    OpenClip c(path);
    ASSERT_EQ(c.result, AviOpenResult::opened);
    ASSERT_EQ(c.info.frameCount, 15 + e.delay);
    auto shownFor = [&](int n) {
        int shown = written.front();
        for (int w : written)
            if (w <= n - e.delay)
                shown = w;
        return shown;
    };
    std::vector<int> order = framesUpTo(c.info.frameCount);
    // Back into a run of empty chunks, to the ones after the first frame, and
    // on to the last frame.
    for (int n : {10, 2, 9, c.info.frameCount - 1, 0})
        order.push_back(n);
    for (int n : order)
        EXPECT_EQ(encodedClipNumber(c.frame(n).data()), shownFor(n)) << "frame " << n;
    EXPECT_EQ(lines.lines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Encoders, VideoEmptyChunkTest,
                         ::testing::Values(EmptyChunks{"mpeg4", ClipEncoder::mpeg4, 0},
                                           EmptyChunks{"mpeg4TwoBFrames", ClipEncoder::mpeg4TwoBFrames, 2}),
                         NamedAfterName());

TEST(VideoStream, AHeaderClaimingMoreFramesThanTheIndexListsIsAsLongAsTheIndex)
{
    // Ten frames, the sixth an empty chunk that the index leaves out; the
    // file's and the stream's headers claim 2,147,483,647 frames.
    std::vector<int> written = framesUpTo(10);
    written.erase(written.begin() + 5);
    const std::string path = scratchFolder() + "/claims-more.avi";
    ASSERT_TRUE(writeEncodedClip(path, ClipEncoder::mpeg4, written));
    std::vector<std::uint8_t> bytes = readWholeFile(path);
    auto patch = [&](const char* tag, std::size_t offset) {
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + offset + static_cast<std::size_t>(i)] = i == 3 ? 0x7F : 0xFF;
    };
    patch("avih", 16); // total frames
    patch("strh", 32); // the stream's length
    writeRawFile(path, bytes);
    const RecordedLoadLines lines;
    OpenClip c(path);
    ASSERT_EQ(c.result, AviOpenResult::opened);
    EXPECT_EQ(c.info.frameCount, 10);
    EXPECT_EQ(c.info.lengthMs, 400);
    EXPECT_EQ(encodedClipNumber(c.frame(9).data()), 9);
    EXPECT_EQ(lines.lines(), std::vector<std::string>{});
}

TEST(VideoStream, AChunkThatCannotBeDecodedIsRefusedAndNamedUnlikeAnEmptyOne)
{
    // Motion JPEG, one chunk's bytes zeroed: no picture starts there. The
    // first chunk too: the first frame that decodes is then not frame 0.
    const std::vector<std::uint8_t> good = readWholeFile(writeClip(ClipCodec::Mjpeg, 80, 48));
    for (int zeroed : {5, 0}) {
        SCOPED_TRACE("chunk " + std::to_string(zeroed) + " zeroed");
        std::vector<std::uint8_t> bytes = good;
        const std::string text(bytes.begin(), bytes.end());
        std::size_t at = text.find("00dc", text.find("movi"));
        for (int chunk = 0; chunk < zeroed && at != std::string::npos; ++chunk)
            at = text.find("00dc", at + 8);
        ASSERT_NE(at, std::string::npos);
        const std::size_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16;
        std::fill_n(bytes.begin() + static_cast<long>(at + 8), size, 0);
        const std::string path = scratchFolder() + "/zeroed-chunk-" + std::to_string(zeroed) + ".avi";
        writeRawFile(path, bytes);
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
}

TEST(VideoStream, FramesOutsideTheClipAreRefused)
{
    OpenClip c(writeClip(ClipCodec::Dib, 80, 48));
    ASSERT_EQ(c.result, AviOpenResult::opened);
    for (int n : {-1, clipFrames, 1 << 30}) {
        bool ok = true;
        const Picture p = c.frame(n, &ok);
        EXPECT_FALSE(ok) << n;
        EXPECT_EQ(p, Picture(videoPictureBytes, 0x55)) << "the picture is left as it was";
    }
    EXPECT_FALSE(readAviFrame(nullptr, 0, Picture(videoPictureBytes).data()));
}

// Damaged and foreign files: each fails to open, or opens and then fails on
// the frames it lacks, and nothing crashes.
struct Damage {
    const char* name;
    std::vector<std::uint8_t> (*make)(const std::vector<std::uint8_t>& good);
    AviOpenResult result;
    const char* line = nullptr; // refused: what the line says after the path
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> cutAt(const std::vector<std::uint8_t>& good, std::size_t size)
{
    return {good.begin(), good.begin() + static_cast<long>(std::min(size, good.size()))};
}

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
    {"cutInTheFrames", [](const auto& good) { return cutAt(good, good.size() / 3); }, AviOpenResult::opened},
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
        if (firstRefused < 0)
            EXPECT_TRUE(lines.lines().empty());
        else
            EXPECT_EQ(lines.lines(),
                      std::vector<std::string>{loadLine(path, "not an AVI clip varno can read (frame "
                                                                  + std::to_string(firstRefused)
                                                                  + " cannot be decoded)")});
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VideoDamageTest, ::testing::ValuesIn(damages),
                         NamedAfterName());

TEST(VideoStream, ZeroFramesVideoLessAndMissingFilesFailToOpen)
{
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
}

} // namespace
