// The generated data set: every file of the catalogue is present under the
// build's data folder, by its exact name, in a form the program's readers
// take (BMP sides OpenGL 1.1 can upload, three-component JPEG, 32-bit TGA,
// PCM WAV, AVI with frames).

#include "tools/datagen/manifest.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using datagen::DataFile;
using datagen::FileKind;

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u16(const std::vector<std::uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }
std::int32_t s32(const std::vector<std::uint8_t>& b, size_t at) { return static_cast<std::int32_t>(u32(b, at)); }
bool tagAt(const std::vector<std::uint8_t>& b, size_t at, const char* tag)
{
    return b.size() >= at + 4 && std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) == tag;
}
bool powerOfTwo(std::int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

std::string pathOf(const DataFile& file) { return std::string(VARNO_DATA_DIR) + "/" + datagen::relativePath(file.name); }

void checkBmp(const DataFile& file, const std::vector<std::uint8_t>& b)
{
    ASSERT_GE(b.size(), 54u);
    EXPECT_TRUE(b[0] == 'B' && b[1] == 'M');
    EXPECT_EQ(u32(b, 14), 40u) << "info header size";
    std::int32_t width = s32(b, 18), height = s32(b, 22);
    EXPECT_EQ(width, file.width);
    EXPECT_EQ(height, file.height) << "positive height: rows bottom-up";
    EXPECT_TRUE(powerOfTwo(width) && powerOfTwo(height)) << width << " x " << height;
    EXPECT_EQ(width % 4, 0);
    EXPECT_EQ(u16(b, 28), 24u) << "bits per pixel";
    EXPECT_EQ(u32(b, 30), 0u) << "uncompressed";
    EXPECT_EQ(b.size(), u32(b, 10) + static_cast<size_t>(width) * height * 3);
}

// A baseline JPEG names its frame with the SOF0 marker (FF C0); markers are
// walked from the start of the file up to the first scan.
bool hasBaselineFrame(const std::vector<std::uint8_t>& b)
{
    size_t at = 2; // after SOI
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xC0)
            return true;
        if (marker == 0xDA) // start of scan: no frame header before it
            return false;
        at += 2 + ((b[at + 2] << 8) | b[at + 3]);
    }
    return false;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void checkJpeg(const DataFile& file)
{
    std::FILE* f = std::fopen(pathOf(file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->back, 1); };
    // Declared before the jump point so that a decoding error does not skip
    // its destructor.
    std::vector<JSAMPLE> row;
    jpeg_create_decompress(&cinfo);
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        FAIL() << "does not decode";
    }
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Baseline: sequential Huffman coding of 8-bit samples, three components
    // in YCbCr, the form every JPEG reader takes.
    EXPECT_FALSE(cinfo.progressive_mode);
    EXPECT_FALSE(cinfo.arith_code);
    EXPECT_EQ(cinfo.data_precision, 8);
    EXPECT_EQ(cinfo.num_components, 3);
    EXPECT_EQ(cinfo.jpeg_color_space, JCS_YCbCr);
    jpeg_start_decompress(&cinfo);
    EXPECT_EQ(cinfo.output_components, 3);
    EXPECT_EQ(static_cast<int>(cinfo.output_width), file.width);
    EXPECT_EQ(static_cast<int>(cinfo.output_height), file.height);
    row.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
}

// A picture of the catalogue as RGB bytes, rows in the file's order; empty
// when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int row) const
    {
        return rgb.data() + (static_cast<size_t>(row) * width + x) * 3;
    }
};

Picture readBmpPicture(const std::vector<std::uint8_t>& b)
{
    Picture p;
    if (b.size() < 54)
        return p;
    const int width = s32(b, 18), height = s32(b, 22);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || b.size() < u32(b, 10) + stride * static_cast<size_t>(height))
        return p;
    p.width = width;
    p.height = height;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const size_t at = u32(b, 10) + stride * static_cast<size_t>(row) + static_cast<size_t>(x) * 3;
            p.rgb.insert(p.rgb.end(), {b[at + 2], b[at + 1], b[at]});
        }
    return p;
}

Picture readJpegPicture(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->back, 1); };
    // Declared before the jump point and not reassigned after it: what was
    // read lives in its storage, which a jump leaves intact.
    Picture p;
    std::vector<JSAMPLE> row;
    jpeg_create_decompress(&cinfo);
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return {};
    }
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    row.resize(static_cast<size_t>(cinfo.output_width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        p.rgb.insert(p.rgb.end(), row.begin(), row.end());
    }
    p.width = static_cast<int>(cinfo.output_width);
    p.height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return p;
}

Picture readTgaPicture(const std::vector<std::uint8_t>& b)
{
    Picture p;
    if (b.size() < 18 || b[16] != 32)
        return p;
    const int width = static_cast<int>(u16(b, 12)), height = static_cast<int>(u16(b, 14));
    if (b.size() < 18 + static_cast<size_t>(width) * height * 4)
        return p;
    p.width = width;
    p.height = height;
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        p.rgb.insert(p.rgb.end(), {b[18 + 4 * i + 2], b[18 + 4 * i + 1], b[18 + 4 * i]});
    return p;
}

Picture readPicture(const DataFile& file)
{
    switch (file.kind) {
    case FileKind::Bmp: return readBmpPicture(readFile(pathOf(file)));
    case FileKind::Jpeg: return readJpegPicture(pathOf(file));
    case FileKind::Tga: return readTgaPicture(readFile(pathOf(file)));
    default: return {};
    }
}

// Mean of all colour components, 0..255; -1 when the picture cannot be read.
double meanComponent(const Picture& p)
{
    if (p.rgb.empty())
        return -1;
    double sum = 0;
    for (std::uint8_t v : p.rgb)
        sum += v;
    return sum / static_cast<double>(p.rgb.size());
}

const DataFile* catalogueEntry(const std::string& name)
{
    const auto it = std::find_if(std::begin(datagen::dataFiles), std::end(datagen::dataFiles),
                                 [&](const DataFile& f) { return name == f.name; });
    return it == std::end(datagen::dataFiles) ? nullptr : &*it;
}

void checkTga(const DataFile& file, const std::vector<std::uint8_t>& b)
{
    const std::uint8_t trueColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(b.size(), 18u);
    EXPECT_TRUE(std::equal(trueColour, trueColour + 12, b.begin())) << "uncompressed true colour, no image id";
    EXPECT_EQ(static_cast<int>(u16(b, 12)), file.width);
    EXPECT_EQ(static_cast<int>(u16(b, 14)), file.height);
    EXPECT_EQ(b[16], 32) << "bits per pixel";
    EXPECT_EQ(b[17], 8) << "eight alpha bits, rows from the bottom up";
    EXPECT_EQ(b.size(), 18u + static_cast<size_t>(file.width) * file.height * 4);
}

void checkWav(const DataFile& file, const std::vector<std::uint8_t>& b)
{
    ASSERT_GE(b.size(), 44u);
    EXPECT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE") && tagAt(b, 12, "fmt "));
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(u16(b, 20), 1u) << "PCM";
    EXPECT_EQ(static_cast<int>(u16(b, 22)), file.channels);
    EXPECT_EQ(u16(b, 34), 16u) << "bits per sample";
    ASSERT_TRUE(tagAt(b, 36, "data"));
    EXPECT_GT(u32(b, 40), 0u);
    EXPECT_EQ(u32(b, 40), b.size() - 44);
}

void checkAvi(const DataFile& file, const std::vector<std::uint8_t>& b)
{
    ASSERT_GE(b.size(), 256u);
    EXPECT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "AVI "));
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    ASSERT_TRUE(tagAt(b, 12, "LIST") && tagAt(b, 20, "hdrl") && tagAt(b, 24, "avih"));
    std::uint32_t frames = u32(b, 32 + 16);
    EXPECT_GT(frames, 0u);
    EXPECT_EQ(static_cast<int>(u32(b, 32 + 32)), file.width);
    EXPECT_EQ(static_cast<int>(u32(b, 32 + 36)), file.height);
    // The index at the end lists one entry per frame.
    size_t indexBytes = 16u * frames;
    ASSERT_GE(b.size(), indexBytes + 8);
    EXPECT_TRUE(tagAt(b, b.size() - indexBytes - 8, "idx1"));
}

TEST(DataSet, EveryCatalogueFileIsPresentAndReadable)
{
    for (const DataFile& file : datagen::dataFiles) {
        SCOPED_TRACE(file.name);
        std::vector<std::uint8_t> bytes = readFile(pathOf(file));
        ASSERT_FALSE(bytes.empty()) << "missing or empty: " << pathOf(file);
        switch (file.kind) {
        case FileKind::Bmp: checkBmp(file, bytes); break;
        case FileKind::Jpeg:
            checkJpeg(file);
            EXPECT_TRUE(hasBaselineFrame(bytes)) << "no SOF0 marker";
            break;
        case FileKind::Tga: checkTga(file, bytes); break;
        case FileKind::Wav: checkWav(file, bytes); break;
        case FileKind::Avi: checkAvi(file, bytes); break;
        }
    }
}

TEST(DataSet, NightTwinsAreDarkerThanTheirDayPictures)
{
    // A night twin ("3dab.jpg") is its day picture ("1dab.jpg", same folder
    // and extension) made darker; one that stays as bright as by day shows
    // as a lit piece of furniture in the dark flat. Files of one stem but
    // another extension are other pictures ("3dab.bmp" is the fireplace logs).
    int pairs = 0;
    for (const DataFile& night : datagen::dataFiles) {
        if (night.kind != FileKind::Bmp && night.kind != FileKind::Jpeg)
            continue;
        std::string dayName(night.name);
        const size_t at = dayName.rfind('\\') + 1;
        if (dayName[at] != '3')
            continue;
        dayName[at] = '1';
        const DataFile* day = catalogueEntry(dayName);
        if (!day)
            continue;
        SCOPED_TRACE(night.name);
        const double dayMean = meanComponent(readPicture(*day)), nightMean = meanComponent(readPicture(night));
        ASSERT_GT(dayMean, 0);
        ASSERT_GE(nightMean, 0);
        EXPECT_LT(nightMean, 0.75 * dayMean) << "day " << dayMean << ", night " << nightMean;
        ++pairs;
    }
    EXPECT_GT(pairs, 0);
}

// The cooker hood's control strip is seen from below with its front edge at
// the top of the view, and it carries the picture's top edge (t 1) there: its
// picture is stored upright. The label "LIGHT" at the right end tells: the L
// has its foot at the bottom of the lettering, the T its bar at the top.
TEST(DataSet, CookerHoodPanelLabelIsStoredUpright)
{
    for (const char* name : {"Tekstury\\1sterownik.bmp", "Tekstury\\3sterownik.bmp"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> b = readFile(std::string(VARNO_DATA_DIR) + "/" + datagen::relativePath(name));
        ASSERT_GE(b.size(), 54u);
        const int width = s32(b, 18), height = s32(b, 22);
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        ASSERT_GE(b.size(), u32(b, 10) + stride * static_cast<size_t>(height));
        // Rows are stored bottom-up; lum(x, y) takes y from the top.
        auto lum = [&](int x, int y) {
            const size_t at = u32(b, 10) + stride * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
            return (b[at] + b[at + 1] + b[at + 2]) / 3;
        };
        // The label lies right of the light switch, beyond 0.78 of the width.
        const int x0 = width * 78 / 100;
        int darkest = 255, lightest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < width; ++x) {
                darkest = std::min(darkest, lum(x, y));
                lightest = std::max(lightest, lum(x, y));
            }
        const int threshold = (darkest + lightest) / 2;
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < width; ++x)
                if (lum(x, y) < threshold) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(right - left, 10) << "no lettering found";
        ASSERT_GT(bottom - top, 3) << "no lettering found";
        // Ink in the two top and the two bottom rows of the first and of the
        // last sixth of the lettering.
        const int sixth = (right - left + 1) / 6;
        auto ink = [&](int xFrom, int xTo, int yFrom) {
            int count = 0;
            for (int y = yFrom; y < yFrom + 2; ++y)
                for (int x = xFrom; x < xTo; ++x)
                    count += lum(x, y) < threshold;
            return count;
        };
        EXPECT_GT(ink(left, left + sixth, bottom - 1), ink(left, left + sixth, top)) << "the L stands on its foot";
        EXPECT_GT(ink(right + 1 - sixth, right + 1, top), ink(right + 1 - sixth, right + 1, bottom - 1))
            << "the T hangs from its bar";
    }
}

// Blending decides how bright a picture must be. Faces drawn additively put
// their colour on top of what lies behind them, so their pictures are dark:
// a glow or a particle is black at its corners, where its quad must vanish,
// and glass, water and smoke are near black, or they would light up the room
// behind them. Faces that multiply what lies behind them (the fridge shelves,
// the tap's water) and the stained-glass pane are light.
enum class Blending { Glow, Additive, Light };

struct BlendedPicture {
    const char* name;
    Blending blending;
};

void PrintTo(const BlendedPicture& b, std::ostream* os)
{
    *os << b.name;
}

class BlendedPictureTest : public ::testing::TestWithParam<BlendedPicture> {};

TEST_P(BlendedPictureTest, HasTheBrightnessItsBlendingNeeds)
{
    const DataFile* file = catalogueEntry(GetParam().name);
    ASSERT_NE(file, nullptr) << "not in the catalogue";
    const Picture p = readPicture(*file);
    ASSERT_FALSE(p.rgb.empty()) << "cannot be read";
    const double mean = meanComponent(p);
    switch (GetParam().blending) {
    case Blending::Glow: {
        for (const auto& [x, row] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(p.at(x, row)[c], 8) << "corner " << x << ", " << row;
        const std::uint8_t* centre = p.at(p.width / 2, p.height / 2);
        EXPECT_GE(std::max({centre[0], centre[1], centre[2]}), 150) << "the centre glows";
        break;
    }
    case Blending::Additive: EXPECT_LE(mean, 48) << "adds too much light"; break;
    case Blending::Light: EXPECT_GE(mean, 150) << "darkens what lies behind it"; break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BlendedPictureTest,
    ::testing::Values(BlendedPicture{"particle2.tga", Blending::Glow},
                      BlendedPicture{"Tekstury\\1Particle.bmp", Blending::Glow},
                      BlendedPicture{"Tekstury\\1glass.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\3glass.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\13.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\33.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\glass10.jpg", Blending::Additive},
                      BlendedPicture{"Tekstury\\woda.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\woda2.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\1dym.bmp", Blending::Additive},
                      BlendedPicture{"Tekstury\\witraz.bmp", Blending::Light},
                      BlendedPicture{"Tekstury\\1bokzlew.bmp", Blending::Light},
                      BlendedPicture{"Tekstury\\1kran.bmp", Blending::Light}),
    [](const auto& test) {
        const std::string name = test.param.name;
        return testNameOf(name.substr(name.rfind('\\') + 1));
    });

// The clips come in codecs that television clips really use: motion JPEG
// and MPEG-4 Part 2 at least, each named by its video format's compression
// code (the four characters after the bitmap header's first 16 bytes).
TEST(DataSet, ClipsUseMotionJpegAndMpeg4)
{
    std::vector<std::string> codecs;
    for (const DataFile& file : datagen::dataFiles) {
        if (file.kind != FileKind::Avi)
            continue;
        const std::vector<std::uint8_t> b = readFile(pathOf(file));
        const std::string bytes(b.begin(), b.end());
        const size_t format = bytes.find("strf");
        ASSERT_NE(format, std::string::npos) << file.name;
        ASSERT_GE(b.size(), format + 8 + 20) << file.name;
        codecs.push_back(bytes.substr(format + 8 + 16, 4));
    }
    auto has = [&](std::initializer_list<const char*> names) {
        return std::any_of(codecs.begin(), codecs.end(), [&](const std::string& c) {
            return std::any_of(names.begin(), names.end(), [&](const char* n) { return c == n; });
        });
    };
    EXPECT_TRUE(has({"MJPG"})) << "no motion-JPEG clip";
    EXPECT_TRUE(has({"XVID", "FMP4", "DIVX", "DX50", "MP4V"})) << "no MPEG-4 Part 2 clip";
}

TEST(DataSet, CatalogueNamesAreDistinct)
{
    // Two names that differ only in case ("1Particle.bmp", "1particle.bmp")
    // are two files; a name listed twice would hide a missing one.
    std::vector<std::string> names;
    for (const DataFile& file : datagen::dataFiles)
        names.emplace_back(file.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

} // namespace
