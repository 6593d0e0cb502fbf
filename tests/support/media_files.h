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
