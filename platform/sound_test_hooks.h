// Test hooks of platform/sound.h: what the channel's loader does piece by
// piece, what the device is handed, and the sound the channel holds, for the
// tests and the benchmark. The program itself never waits for the loader.
#pragma once

#include <cstddef>
#include <cstdint>

// One piece of a load: a read of `count` bytes from the file (a megabyte at
// most), or the conversion of `count` of its frames (65536 at most).
struct SoundPiece {
    enum class Kind { read, conversion };
    Kind kind;
    std::size_t count;
};

// Called on the loader's thread after each piece of a load, with the file
// name as play() was given it; between two pieces the loader looks whether
// the play is still wanted. Every read of the file is a piece, also the few
// bytes of a header. nullptr: no hook.
void setSoundPieceHook(void (*hook)(const char* fileName, SoundPiece piece));

// Called on the device's thread with every block of samples handed to the
// device, silence included, in the channel's format. nullptr: no hook.
void setSoundOutputHook(void (*hook)(const std::int16_t* samples, std::size_t count));

// Waits until the loader has nothing left to do: every load asked for has
// ended, and the sounds let go are freed.
void waitForSoundLoads();

// The samples of the sound the channel holds, in the channel's format: the
// sound last accepted (the default sound when its file was not usable), from
// the end of its load until a stop or the next play, also after it has run
// out; nullptr with *count 0 when it holds none. Waits for the loader first.
// Valid until the next play or stop.
const std::int16_t* acceptedSoundSamples(std::size_t* count);
