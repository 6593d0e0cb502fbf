// The sound channel's WAV reader: walks a file's RIFF chunks and converts its
// sound to the channel's format (platform/sound.h) a piece at a time, with
// SDL's decoders (PCM of 8 to 32 bits, floats, A-law, mu-law, MS and IMA
// ADPCM) and SDL's converter. Reads no more of a file than its header and the
// ten minutes kept, and holds no more of it at once than a piece. Leaves out
// writing, cue points, playlists and every other chunk.
#pragma once

#include "platform/load_failure.h"
#include "platform/sound_test_hooks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

// Where a conversion reads the file, and what it says between pieces.
struct WavSource {
    std::FILE* file = nullptr;            // read from here,
    const std::uint8_t* memory = nullptr; // or from here where file is nullptr
    std::uint64_t size = 0;               // the bytes there are
    // Asked before every piece: false ends the conversion, stopped. Empty:
    // always wanted.
    std::function<bool()> stillWanted;
    // Told after every piece (platform/sound_test_hooks.h). Empty: nothing.
    std::function<void(SoundPiece)> pieceDone;
};

enum class WavOutcome { converted, failed, stopped };

// Converts the file's sound to the channel's format into out, which is given
// its whole length at once, so that the sound takes no more memory than its
// samples. Sizes that claim more than the file holds are held to it, and a
// sound longer than ten minutes is cut there. Failed, with what is wrong in
// `line`, when the file is of a kind SDL cannot take (SDL's reason), has no
// samples, or cannot be read; stopped, with out empty, once it is no longer
// wanted. Converted, it has a line only when the sound was cut: short of what
// its header claims ("cut short"), or at ten minutes ("too long").
WavOutcome convertWavSource(const WavSource& source, std::vector<std::int16_t>& out,
                            std::optional<LoadFailure>& line);

// Converts a WAV file held in memory as the channel converts the file it
// reads. False, with out empty, when the bytes are not a WAV file that can be
// converted. Uses no device and no thread.
bool convertWav(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out);
