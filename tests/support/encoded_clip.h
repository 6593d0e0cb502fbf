#pragma once
// Test support: AVI clips coded by libavcodec's own encoders and written by
// libavformat's AVI writer, as a user's clips are, each frame showing its
// number in blocks big enough to survive lossy coding. The one test file that
// speaks to FFmpeg directly, so that no test includes its headers.

#include <string>
#include <vector>

enum class ClipEncoder {
    mpeg4,           // MPEG-4 Part 2 without B-frames, tagged XVID
    mpeg4TwoBFrames, // the same with two B-frames between references, as XviD writes it
    mpeg2BFrames,    // MPEG-2 with two B-frames
    h264BFrames,     // H.264 through libx264 with two B-frames
};

// False where this FFmpeg lacks the encoder.
bool clipEncoderPresent(ClipEncoder encoder);

// Writes an AVI of 160 x 96 frames at 25 per second, a key frame every 12
// frames. Each number in `numbers` (rising, below 256) is one frame, coded at
// that frame's time and showing that number; a number left out is a frame
// time without a picture, which the writer stores as an empty chunk. False,
// with the reason on standard error, when the clip cannot be written.
bool writeEncodedClip(const std::string& path, ClipEncoder encoder, const std::vector<int>& numbers);

// The number a frame of such a clip shows, read from a 256 x 256 picture of
// it (bottom row first, blue, green, red), or -1 where the picture shows none.
int encodedClipNumber(const unsigned char* picture);
