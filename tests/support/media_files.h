#pragma once
// Test support: small WAV and AVI files written by the tests themselves, in a
// scratch folder of the test process.

#include <cstdint>
#include <string>
#include <vector>

// A folder of this process under the system's temporary folder, made on the
// first call; the path ends without a slash.
std::string scratchFolder();

// A PCM WAV file of 8-bit (unsigned) or 16-bit samples, interleaved.
void writeWavFile(const std::string& path, int rate, int channels, int bits,
                  const std::vector<int>& samples);

// Writes the bytes as they are (a damaged or foreign file).
void writeRawFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// A picture of a test clip: width x height RGB pixels, top row first.
struct ClipFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

enum class ClipCodec { Dib, Mjpeg };

// A baseline JPEG file of the picture (as a motion JPEG clip codes a frame).
void writeJpegFile(const std::string& path, const ClipFrame& picture);

// An AVI 1.0 file with one video stream of the frames (uncompressed bottom-up
// 24-bit DIB or motion JPEG) at fps frames per second, with an idx1 index.
void writeAviFile(const std::string& path, const std::vector<ClipFrame>& frames, int fps, ClipCodec codec);
// An AVI whose one stream is audio (16-bit mono PCM): no video at all.
void writeAudioOnlyAvi(const std::string& path);

// The frames of the test clips: frame n has its top-left quarter of red
// 8n + 4 (green 200, blue 30), its top-right quarter white and its bottom
// half pure blue, so a picture tells which frame it is, which way up it is
// and its byte order. n up to 30.
ClipFrame codedFrame(int n, int width, int height);
// The frame number from the red of the top-left quarter.
int codedFrameNumber(int red);
