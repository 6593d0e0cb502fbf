// File writers of the data-set generator. Each writes one complete file and
// returns false (with errno set by the C library) if it could not.
#pragma once

#include "tools/datagen/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// 24-bit BMP with a 14-byte file header and a 40-byte info header, rows
// bottom-up. The caller keeps widths a multiple of 4 so rows need no padding.
bool writeBmp(const std::string& path, const Image& img);
// Baseline three-component JPEG.
bool writeJpeg(const std::string& path, const Image& img, int quality);
// Uncompressed true-colour TGA (type 2), 32 bits B, G, R, A, bottom row first.
bool writeTga32(const std::string& path, const Image& img, const std::vector<float>& alpha);
// 16-bit PCM WAV; samples interleaved by channel.
bool writeWav(const std::string& path, int sampleRate, int channels, const std::vector<std::int16_t>& samples);
enum class AviCodec { Dib, MotionJpeg };
// AVI 1.0 with an idx1 index, of uncompressed 24-bit frames ("00db" chunks)
// or of one baseline JPEG per frame ("00dc" chunks, "MJPG").
bool writeAvi(const std::string& path, const std::vector<Image>& frames, int framesPerSecond,
              AviCodec codec = AviCodec::Dib);

} // namespace datagen
