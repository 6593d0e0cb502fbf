// The AVI stream on FFmpeg at the end of a clip cut short inside a chunk, as
// a download that stopped leaves it: with B-frames, the chunks held whole are
// not the frames shown first, and up to the clip's new length each frame is
// still its own picture, in any reading order.

#include "platform/video.h"
#include "tests/support/encoded_clip.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Picture = std::vector<unsigned char>;

std::uint32_t u32At(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// Where each video chunk of a clip written by FFmpeg's AVI writer starts (at
// its four-character tag), in the order of the file.
std::vector<std::size_t> videoChunks(const Bytes& bytes)
{
    std::vector<std::size_t> chunks;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = text.find("movi");
    if (at == std::string::npos)
        return chunks;
    for (at += 4; at + 8 <= bytes.size();) {
        const std::size_t size = u32At(bytes, at + 4);
        if (text.compare(at, 4, "LIST") == 0) {
            at += 12;
            continue;
        }
        if (text.compare(at, 4, "idx1") == 0)
            break;
        if (text.compare(at + 2, 2, "dc") == 0 || text.compare(at + 2, 2, "db") == 0)
            chunks.push_back(at);
        at += 8 + size + (size & 1);
    }
    return chunks;
}

std::vector<int> framesUpTo(int count)
{
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n)
        numbers.push_back(n);
    return numbers;
}

constexpr int codedFrames = 50;

// Reading orders, each from a clip just opened that does not yet know where
// it is cut: every frame it claimed, so that some reads meet the cut.
struct ReadingOrder {
    const char* name;
    std::vector<int> (*frames)();
};

const ReadingOrder readingOrders[] = {
    {"inOrder", [] { return framesUpTo(codedFrames); }},
    {"backwards", [] {
         std::vector<int> frames;
         for (int n = codedFrames - 1; n >= 0; --n)
             frames.push_back(n);
         return frames;
     }},
    // Each frame once, shuffled the same way on every run.
    {"atRandom", [] {
         std::vector<int> frames = framesUpTo(codedFrames);
         unsigned v = 1977;
         for (std::size_t i = frames.size() - 1; i > 0; --i)
             std::swap(frames[i], frames[((v = v * 1103515245u + 12345u) >> 16) % (i + 1)]);
         return frames;
     }},
};

void PrintTo(const ReadingOrder& o, std::ostream* os) { *os << o.name; }

// A clip of the encoder cut halfway into the data of one chunk. The chunks
// the file still holds whole are frames 0 .. `length` - 1 and some frames
// after them, references that the frames of the chunks cut away were to be
// shown before: frame `length` is the first whose chunk is gone.
struct Cut {
    const char* name;
    ClipEncoder encoder;
    int chunk;  // the chunk cut, counted from 0
    int length; // the frames shown before the first one whose chunk is cut
    // Cut where the chunk starts instead: the decoder gets nothing of it to
    // make a frame of, and nothing tells what the chunk held.
    bool atItsStart = false;
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

// MPEG-4 with two B-frames stores I0 P3 B1 B2 P6 B4 B5 P9 B7 B8 I12 B10 B11
// ..., a key frame every 12 frames: from chunk 34 on, I36 B34 B35 P39 B37 B38.
// H.264 through libx264 with two B-frames and a B-pyramid, whose decoder
// holds two frames back, stores from chunk 34 on P35 B34 I36 P39 B37 B38.
// Where a B-frame's chunk is cut, the reference shown after it is whole.
const Cut cuts[] = {
    {"mpeg4IFrame36", ClipEncoder::mpeg4TwoBFrames, 34, 34},
    {"mpeg4PFrame39", ClipEncoder::mpeg4TwoBFrames, 37, 37},
    {"mpeg4FirstBFrame37", ClipEncoder::mpeg4TwoBFrames, 38, 37},
    {"mpeg4SecondBFrame38", ClipEncoder::mpeg4TwoBFrames, 39, 38},
    {"mpeg4SecondBFrame38AtItsStart", ClipEncoder::mpeg4TwoBFrames, 39, 38, true},
    {"h264FirstBFrame37", ClipEncoder::h264BFrames, 38, 37},
    {"h264SecondBFrame38", ClipEncoder::h264BFrames, 39, 38},
};

class VideoCutInAChunkTest : public ::testing::TestWithParam<std::tuple<Cut, ReadingOrder>> {};

TEST_P(VideoCutInAChunkTest, EachFrameUpToTheNewLengthIsItsOwnPicture)
{
    const auto& [cut, order] = GetParam();
    if (!clipEncoderPresent(cut.encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << cut.name;
    const std::string path = scratchFolder() + "/cut-in-" + cut.name + ".avi";
    ASSERT_TRUE(writeEncodedClip(path, cut.encoder, framesUpTo(codedFrames)));
    const Bytes whole = readWholeFile(path);
    const std::size_t chunk = videoChunks(whole).at(static_cast<std::size_t>(cut.chunk));
    const std::size_t size = u32At(whole, chunk + 4);
    ASSERT_GE(size, 2u);
    const std::size_t end = cut.atItsStart ? chunk : chunk + 8 + size / 2;
    writeRawFile(path, Bytes(whole.begin(), whole.begin() + static_cast<long>(end)));

    const RecordedLoadLines lines;
    AviStream* stream = nullptr;
    AviStreamInfo info{};
    ASSERT_EQ(openAviStream(path.c_str(), &stream, &info), AviOpenResult::opened);
    const std::unique_ptr<AviStream, void (*)(AviStream*)> closing(stream, closeAviStream);
    ASSERT_EQ(info.frameCount, codedFrames) << "the headers claim every frame coded";
    std::vector<int> read = order.frames();
    // Once more in order and backwards, now that the clip knows its length.
    for (int n = 0; n < codedFrames; ++n)
        read.push_back(n);
    for (int n = codedFrames - 1; n >= 0; --n)
        read.push_back(n);
    for (int n : read) {
        Picture picture(videoPictureBytes, 0x55);
        const bool ok = readAviFrame(stream, n, picture.data());
        EXPECT_EQ(ok, n < cut.length) << "frame " << n;
        if (ok) {
            EXPECT_EQ(encodedClipNumber(picture.data()), n) << "frame " << n;
        } else {
            EXPECT_EQ(picture, Picture(videoPictureBytes, 0x55)) << "frame " << n << " refused, its picture left";
        }
    }
    EXPECT_EQ(aviFrameCount(stream), cut.length);
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, "cut short (" + std::to_string(cut.length)
                                                                          + " of " + std::to_string(codedFrames)
                                                                          + " frames)")});
}

INSTANTIATE_TEST_SUITE_P(Chunks, VideoCutInAChunkTest,
                         ::testing::Combine(::testing::ValuesIn(cuts), ::testing::ValuesIn(readingOrders)),
                         [](const auto& test) {
                             return testNameOf(std::string(std::get<0>(test.param).name) + "_"
                                               + std::get<1>(test.param).name);
                         });

} // namespace
