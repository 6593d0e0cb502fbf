#include "tests/support/media_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Bytes {
    std::vector<std::uint8_t> b;
    void u8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void tag(const char* t) { for (int i = 0; i < 4; ++i) u8(static_cast<unsigned char>(t[i])); }
};

} // namespace

std::string scratchFolder()
{
    static const std::string folder = [] {
        fs::path path = fs::temp_directory_path() / ("varno-media-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path.string();
    }();
    return folder;
}

void writeWavFile(const std::string& path, int rate, int channels, int bits, const std::vector<int>& samples)
{
    const int sampleBytes = bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(sampleBytes));
    Bytes w;
    w.tag("RIFF");
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);
    w.u16(static_cast<unsigned>(channels));
    w.u32(static_cast<std::uint32_t>(rate));
    w.u32(static_cast<std::uint32_t>(rate * channels * sampleBytes));
    w.u16(static_cast<unsigned>(channels * sampleBytes));
    w.u16(static_cast<unsigned>(bits));
    w.tag("data");
    w.u32(dataBytes);
    for (int s : samples) {
        if (bits == 8)
            w.u8(static_cast<unsigned>(s) & 0xFF);
        else
            w.u16(static_cast<unsigned>(s) & 0xFFFF);
    }
    writeRawFile(path, w.b);
}

void writeRawFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
