// The generated data set: every file of the catalogue is present under the
// build's data folder, by its exact name, in a form the program's readers
// take (BMP sides OpenGL 1.1 can upload, three-component JPEG, 32-bit TGA,
// PCM WAV, AVI with frames).

#include "tools/datagen/manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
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

// Mean of all colour components of a BMP or JPEG of the catalogue, 0..255;
// -1 when it cannot be read.
double meanComponent(const DataFile& file)
{
    if (file.kind == FileKind::Bmp) {
        const std::vector<std::uint8_t> b = readFile(pathOf(file));
        if (b.size() <= 54 || u32(b, 10) >= b.size())
            return -1;
        double sum = 0;
        for (size_t i = u32(b, 10); i < b.size(); ++i)
            sum += b[i];
        return sum / static_cast<double>(b.size() - u32(b, 10));
    }
    std::FILE* f = std::fopen(pathOf(file).c_str(), "rb");
    if (!f)
        return -1;
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->back, 1); };
    // Declared before the jump point and not reassigned after it: the sum and
    // the count live in the vector's storage, which a jump leaves intact.
    std::vector<JSAMPLE> row;
    std::vector<double> sumAndCount(2, 0);
    jpeg_create_decompress(&cinfo);
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return -1;
    }
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    row.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (JSAMPLE v : row)
            sumAndCount[0] += v;
        sumAndCount[1] += static_cast<double>(row.size());
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return sumAndCount[1] > 0 ? sumAndCount[0] / sumAndCount[1] : -1;
}

void checkTga(const DataFile& file, const std::vector<std::uint8_t>& b)
{
    const std::uint8_t trueColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(b.size(), 18u);
    EXPECT_TRUE(std::equal(trueColour, trueColour + 12, b.begin())) << "uncompressed true colour, no image id";
    EXPECT_EQ(static_cast<int>(u16(b, 12)), file.width);
    EXPECT_EQ(static_cast<int>(u16(b, 14)), file.height);
    EXPECT_EQ(b[16], 32) << "bits per pixel";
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
        case FileKind::Jpeg: checkJpeg(file); break;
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
        const auto day = std::find_if(std::begin(datagen::dataFiles), std::end(datagen::dataFiles),
                                      [&](const DataFile& f) { return dayName == f.name; });
        if (day == std::end(datagen::dataFiles))
            continue;
        SCOPED_TRACE(night.name);
        const double dayMean = meanComponent(*day), nightMean = meanComponent(night);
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
