/*
 * Tests readTga and TgaTexture's loads against TGA and BMP files built in memory and written to a
 * temporary folder for each process. makeTga adds width, height and depth to one of the 12-byte
 * templates, then fills the pixels with pattern bytes, so a test can check where each byte ended
 * up. ReadCase rows check what readTga accepts or refuses and the line it logs. LoadCase rows
 * check how colour and alpha files combine into a texture's format and first pixel. Separate tests
 * cover red and blue swapping, packed uploads of odd row lengths, mipmapped loads and separate
 * texture names.
 */
#include "tests/support/gl_test.h"
#include "tests/support/load_lines.h"
#include "tests/support/test_names.h"
#include "textures/tga_texture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

const Bytes trueColour = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Bytes colourMapped = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};
const Bytes runLength = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Bytes greyScale = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Pixel byte k of a file holds a value that tells where it came from.
unsigned char patternByte(std::size_t k)
{
    // The value wraps every 256 bytes, so it only tells apart bytes that lie close together. Bytes
    // 0 to 3 are 3, 10, 17 and 24.
    return static_cast<unsigned char>(k * 7 + 3);
}

// A TGA file: the 12-byte template, width, height, depth, descriptor 0, a
// zero colour map for an 8-bit colour-mapped file, then width x height x
// depth / 8 pattern bytes, of which the last `shortBy` are left out.
Bytes makeTga(const Bytes& header, int width, int height, int bits, std::size_t shortBy = 0)
{
    Bytes file = header;
    // Width and height are each written low byte first: 300 becomes 44, 1.
    file.push_back(static_cast<unsigned char>(width & 0xFF));
    file.push_back(static_cast<unsigned char>(width >> 8));
    file.push_back(static_cast<unsigned char>(height & 0xFF));
    file.push_back(static_cast<unsigned char>(height >> 8));
    file.push_back(static_cast<unsigned char>(bits));
    file.push_back(0);
    // Only an 8-bit depth adds the 768 zero bytes. A depth below 8 gives bits / 8 of 0, so there
    // are no map and no pixel bytes.
    if (bits / 8 == 1)
        file.insert(file.end(), 768, 0);
    const std::size_t size = static_cast<std::size_t>(width) * height * (bits / 8);
    // Comparing k + shortBy with size avoids subtracting from an unsigned size. A shortBy of size
    // or more leaves no pixel bytes.
    for (std::size_t k = 0; k + shortBy < size; ++k)
        file.push_back(patternByte(k));
    return file;
}

Bytes firstBytes(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

// The file with its bytes from `at` on replaced by `with`.
Bytes patched(Bytes bytes, std::size_t at, std::initializer_list<unsigned char> with)
{
    // Bytes are overwritten, never inserted, so at plus the patch length must lie within the file.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

class TgaTextureTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        folder = fs::temp_directory_path() / ("varno-tga-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        GlTest::TearDown();
    }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path.string();
    }

    // Level 0 of the bound texture as RGBA bytes.
    static Bytes boundImage(int width, int height)
    {
        // Reading as RGBA fills in whatever components the texture lacks: missing colour reads as
        // 0 and missing alpha as 255.
        Bytes pixels(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return pixels;
    }

    fs::path folder;
};

struct ReadCase {
    const char* what;
    Bytes file;
    bool read;
    int bits, width, height;
    const char* line = nullptr; // refused: what the line says after the path
};

// The case's own words in test listings and failures, not its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReadTgaTest : public TgaTextureTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTgaTest, ReadsOrRefuses)
{
    const ReadCase& c = GetParam();
    const std::string path = write("image.tga", c.file);
    TgaImage image{};
    const RecordedLoadLines lines;
    // ASSERT_EQ stops the test when the answer is wrong, since the rest depends on whether the
    // file was read.
    ASSERT_EQ(readTga(&image, path.c_str()), c.read);
    if (!c.read) {
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, c.line)});
        return;
    }
    EXPECT_TRUE(lines.lines().empty());
    EXPECT_EQ(image.bitsPerPixel, c.bits);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    const std::size_t size = static_cast<std::size_t>(c.width) * c.height * (c.bits / 8);
    ASSERT_NE(image.pixels, nullptr);
    // The first and last bytes must equal their pattern values, so the pixels come back in file
    // order and unconverted.
    EXPECT_EQ(image.pixels[0], patternByte(0));
    EXPECT_EQ(image.pixels[size - 1], patternByte(size - 1));
    // The test releases the buffer with std::free.
    std::free(image.pixels);
}

// Worked sizes: 4 x 4 x 3 is 48 pixel bytes, so leaving one out gives 47. A 1 x 1 8-bit file is 18
// + 768 + 1 bytes, and 100 of them stop inside the map. Eleven template bytes stop before the
// header's end, and so do fifteen bytes, short of the 18 that template and geometry need.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadTgaTest,
    ::testing::Values(
        ReadCase{"24 bits", makeTga(trueColour, 5, 3, 24), true, 24, 5, 3},
        ReadCase{"32 bits", makeTga(trueColour, 4, 2, 32), true, 32, 4, 2},
        ReadCase{"8-bit colour map", makeTga(colourMapped, 3, 3, 8), true, 8, 3, 3},
        ReadCase{"16 bits", makeTga(trueColour, 4, 4, 16), true, 16, 4, 4},
        ReadCase{"width over 255", makeTga(trueColour, 300, 1, 24), true, 24, 300, 1},
        ReadCase{"run-length encoded", makeTga(runLength, 4, 4, 24), false, 0, 0, 0,
                 "not a TGA picture varno can read (run-length encoded, image type 10)"},
        ReadCase{"grey scale", makeTga(greyScale, 4, 4, 8), false, 0, 0, 0,
                 "not a TGA picture varno can read (image type 3, only 1 and 2 are read)"},
        ReadCase{"one byte short", makeTga(trueColour, 4, 4, 24, 1), false, 0, 0, 0,
                 "not a TGA picture varno can read (its pixels are cut short: 47 of 48 bytes)"},
        ReadCase{"colour map cut short", firstBytes(makeTga(colourMapped, 1, 1, 8), 100), false, 0, 0, 0,
                 "not a TGA picture varno can read (its colour map is cut short)"},
        ReadCase{"header only", Bytes(trueColour.begin(), trueColour.begin() + 11), false, 0, 0, 0,
                 "not a TGA picture varno can read (shorter than its header)"},
        ReadCase{"geometry cut short", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4}, false, 0, 0, 0,
                 "not a TGA picture varno can read (shorter than its header)"},
        ReadCase{"absurd size", makeTga(trueColour, 0, 0, 32), false, 0, 0, 0,
                 "not a TGA picture varno can read (0 x 0 pixels)"},
        ReadCase{"65535 x 65535 x 4 claimed, 16 bytes given",
                 [] {
                     // A 0 x 0 file carries no pixel bytes. Setting bytes 12 to 15 to FF makes
                     // both width and height 65535, and 65535 * 65535 * 4 is 17179344900 bytes, of
                     // which only the 16 appended are present.
                     Bytes f = makeTga(trueColour, 0, 0, 32);
                     f[12] = f[13] = f[14] = f[15] = 0xFF;
                     f.insert(f.end(), 16, 1);
                     return f;
                 }(),
                 false, 0, 0, 0,
                 "not a TGA picture varno can read (its pixels are cut short: 16 of 17179344900 bytes)"},
        ReadCase{"depth below 8 bits", makeTga(trueColour, 4, 4, 4), false, 0, 0, 0,
                 "not a TGA picture varno can read (4 bits per pixel)"},
        ReadCase{"image ID", patched(makeTga(trueColour, 4, 4, 24), 0, {3}), false, 0, 0, 0,
                 "not a TGA picture varno can read (it has an image ID)"},
        ReadCase{"x, y origin", patched(makeTga(trueColour, 4, 4, 24), 8, {5, 0, 2, 1}), false, 0, 0, 0,
                 "not a TGA picture varno can read (an origin at x 5, y 258, only 0, 0 is read)"},
        ReadCase{"colour map on a true-colour file", patched(makeTga(trueColour, 4, 4, 24), 1, {1}), false, 0, 0, 0,
                 "not a TGA picture varno can read (a colour map on a true-colour file)"},
        ReadCase{"empty file", Bytes{}, false, 0, 0, 0, "empty"}),
    NamedAfterWhat());

TEST_F(TgaTextureTest, MissingFileIsNotRead)
{
    const RecordedLoadLines lines;
    TgaImage image{};
    // A missing file logs "missing" and leaves pixels null.
    EXPECT_FALSE(readTga(&image, (folder / "absent.tga").c_str()));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine((folder / "absent.tga").string(), "missing")});
}

// What a load gives: the result, and when it succeeded the format, size and
// the first and last pixel of level 0 as RGBA.
struct LoadCase {
    const char* what;
    Bytes colour;      // empty: no colour file
    Bytes alpha;       // empty: no alpha file
    bool missingAlpha; // name an alpha file that does not exist
    bool loaded;
    GLenum format;
    int width, height;
    unsigned char first[4];
    const char* lineFile = nullptr; // refused: the file the line names ("colour.tga", ...)
    const char* line = nullptr;     // and what it says after the path
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.what;
}

class TgaLoadTest : public TgaTextureTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TgaLoadTest, BuildsTheTextureOrRefuses)
{
    const LoadCase& c = GetParam();
    const std::string colour = c.colour.empty() ? "" : write("colour.tga", c.colour);
    // A missing alpha file replaces any alpha bytes with a path that was never written.
    std::string alpha = c.alpha.empty() ? "" : write("alpha.tga", c.alpha);
    if (c.missingAlpha)
        alpha = (folder / "absent-alpha.tga").string();
    auto* texture = new TgaTexture;
    const RecordedLoadLines lines;
    // An empty path is passed as null, which the "alpha alone" and "no file at all" rows use.
    const bool loaded = texture->load(colour.empty() ? nullptr : colour.c_str(),
                                      alpha.empty() ? nullptr : alpha.c_str(), false);
    ASSERT_EQ(loaded, c.loaded);
    if (c.line)
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine((folder / c.lineFile).string(), c.line)});
    else
        EXPECT_TRUE(lines.lines().empty());
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Unpack alignment is back at 4 after every load, whether it succeeded or not.
    EXPECT_EQ(alignment, 4);
    if (loaded) {
        EXPECT_EQ(texture->pixelFormat, c.format);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // A successful load leaves its own texture bound, and the level queries below rely on
        // that.
        EXPECT_EQ(static_cast<GLuint>(bound), texture->texture());
        // The components the texture keeps: colour unless it is alpha only,
        // alpha unless it is plain RGB.
        GLint red = 0, alphaBits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
        EXPECT_EQ(red > 0, c.format != GL_ALPHA) << "colour components";
        EXPECT_EQ(alphaBits > 0, c.format != GL_RGB) << "alpha component";
        const Bytes pixels = boundImage(c.width, c.height);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(pixels[k], c.first[k]) << "byte " << k;
        // A file name is recorded only for each file that was given.
        EXPECT_EQ(texture->colourFileName.has_value(), !colour.empty());
        EXPECT_EQ(texture->alphaFileName.has_value(), !alpha.empty());
    }
    EXPECT_TRUE(recordedMessages().empty());
    delete texture;
}

// Pattern bytes 0..3 are 3, 10, 17, 24: B, G, R(, A) of the first pixel.
INSTANTIATE_TEST_SUITE_P(
    Files, TgaLoadTest,
    ::testing::Values(
        LoadCase{"rgb from 24 bits", makeTga(trueColour, 64, 32, 24), {}, false, true, GL_RGB, 64, 32, {17, 10, 3, 255}},
        LoadCase{"rgba from 32 bits", makeTga(trueColour, 8, 4, 32), {}, false, true, GL_RGBA, 8, 4, {17, 10, 3, 24}},
        LoadCase{"32 bits never opens its alpha file", makeTga(trueColour, 8, 4, 32), {}, true, true, GL_RGBA, 8, 4,
                 {17, 10, 3, 24}},
        LoadCase{"colour plus alpha merge", makeTga(trueColour, 8, 4, 24), makeTga(colourMapped, 8, 4, 8), false, true,
                 GL_RGBA, 8, 4, {17, 10, 3, 3}},
        LoadCase{"alpha alone", {}, makeTga(colourMapped, 8, 4, 8), false, true, GL_ALPHA, 8, 4, {0, 0, 0, 3}},
        LoadCase{"missing alpha file", makeTga(trueColour, 8, 4, 24), {}, true, false, 0, 0, 0, {}, "absent-alpha.tga",
                 "missing"},
        LoadCase{"16 bits with alpha", makeTga(trueColour, 8, 4, 16), makeTga(colourMapped, 8, 4, 8), false, false, 0,
                 0, 0, {}, "colour.tga",
                 "not a TGA picture varno can read (16 bits per pixel, a colour file with an alpha file has 24)"},
        LoadCase{"16 bits without alpha", makeTga(trueColour, 8, 4, 16), {}, false, false, 0, 0, 0, {}, "colour.tga",
                 "not a TGA picture varno can read (16 bits per pixel, a colour file has 24 or 32)"},
        LoadCase{"8 bits without alpha", makeTga(colourMapped, 8, 4, 8), {}, false, false, 0, 0, 0, {}, "colour.tga",
                 "not a TGA picture varno can read (8 bits per pixel, a colour file has 24 or 32)"},
        LoadCase{"alpha file not 8 bits", makeTga(trueColour, 8, 4, 24), makeTga(trueColour, 8, 4, 24), false, false,
                 0, 0, 0, {}, "alpha.tga", "not a TGA picture varno can read (24 bits per pixel, an alpha file has 8)"},
        LoadCase{"alpha of another width", makeTga(trueColour, 8, 4, 24), makeTga(colourMapped, 4, 4, 8), false, false,
                 0, 0, 0, {}, "alpha.tga",
                 "not a TGA picture varno can read (4 x 4 pixels, its colour file has 8 x 4)"},
        LoadCase{"alpha of another height", makeTga(trueColour, 8, 4, 24), makeTga(colourMapped, 8, 8, 8), false,
                 false, 0, 0, 0, {}, "alpha.tga",
                 "not a TGA picture varno can read (8 x 8 pixels, its colour file has 8 x 4)"},
        LoadCase{"type 10 colour", makeTga(runLength, 8, 4, 24), {}, false, false, 0, 0, 0, {}, "colour.tga",
                 "not a TGA picture varno can read (run-length encoded, image type 10)"},
        LoadCase{"colour one byte short", makeTga(trueColour, 8, 4, 24, 1), {}, false, false, 0, 0, 0, {}, "colour.tga",
                 "not a TGA picture varno can read (its pixels are cut short: 95 of 96 bytes)"},
        LoadCase{"no file at all", {}, {}, false, false, 0, 0, 0, {}}),
    NamedAfterWhat());

TEST_F(TgaTextureTest, EveryPixelHasRedAndBlueExchanged)
{
    const Bytes file = makeTga(trueColour, 64, 32, 24);
    const std::string path = write("colour.tga", file);
    TgaTexture texture;
    ASSERT_TRUE(texture.load(path.c_str(), nullptr, true));
    const Bytes pixels = boundImage(64, 32);
    // A 24-bit file has no colour map, so its pixels start after the 12 template bytes and 6
    // geometry bytes.
    const unsigned char* stored = file.data() + 18;
    for (int i = 0; i < 64 * 32; ++i) {
        // Every uploaded pixel carries the file's third byte as red and its first byte as blue.
        ASSERT_EQ(pixels[4 * i + 0], stored[3 * i + 2]) << "pixel " << i;
        ASSERT_EQ(pixels[4 * i + 1], stored[3 * i + 1]) << "pixel " << i;
        ASSERT_EQ(pixels[4 * i + 2], stored[3 * i + 0]) << "pixel " << i;
    }
}

// Rows of 100 RGB pixels are 300 bytes, not a multiple of 4: they must be read
// packed, or every row after the first would be shifted.
TEST_F(TgaTextureTest, OddRowLengthsUploadPacked)
{
    const Bytes file = makeTga(trueColour, 100, 10, 24);
    const std::string path = write("colour.tga", file);
    TgaTexture texture;
    ASSERT_TRUE(texture.load(path.c_str(), nullptr, false));
    const Bytes pixels = boundImage(100, 10);
    const unsigned char* stored = file.data() + 18;
    // The last pixel would be misplaced if rows were read with 4-byte padding, so it alone is
    // enough to show that the upload was packed.
    const int last = 100 * 10 - 1;
    EXPECT_EQ(pixels[4 * last + 0], stored[3 * last + 2]);
    EXPECT_EQ(pixels[4 * last + 2], stored[3 * last + 0]);
}

TEST_F(TgaTextureTest, MipmappedOddSizeIsBuilt)
{
    const std::string path = write("colour.tga", makeTga(trueColour, 100, 100, 24));
    TgaTexture texture;
    // The third argument true takes the mipmapped path on a size that is not a power of two.
    // Afterwards the alignment must be back at 4.
    EXPECT_TRUE(texture.load(path.c_str(), nullptr, true));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(TgaTextureTest, TwoObjectsFromOneFileGetTwoNames)
{
    const std::string path = write("particle.tga", makeTga(trueColour, 16, 16, 32));
    auto* first = new TgaTexture;
    auto* second = new TgaTexture;
    ASSERT_TRUE(first->load(path.c_str(), nullptr, true));
    ASSERT_TRUE(second->load(path.c_str(), nullptr, true));
    // Each load makes its own texture name, even from the same file.
    EXPECT_NE(first->texture(), second->texture());
    // bind() is called after the second load, so the first texture ends up bound only because of
    // this call.
    first->bind();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), first->texture());
    delete first;
    delete second;
}

// A 5 x 3 BMP (15-byte rows): its mipmaps are built from packed rows, and the
// unpack alignment is back at 4 afterwards.
TEST_F(TgaTextureTest, BmpMipmapsFromPackedRows)
{
    // Only the fields the reader needs are set: signature, data offset, info size, width 5, height
    // 3, one plane and 24 bits. The file size field stays 0.
    Bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    file[10] = 54;
    file[14] = 40;
    file[18] = 5;
    file[22] = 3;
    file[26] = 1;
    file[28] = 24;
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) {
            file.push_back(0);                                       // blue
            file.push_back(0);                                       // green
            file.push_back(static_cast<unsigned char>(row * 100));  // red
        }
        file.push_back(0); // row padding to 16 bytes
    }
    const std::string path = write("picture.bmp", file);
    TgaTexture texture;
    texture.loadBmpMipmapped(path.c_str());
    EXPECT_EQ(texture.width(), 5);
    EXPECT_EQ(texture.height(), 3);
    // The loader keeps no image after building the mipmaps.
    EXPECT_EQ(texture.bitmapImage, nullptr);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.texture());
    GLint levelWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
    // Level 0 exists. Its width is only checked to be above 0, not to be 5.
    EXPECT_GT(levelWidth, 0);
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(TgaTextureTest, BmpMipmapsFromAMissingFileLeaveNoImage)
{
    TgaTexture texture;
    const RecordedLoadLines lines;
    texture.loadBmpMipmapped((folder / "absent.bmp").c_str());
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine((folder / "absent.bmp").string(), "missing")});
    // A texture name is still made for a missing file, but it is left without a level 0 image.
    EXPECT_NE(texture.texture(), 0u);
    GLint levelWidth = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
    EXPECT_EQ(levelWidth, 0);
    // Unlike a missing file in a texture set, a missing file here shows one box with the caption
    // "Error".
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].caption, "Error");
}

} // namespace
