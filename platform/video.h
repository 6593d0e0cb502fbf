// Stands in for the AVI file library and DrawDib: opens the first video
// stream of an AVI file, reports its length, frame time and frame size, and
// hands any frame stretched to 256 x 256 in 24 bits, as DrawDib would write
// it into a bottom-up DIB section. Leaves out audio streams, writing, other
// containers than AVI, and keeping the aspect ratio.
#pragma once

constexpr int videoPictureSide = 256;
constexpr int videoPictureRowBytes = videoPictureSide * 3;
constexpr int videoPictureBytes = videoPictureSide * videoPictureRowBytes;

// One open clip: its demuxer, decoder, scaler and the frame last decoded.
struct AviStream;

enum class AviOpenResult {
    opened,
    streamFailed, // no such file, not an AVI, no video stream, or no frames
    frameFailed,  // a video stream whose frames cannot be decoded or stretched
};

struct AviStreamInfo {
    int frameCount;     // frames 0 .. frameCount - 1; above 0 for an opened clip; no
                        // more than the file's index lists where no frame follows
                        // the last chunk it lists, whatever the header says
    long long lengthMs; // the time at which frame frameCount would start
    int frameWidth;
    int frameHeight;
};

// On success *stream holds the clip and *info describes it; on failure
// *stream is null, *info is zero, and a line naming the file and what is
// wrong went to standard error (platform/load_failure.h); no message box.
AviOpenResult openAviStream(const char* fileName, AviStream** stream, AviStreamInfo* info);

// Decodes frame n, the n-th frame shown, whatever order the codec stores its
// frames in, and stretches the whole frame over `picture`: 256 rows of 768
// bytes, bottom row first, each pixel blue, green, red. Any order: frame n + 1
// after frame n is one more decode, a frame further back or far ahead a seek
// to a key frame before it and decoding on from there; a clip whose file
// lists no index (cut short before its idx1, or written without one) finds
// that key frame by walking its own chunks. A frame whose chunk is
// empty, as writers store a frame that repeats the one before, shows the
// frame before it. After a seek, frames the decoder gives before one it
// marks as a key frame lean on frames before the seek and are never shown.
// False, with `picture` untouched, when n is outside the clip or the frame
// cannot be decoded. A read that meets the end of a file cut short (a
// download that stopped) makes the clip end before the first frame whose
// chunk is gone, which with B-frames may come before frames whose chunks are
// whole; where the decoder makes nothing of what is left of the cut chunk,
// before the first frame that cannot be placed for sure. Frames from there on
// are refused without decoding, and no frame shows another's picture. A clip
// writes one line on standard error, for the first of these it meets: where
// it is cut short, or the first frame that cannot be decoded.
bool readAviFrame(AviStream* stream, int n, unsigned char* picture);

// The clip's length as now known: the count it opened with, until a read
// meets the end of a file cut short. 0 for null.
int aviFrameCount(const AviStream* stream);

// Releases everything of the clip; null is ignored.
void closeAviStream(AviStream* stream);
