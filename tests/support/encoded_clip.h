#pragma once
// Test support: AVI clips coded by libavcodec's own encoders and written by
// libavformat's AVI writer, as a user's clips are, each frame showing its
// number in blocks big enough to survive lossy coding. The one test file that
// speaks to FFmpeg directly, so that no test includes its headers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ClipEncoder {
    mpeg4,           // MPEG-4 Part 2 without B-frames, tagged XVID
    mpeg4TwoBFrames, // the same with two B-frames between references, as XviD writes it
    mpeg2BFrames,    // MPEG-2 with two B-frames
    h264BFrames,     // H.264 through libx264 with two B-frames
    // MPEG-4 Part 2 through libxvid with two B-frames, as XviD and DivX 5
    // write AVI: "packed", one chunk a frame, a P-frame in one chunk with the
    // B-frame shown before it, and in the P-frame's own place a chunk of a few
    // bytes holding a frame not coded, which the index flags as a key frame
    // where the P-frame was an I-frame.
    xvidPacked,
};

// False where this FFmpeg lacks the encoder.
bool clipEncoderPresent(ClipEncoder encoder);

// Writes an AVI of 160 x 96 frames at 25 per second, a key frame every 12
// frames. Each number in `numbers` (rising, below 256) is one frame, coded at
// that frame's time and showing that number; a number left out is a frame
// time without a picture, which the writer stores as an empty chunk. False,
// with the reason on standard error, when the clip cannot be written.
// xvidPacked writes the chunks one after the other whatever the numbers, and
// its encoder keeps the last two frames: frame k shows the k-th number, and
// the clip is two frames shorter than `numbers`.
bool writeEncodedClip(const std::string& path, ClipEncoder encoder, const std::vector<int>& numbers);

// The frame numbers 0 .. count - 1, in order: a clip's frames as written.
std::vector<int> framesUpTo(int count);

// The number a frame of such a clip shows, read from a 256 x 256 picture of
// it (bottom row first, blue, green, red), or -1 where the picture shows none.
int encodedClipNumber(const unsigned char* picture);

// Where each video chunk of such a clip starts in the file (at its
// four-character tag), in the order of the file, empty ones included; the
// lists inside the movi list are entered, and the walk ends at idx1.
std::vector<std::size_t> aviVideoChunks(const std::vector<std::uint8_t>& bytes);
