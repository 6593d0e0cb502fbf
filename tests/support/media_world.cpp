/*
 * Builds a scratch world folder once per process and names the sound the channel last accepted
 * from its sample count. mediaWorldFolder writes nine mono 16-bit WAV sounds and three
 * uncompressed AVI clips at the program's paths, and InMediaWorld makes that folder the working
 * folder. lastAcceptedSound depends on every sound having a different frame count.
 */
#include "tests/support/media_world.h"

#include "platform/sound.h"
#include "platform/sound_test_hooks.h"
#include "tests/support/media_files.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct WorldSound {
    const char* file;    // relative to the world folder
    const char* name;    // as the program names it
    int frames;          // at 22050 Hz, mono
};

// Ten seconds and more, so that a sound still plays however slowly a test
// runs; every one a different length.
const WorldSound sounds[] = {
    {"Tekstury/Tv/1.wav", "Tekstury\\Tv\\1.wav", 220500},
    {"Tekstury/Tv/2.wav", "Tekstury\\Tv\\2.wav", 221500},
    {"Tekstury/Tv/3.wav", "Tekstury\\Tv\\3.wav", 222500},
    {"Tekstury/Tv/up.wav", "Tekstury\\Tv\\up.wav", 223500},
    {"Tekstury/Tv/down.wav", "Tekstury\\Tv\\down.wav", 224500},
    {"Tekstury/Wieza/1.wav", "Tekstury\\Wieza\\1.wav", 225500},
    {"Tekstury/Wieza/2.wav", "Tekstury\\Wieza\\2.wav", 226500},
    {"Tekstury/Wieza/3.wav", "Tekstury\\Wieza\\3.wav", 227500},
    {"Tekstury/Wieza/4.wav", "Tekstury\\Wieza\\4.wav", 228500},
};

} // namespace

std::string mediaWorldFolder()
{
    // The lambda runs only on the first call, so the files are written once however many tests ask
    // for the folder.
    static const std::string folder = [] {
        const fs::path root = fs::path(scratchFolder()) / "world";
        fs::create_directories(root / "Tekstury" / "Tv");
        fs::create_directories(root / "Tekstury" / "Wieza");
        for (const WorldSound& s : sounds)
            writeWavFile((root / s.file).string(), 22050, 1, 16, std::vector<int>(static_cast<std::size_t>(s.frames), 3000));
        struct Clip {
            const char* file;
            int frames, fps;
        } clips[] = {{"Tekstury/Tv/1.avi", 10, 25}, {"Tekstury/Tv/2.avi", 20, 25}, {"Tekstury/Tv/3.avi", 5, 10}};
        for (const Clip& c : clips) {
            std::vector<ClipFrame> frames;
            for (int n = 0; n < c.frames; ++n)
                frames.push_back(codedFrame(n, 80, 48));
            writeAviFile((root / c.file).string(), frames, c.fps, ClipCodec::Dib);
        }
        return root.string();
    }();
    return folder;
}

std::string lastAcceptedSound()
{
    std::size_t count = 0;
    acceptedSoundSamples(&count);
    if (count == 0)
        return "";
    // 22050 Hz mono becomes 44100 Hz stereo: four samples per frame.
    for (const WorldSound& s : sounds)
        if (count == static_cast<std::size_t>(s.frames) * 4)
            return s.name;
    // A count that matches no world sound is taken to be the default sound.
    return "default";
}

InMediaWorld::InMediaWorld() : InFolder(mediaWorldFolder()) {}
