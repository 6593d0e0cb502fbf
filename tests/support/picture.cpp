/*
 * Reads the frame buffer back into RGB pictures with the top row first, measures them and can save
 * them as PNG files. readFrame produces the Picture the other functions take. Coverage, coveredBox
 * and meanCoveredColour share one test of whether a pixel differs from the background. writePng
 * builds the PNG itself from stored deflate blocks with CRC-32 and Adler-32 sums, and
 * keepPictureIfAsked writes one only when an environment variable names a folder.
 */
#include "tests/support/picture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

Rgb8 Picture::at(int x, int y) const
{
    // Each pixel takes three bytes, top row first: in an 80-wide picture, (2, 1) starts at byte
    // (80 + 2) * 3 = 246.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Picture readFrame(int x, int y, int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
    // Pack alignment 1 keeps the rows unpadded, matching row = width * 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgb.resize(bottomUp.size());
    // glReadPixels gives the bottom row first, so row r is taken from row height - 1 - r to put
    // the top row first.
    for (int r = 0; r < height; ++r)
        std::memcpy(&picture.rgb[static_cast<std::size_t>(r) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - r) * row], row);
    return picture;
}

Rgb8 storedColour(float r, float g, float b)
{
    // The value is clamped to 0..1 and rounded to nearest: 0.5 gives 127.5, which lround makes
    // 128.
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

double shareOf(const Picture& picture, const std::function<bool(const Rgb8&)>& kind)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += kind({picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]});
    const std::size_t pixels = picture.rgb.size() / 3;
    // An empty picture gives 0 rather than a division by zero.
    return pixels ? static_cast<double>(count) / static_cast<double>(pixels) : 0;
}

namespace {

bool differs(const Rgb8& c, const Rgb8& background)
{
    for (int k = 0; k < 3; ++k)
        if (std::abs(c[k] - background[k]) > 1)
            return true;
    return false;
}

} // namespace

double coverage(const Picture& picture, const Rgb8& background)
{
    // A plain loop: pictures of a million pixels are counted in sanitized
    // builds too.
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += differs({picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]}, background);
    const std::size_t pixels = picture.rgb.size() / 3;
    return pixels ? static_cast<double>(count) / static_cast<double>(pixels) : 0;
}

CoveredBox coveredBox(const Picture& picture, const Rgb8& background)
{
    // The box starts inverted so the first covered pixel sets all four sides. If right is still -1
    // afterwards, no pixel was covered.
    CoveredBox box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (differs(picture.at(x, y), background)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    if (box.right < 0)
        return {};
    return box;
}

std::array<double, 3> meanCoveredColour(const Picture& picture, const Rgb8& background, double across0,
                                        double across1, double down0, double down1)
{
    const CoveredBox box = coveredBox(picture, background);
    std::array<double, 3> sum{};
    if (box.empty())
        return sum;
    const double w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    // The fractions pick part of the covered box. For example, a box 40 pixels wide from x = 10,
    // with across 0.25 to 0.75, gives x from 20 up to but not including 40.
    const int x0 = box.left + static_cast<int>(across0 * w), x1 = box.left + static_cast<int>(across1 * w);
    const int y0 = box.top + static_cast<int>(down0 * h), y1 = box.top + static_cast<int>(down1 * h);
    std::size_t count = 0;
    for (int y = y0; y < y1 && y < picture.height; ++y)
        for (int x = x0; x < x1 && x < picture.width; ++x) {
            const Rgb8 c = picture.at(x, y);
            if (!differs(c, background))
                continue;
            for (int k = 0; k < 3; ++k)
                sum[k] += c[k];
            ++count;
        }
    for (double& v : sum)
        v = count ? v / static_cast<double>(count) : 0;
    return sum;
}

namespace {

std::uint32_t crc32(const std::string& bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBig32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

void putChunk(std::string& file, const char* type, const std::string& data)
{
    // The length counts only the data, while the CRC covers the type and the data together.
    putBig32(file, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    file += body;
    putBig32(file, crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks: larger than a
// compressed one, but it needs no library and every viewer reads it.
std::string storedZlib(const std::string& raw)
{
    std::string out = "\x78\x01"; // deflate, 32 KB window, no dictionary
    std::size_t at = 0;
    // A do-while loop, so even empty input gets the one final block a zlib stream needs.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The low bit marks the last block, and the block type bits stay 0 for a stored block.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        // LEN goes little-endian, then its ones' complement NLEN. For example, 100000 bytes go out
        // as blocks of 65535 and 34465.
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        // This is the Adler-32 sum of the uncompressed bytes, written big-endian after the last
        // block.
        b = (b + a) % 65521;
    }
    putBig32(out, b << 16 | a);
    return out;
}

} // namespace

bool writePng(const std::string& path, const Picture& picture)
{
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(picture.width));
    putBig32(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    // Every row starts with its filter type, 0: the bytes as they are.
    const std::size_t row = static_cast<std::size_t>(picture.width) * 3;
    std::string raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(picture.height));
    for (int r = 0; r < picture.height; ++r) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(picture.rgb.data()) + static_cast<std::size_t>(r) * row, row);
    }
    // The fixed PNG signature comes first, then the IHDR, IDAT and IEND chunks in that order.
    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", storedZlib(raw));
    putChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    // close() flushes the file, and a failed open, write or flush leaves the stream failed, so the
    // result is false.
    return static_cast<bool>(out);
}

bool keepPictureIfAsked(const Picture& picture, const std::string& name)
{
    const char* folder = std::getenv("VARNO_MESH_PNG_DIR");
    // With no folder named, nothing is written and the call counts as a success.
    if (!folder || !*folder)
        return true;
    std::error_code made;
    // An error making the folder is not reported here, but writePng then fails to open the file
    // and returns false.
    std::filesystem::create_directories(folder, made);
    return writePng(std::string(folder) + "/" + name + ".png", picture);
}
