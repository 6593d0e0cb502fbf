// The AVI stream on FFmpeg where a clip's chunks and its index part: at the
// end of a clip cut short inside a chunk, as a download that stopped leaves
// it, where with B-frames the chunks held whole are not the frames shown
// first and up to the clip's new length each frame is still its own picture,
// in any reading order; in a clip without an index, whose frames read first
// after a jump are still found from the key frame before them; and in an
// OpenDML clip whose index lists only its first part, whose later parts are
// frames all the same.

#include "platform/little_endian.h"
#include "platform/video.h"
#include "platform/video_test_hooks.h"
#include "tests/support/bounded_step.h"
#include "tests/support/encoded_clip.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Picture = std::vector<unsigned char>;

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
    if (!clipEncoderPresent(std::get<0>(GetParam()).encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << std::get<0>(GetParam()).name;
    runBounded("reading the clip cut short", [&] {
        const auto& [cut, order] = GetParam();
        const std::string path = scratchFolder() + "/cut-in-" + cut.name + ".avi";
        ASSERT_TRUE(writeEncodedClip(path, cut.encoder, framesUpTo(codedFrames)));
        const Bytes whole = readWholeFile(path);
        const std::size_t chunk = aviVideoChunks(whole).at(static_cast<std::size_t>(cut.chunk));
        const std::size_t size = little32(whole.data() + chunk + 4);
        ASSERT_GE(size, 2u);
        const std::size_t end = cut.atItsStart ? chunk : chunk + 8 + size / 2;
        writeRawFile(path, Bytes(whole.begin(), whole.begin() + static_cast<long>(end)));

        const RecordedLoadLines lines;
        const OpenClip clip(path);
        ASSERT_EQ(clip.result, AviOpenResult::opened);
        AviStream* const stream = clip.stream;
        ASSERT_EQ(clip.info.frameCount, codedFrames) << "the headers claim every frame coded";
        std::vector<int> read = order.frames();
        // Once more in order and backwards, now that the clip knows its length.
        for (int n = 0; n < codedFrames; ++n)
            read.push_back(n);
        for (int n = codedFrames - 1; n >= 0; --n)
            read.push_back(n);
        for (int n : read) {
            waitingFor("frame " + std::to_string(n) + " of " + path);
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
    });
}

INSTANTIATE_TEST_SUITE_P(Chunks, VideoCutInAChunkTest,
                         ::testing::Combine(::testing::ValuesIn(cuts), ::testing::ValuesIn(readingOrders)),
                         [](const auto& test) {
                             return testNameOf(std::string(std::get<0>(test.param).name) + "_"
                                               + std::get<1>(test.param).name);
                         });

// The clip without its index: its first bytes up to where idx1 begins, as
// `head -c` leaves a clip whose chunks it keeps whole, and as a writer that
// writes no index leaves one.
Bytes withoutIndex(const Bytes& whole)
{
    const std::size_t last = aviVideoChunks(whole).back();
    const std::size_t size = little32(whole.data() + last + 4);
    return Bytes(whole.begin(), whole.begin() + static_cast<long>(last + 8 + size + (size & 1)));
}

// Clips whose decoder holds frames back, so that a key frame's chunk comes
// before frames shown before it: after a jump, frame n must still be found
// from the key frame before it, with no index to say where that is.
struct IndexLess {
    const char* name;
    ClipEncoder encoder;
};

void PrintTo(const IndexLess& c, std::ostream* os) { *os << c.name; }

const IndexLess indexLessClips[] = {
    {"mpeg2BFrames", ClipEncoder::mpeg2BFrames},
    {"h264BFrames", ClipEncoder::h264BFrames},
    {"xvidPacked", ClipEncoder::xvidPacked},
    {"mpeg4TwoBFrames", ClipEncoder::mpeg4TwoBFrames},
};

class VideoWithoutIndexTest : public ::testing::TestWithParam<IndexLess> {};

// Each frame of the clip without its index, read first after a fresh open
// and then all of them in a shuffled order, is the picture the same clip
// with its index gives for it, read in order; a frame read first is found
// from the key frame before it, not by decoding the clip from its start.
TEST_P(VideoWithoutIndexTest, EachFrameIsThePictureTheIndexedClipGives)
{
    const IndexLess& clip = GetParam();
    if (!clipEncoderPresent(clip.encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << clip.name;
    runBounded("reading the clip with and without its index", [&] {
        const std::string indexed = scratchFolder() + "/indexed-" + clip.name + ".avi";
        const std::string path = scratchFolder() + "/without-index-" + clip.name + ".avi";
        ASSERT_TRUE(writeEncodedClip(indexed, clip.encoder, framesUpTo(codedFrames)));
        writeRawFile(path, withoutIndex(readWholeFile(indexed)));
        const RecordedLoadLines lines;
        std::vector<Picture> withIndex;
        int frames = 0;
        {
            const OpenClip opened(indexed);
            ASSERT_EQ(opened.result, AviOpenResult::opened);
            frames = opened.info.frameCount;
            for (int n = 0; n < frames; ++n) {
                bool ok = false;
                withIndex.push_back(opened.frame(n, &ok));
                EXPECT_TRUE(ok) << "frame " << n << " with the index";
                EXPECT_EQ(encodedClipNumber(withIndex.back().data()), n) << "frame " << n << " with the index";
            }
        }

        const auto check = [&](AviStream* s, int n, const char* how) {
            waitingFor("frame " + std::to_string(n) + " of " + path + " " + how);
            Picture picture(videoPictureBytes, 0x55);
            EXPECT_TRUE(readAviFrame(s, n, picture.data())) << "frame " << n << " " << how;
            EXPECT_TRUE(picture == withIndex[static_cast<std::size_t>(n)])
                << "frame " << n << " " << how << " shows frame " << encodedClipNumber(picture.data());
        };
        for (int n = 0; n < frames; ++n) {
            const OpenClip first(path);
            ASSERT_EQ(first.result, AviOpenResult::opened);
            EXPECT_EQ(first.info.frameCount, frames);
            check(first.stream, n, "read first");
            // From the key frame before it, not from the clip's start: no more
            // than two groups of 12 chunks and the two a decoder holds back.
            EXPECT_LE(aviReadCost(first.stream).packets, 2 * 12 + 2) << "chunks decoded for frame " << n << " read first";
        }
        const OpenClip opened(path);
        ASSERT_EQ(opened.result, AviOpenResult::opened);
        AviStream* const stream = opened.stream;
        std::vector<int> shuffled = framesUpTo(frames);
        unsigned v = 5501;
        for (std::size_t i = shuffled.size() - 1; i > 0; --i)
            std::swap(shuffled[i], shuffled[((v = v * 1103515245u + 12345u) >> 16) % (i + 1)]);
        for (int n : shuffled)
            check(stream, n, "read shuffled");
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

INSTANTIATE_TEST_SUITE_P(Encoders, VideoWithoutIndexTest, ::testing::ValuesIn(indexLessClips), NamedAfterName());

// A clip whose file changes while it is open, as a download still being
// written grows and a file cut short by another program shrinks: its length
// follows the file as the reads find it, not as it was at the open. Three
// uncompressed frames of 1300 x 1300, each chunk over 5 MB: FFmpeg asks the
// reader for the file's size again only before it reads a packet that big,
// and cuts the packet at the size it is told.
constexpr int changedFrames = 3;
constexpr int changedSide = 1300;

struct Change {
    const char* name;
    Bytes (*atOpen)(const Bytes& whole);
    Bytes (*whileOpen)(const Bytes& whole);
    int length; // the frames that read right, frames after them refused
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// The file's bytes up to the middle of its video chunk `chunk`.
Bytes halfwayInto(const Bytes& whole, int chunk)
{
    const std::size_t at = aviVideoChunks(whole).at(static_cast<std::size_t>(chunk));
    return Bytes(whole.begin(), whole.begin() + static_cast<long>(at + 8 + little32(whole.data() + at + 4) / 2));
}

const Change changes[] = {
    // Opened with its first frame and half the second, no index, then written
    // to its end.
    {"grown", [](const Bytes& whole) { return halfwayInto(whole, 1); }, [](const Bytes& whole) { return whole; },
     changedFrames},
    // Opened whole, then cut halfway into the second frame.
    {"cut", [](const Bytes& whole) { return whole; }, [](const Bytes& whole) { return halfwayInto(whole, 1); }, 1},
};

class VideoChangedWhileOpenTest : public ::testing::TestWithParam<Change> {};

TEST_P(VideoChangedWhileOpenTest, TheLengthFollowsTheFileAsItIsRead)
{
    const Change& change = GetParam();
    const std::string path = scratchFolder() + "/changed-while-open-" + change.name + ".avi";
    std::vector<ClipFrame> frames;
    for (int n = 0; n < changedFrames; ++n)
        frames.push_back(codedFrame(n, changedSide, changedSide));
    writeAviFile(path, frames, 25, ClipCodec::Dib);
    const Bytes whole = readWholeFile(path);
    writeRawFile(path, change.atOpen(whole));
    runBounded("reading the clip changed while open", [&] {
        const RecordedLoadLines lines;
        const OpenClip clip(path);
        ASSERT_EQ(clip.result, AviOpenResult::opened);
        AviStream* const stream = clip.stream;
        ASSERT_EQ(clip.info.frameCount, changedFrames) << "the headers claim every frame";
        // Frame 0 is shown before the file changes; then every frame, in
        // order and backwards.
        std::vector<int> read = framesUpTo(changedFrames);
        for (int n = changedFrames - 1; n >= 0; --n)
            read.push_back(n);
        for (std::size_t i = 0; i < read.size(); ++i) {
            const int n = read[i];
            if (i == 1) {
                // The same file, rewritten in place: the descriptor open sees it.
                writeRawFile(path, change.whileOpen(whole));
            }
            waitingFor("frame " + std::to_string(n) + " of " + path);
            Picture picture(videoPictureBytes, 0x55);
            const bool ok = readAviFrame(stream, n, picture.data());
            EXPECT_EQ(ok, n < change.length) << "frame " << n;
            // The red of the top-left quarter says which frame the picture is.
            const std::size_t topLeft = (192 * videoPictureSide + 64) * 3;
            if (ok) {
                EXPECT_EQ(codedFrameNumber(picture[topLeft + 2]), n) << "frame " << n;
            }
        }
        EXPECT_EQ(aviFrameCount(stream), change.length);
        const std::vector<std::string> cutShort = {loadLine(path, "cut short (" + std::to_string(change.length)
                                                                      + " of " + std::to_string(changedFrames)
                                                                      + " frames)")};
        EXPECT_EQ(lines.lines(), change.length < changedFrames ? cutShort : std::vector<std::string>{});
    });
}

INSTANTIATE_TEST_SUITE_P(Files, VideoChangedWhileOpenTest, ::testing::ValuesIn(changes), NamedAfterName());

// A RIFF file written by hand, chunk by chunk.
struct RiffWriter {
    Bytes b;
    void tag(const char* fourCc) { b.insert(b.end(), fourCc, fourCc + 4); }
    void u16(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // A list or chunk begins; end() gives it its size.
    std::size_t begin(const char* fourCc, const char* type = nullptr)
    {
        const std::size_t at = b.size();
        tag(fourCc);
        u32(0);
        if (type)
            tag(type);
        return at;
    }
    void end(std::size_t at)
    {
        const auto size = static_cast<std::uint32_t>(b.size() - at - 8);
        for (int i = 0; i < 4; ++i)
            b[at + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        if (size & 1)
            b.push_back(0);
    }
    void chunk(const char* fourCc, const Bytes& data)
    {
        const std::size_t at = begin(fourCc);
        b.insert(b.end(), data.begin(), data.end());
        end(at);
    }
};

constexpr int openDmlSide = 16;

// Frame n of the OpenDML clip: a bottom-up 24-bit DIB of codedFrame(n).
Bytes openDmlFrame(int n)
{
    const ClipFrame f = codedFrame(n, openDmlSide, openDmlSide);
    Bytes rows;
    for (int y = openDmlSide - 1; y >= 0; --y)
        for (int x = 0; x < openDmlSide; ++x) {
            const std::uint8_t* p = &f.rgb[static_cast<std::size_t>(y * openDmlSide + x) * 3];
            rows.insert(rows.end(), {p[2], p[1], p[0]});
        }
    return rows;
}

// An OpenDML clip as a writer leaves it that gave it no super index: a first
// RIFF "AVI " part with the headers, a movi list of frames 0 .. listed - 1
// each with a chunk of sound after it, and an idx1 that lists that part
// only; then a RIFF "AVIX" part whose movi list starts with chunks of sound
// and padding and goes on with frames listed .. frames - 1. The headers say
// what OpenDML headers say: the main header counts the first part's frames,
// the stream header and the extended header (odml) every frame.
Bytes openDmlClip(int frames, int listed)
{
    const Bytes sound(64, 0x80);
    RiffWriter w;
    const std::size_t riff = w.begin("RIFF", "AVI ");
    const std::size_t hdrl = w.begin("LIST", "hdrl");
    const std::size_t avih = w.begin("avih");
    for (std::uint32_t v : {40000u, 0u, 0u, 0x110u /* has an index, interleaved */,
                            static_cast<std::uint32_t>(listed), 0u, 2u, 0u,
                            static_cast<std::uint32_t>(openDmlSide), static_cast<std::uint32_t>(openDmlSide), 0u,
                            0u, 0u, 0u})
        w.u32(v);
    w.end(avih);
    const std::size_t video = w.begin("LIST", "strl");
    const std::size_t videoHeader = w.begin("strh");
    w.tag("vids");
    w.tag("DIB ");
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, static_cast<std::uint32_t>(frames), 0u, 0xFFFFFFFFu, 0u})
        w.u32(v);
    for (unsigned v : {0u, 0u, unsigned{openDmlSide}, unsigned{openDmlSide}})
        w.u16(v);
    w.end(videoHeader);
    const std::size_t videoFormat = w.begin("strf");
    for (std::uint32_t v : {40u, std::uint32_t{openDmlSide}, std::uint32_t{openDmlSide}})
        w.u32(v);
    w.u16(1);
    w.u16(24);
    for (std::uint32_t v : {0u, std::uint32_t{openDmlSide * openDmlSide * 3}, 0u, 0u, 0u, 0u})
        w.u32(v);
    w.end(videoFormat);
    w.end(video);
    const std::size_t audio = w.begin("LIST", "strl");
    const std::size_t audioHeader = w.begin("strh");
    w.tag("auds");
    w.u32(0);
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 8000u, 0u, static_cast<std::uint32_t>(frames * 32), 0u, 0xFFFFFFFFu, 2u})
        w.u32(v);
    for (int i = 0; i < 4; ++i)
        w.u16(0);
    w.end(audioHeader);
    const std::size_t audioFormat = w.begin("strf");
    w.u16(1); // PCM
    w.u16(1);
    w.u32(8000);
    w.u32(16000);
    w.u16(2);
    w.u16(16);
    w.end(audioFormat);
    w.end(audio);
    const std::size_t odml = w.begin("LIST", "odml");
    const std::size_t dmlh = w.begin("dmlh");
    w.u32(static_cast<std::uint32_t>(frames));
    for (int i = 0; i < 61; ++i)
        w.u32(0);
    w.end(dmlh);
    w.end(odml);
    w.end(hdrl);

    const std::size_t movi = w.begin("LIST", "movi");
    RiffWriter index;
    const auto listChunk = [&](const char* fourCc, const Bytes& data) {
        index.tag(fourCc);
        index.u32(0x10); // a key frame
        index.u32(static_cast<std::uint32_t>(w.b.size() - (movi + 8)));
        index.u32(static_cast<std::uint32_t>(data.size()));
        w.chunk(fourCc, data);
    };
    for (int n = 0; n < listed; ++n) {
        listChunk("00db", openDmlFrame(n));
        listChunk("01wb", sound);
    }
    w.end(movi);
    w.chunk("idx1", index.b);
    w.end(riff);

    const std::size_t part = w.begin("RIFF", "AVIX");
    const std::size_t laterMovi = w.begin("LIST", "movi");
    w.chunk("01wb", sound);
    w.chunk("JUNK", Bytes(24, 0));
    w.chunk("01wb", sound);
    for (int n = listed; n < frames; ++n) {
        w.chunk("00db", openDmlFrame(n));
        w.chunk("01wb", sound);
    }
    w.end(laterMovi);
    w.end(part);
    return w.b;
}

// An OpenDML clip over 1 GB whose writer gave it no super index: its idx1
// lists the first RIFF part only, the frames of the later parts come after
// the index, a RIFF "AVIX" and a movi list header and chunks of other
// streams and padding, and they are the clip's frames all the same.
TEST(VideoStream, AnOpenDmlClipWithoutASuperIndexKeepsTheFramesOfItsLaterParts)
{
    runBounded("reading the OpenDML clip", [&] {
        constexpr int frames = 12;
        constexpr int listed = 5;
        const std::string path = scratchFolder() + "/opendml-without-super-index.avi";
        writeRawFile(path, openDmlClip(frames, listed));
        std::vector<int> order = framesUpTo(frames);
        // Into the later part and back, across the part's start, and backwards.
        for (int n : {frames - 1, 0, listed, listed - 1, 8, 2})
            order.push_back(n);
        for (int n = frames - 1; n >= 0; --n)
            order.push_back(n);
        const RecordedLoadLines lines;
        const OpenClip clip(path);
        ASSERT_EQ(clip.result, AviOpenResult::opened);
        AviStream* const stream = clip.stream;
        EXPECT_EQ(clip.info.frameCount, frames);
        EXPECT_EQ(clip.info.lengthMs, frames * 40);
        for (int n : order) {
            waitingFor("frame " + std::to_string(n) + " of " + path);
            Picture picture(videoPictureBytes, 0x55);
            ASSERT_TRUE(readAviFrame(stream, n, picture.data())) << "frame " << n;
            // The red of the top-left quarter says which frame the picture is.
            const std::size_t topLeft = (192 * videoPictureSide + 64) * 3;
            EXPECT_EQ(codedFrameNumber(picture[topLeft + 2]), n) << "frame " << n;
        }
        EXPECT_EQ(aviFrameCount(stream), frames);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{});
    });
}

} // namespace
