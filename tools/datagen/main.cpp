// varno-datagen OUTPUT_FOLDER
//
// Writes the stand-in data set: every image, sound and clip the program
// opens, by its exact name, under OUTPUT_FOLDER. The output is the same byte
// for byte on every run, and nothing is written outside OUTPUT_FOLDER.

#include "tools/datagen/manifest.h"
#include "tools/datagen/media.h"
#include "tools/datagen/textures.h"
#include "tools/datagen/writers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace datagen;

std::string stemOf(const std::string& relative)
{
    size_t slash = relative.rfind('/');
    std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

bool generate(const DataFile& file, const std::string& path)
{
    const std::string stem = stemOf(relativePath(file.name));
    switch (file.kind) {
    case FileKind::Bmp:
    case FileKind::Jpeg: {
        const std::string relative = relativePath(file.name);
        Image img = paintTexture(relative.substr(relative.rfind('/') + 1), file.width, file.height);
        if (img.width != file.width || img.height != file.height) {
            std::fprintf(stderr, "varno-datagen: no %d x %d picture for %s\n", file.width, file.height, file.name);
            errno = EINVAL;
            return false;
        }
        return file.kind == FileKind::Bmp ? writeBmp(path, img) : writeJpeg(path, img, 85);
    }
    case FileKind::Tga: {
        Image img(file.width, file.height);
        std::vector<float> alpha;
        paintParticle(img, alpha);
        return writeTga32(path, img, alpha);
    }
    case FileKind::Wav: {
        Sound sound;
        if (relativePath(file.name).find("/Wieza/") != std::string::npos)
            sound = stereoTrack(std::stoi(stem));
        else if (stem == "up" || stem == "down")
            sound = liftHum(stem == "down");
        else
            sound = tvSound(std::stoi(stem));
        return writeWav(path, soundRate, sound.channels, sound.samples);
    }
    case FileKind::Avi:
        // Clip 2 is motion JPEG, the others uncompressed; the build then
        // re-encodes clip 3 as MPEG-4, so the player meets three codecs.
        return writeAvi(path, tvClip(std::stoi(stem), file.width, file.height), clipFramesPerSecond,
                        stem == "2" ? AviCodec::MotionJpeg : AviCodec::Dib);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    int failures = 0;
    for (const DataFile& file : dataFiles) {
        const std::filesystem::path path = root / relativePath(file.name);
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!generate(file, path.string())) {
            std::fprintf(stderr, "varno-datagen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
