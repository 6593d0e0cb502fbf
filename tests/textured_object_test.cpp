/*
 * Tests how TexturedObject loads its bitmap and JPEG slot sets into GL textures, with files built
 * in memory and written to a temporary folder for each process. The fixture holds one static
 * object that SetUp clears before each test. It keeps every written path in names, so that the
 * object's name slots can point at them. Parameterised tables cover faulty bitmap sets, JPEGs that
 * fail to load and damaged JPEGs that decode with warnings. Each check also reads back the
 * recorded message boxes and load lines.
 */
#include "tests/support/gl_test.h"
#include "tests/support/load_lines.h"
#include "tests/support/test_names.h"
#include "textures/textured_object.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// A 24-bit bottom-up BMP with file and info header whose pixel (x, row) is
// colour(x, row) as 0xRRGGBB; row 0 is the bottom row.
Bytes makeBmp(int width, int height, const std::function<unsigned(int, int)>& colour)
{
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 gives 15 bytes of pixels, which
    // rounds up to 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // The 54 bytes are a 14-byte file header followed by the 40-byte info header whose size is
    // written at offset 14.
    Bytes file(54, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    file[0] = 'B';
    file[1] = 'M';
    // The file size, then the offset of the pixel data, which comes right after the two headers.
    put32(2, static_cast<std::uint32_t>(54 + rowBytes * height));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // One colour plane, 24 bits per pixel. Every other header field stays zero, which means no
    // compression.
    file[26] = 1;
    file[28] = 24;
    for (int row = 0; row < height; ++row) {
        Bytes line(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const unsigned c = colour(x, row);
            // Each pixel is stored blue, green, red: the low byte of 0xRRGGBB goes first.
            line[x * 3 + 0] = static_cast<unsigned char>(c);
            line[x * 3 + 1] = static_cast<unsigned char>(c >> 8);
            line[x * 3 + 2] = static_cast<unsigned char>(c >> 16);
        }
        file.insert(file.end(), line.begin(), line.end());
    }
    return file;
}

// A baseline JPEG at quality 100 without chroma subsampling, so flat colours
// come back within a few levels. sample(x, y, component) with y 0 the top.
Bytes makeJpeg(int width, int height, int components, J_COLOR_SPACE space,
               const std::function<unsigned char(int, int, int)>& sample)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg's standard error manager is used, so a fatal error while building a test file ends
    // the program.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates the output buffer itself. It is copied into a vector below and then
    // released with std::free.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    // TRUE forces baseline-compatible quantisation tables at quality 100.
    jpeg_set_quality(&info, 100, TRUE);
    // This has to come after jpeg_set_defaults, which would otherwise have reset the first
    // component to 2 x 2 subsampling.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    Bytes line(static_cast<std::size_t>(width) * components);
    // next_scanline goes up by one with each write, so y runs from 0 at the top row downward.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                line[static_cast<std::size_t>(x) * components + c] = sample(x, y, c);
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes file(out, out + outSize);
    std::free(out);
    jpeg_destroy_compress(&info);
    return file;
}

// Top row red, the rest blue.
Bytes redTopJpeg(int width = 4, int height = 4)
{
    // Row y 0 is pure red (component 0 at 255) and every other row is pure blue (component 2 at
    // 255).
    return makeJpeg(width, height, 3, JCS_RGB,
                    [](int, int y, int c) -> unsigned char { return y == 0 ? (c == 0 ? 255 : 0) : (c == 2 ? 255 : 0); });
}

bool near(int got, int want)
{
    // JPEG is lossy, so decoded levels are compared within 8 of the intended value.
    return std::abs(got - want) <= 8;
}

class TexturedObjectTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The process ID in the folder name keeps test processes that run at the same time out of
        // each other's files.
        folder = fs::temp_directory_path() / ("varno-textures-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The object is static and shared by every test, so it is value-initialised here. No names
        // or texture numbers survive from an earlier test.
        object = {};
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        GlTest::TearDown();
    }

    // Writes the file and returns its name, kept alive for the name slots.
    const char* write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder / name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // An empty vector still leaves a zero-length file behind, which the "empty" cases rely on.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        // The returned pointer holds only while names does not reallocate. Tests that keep several
        // names reserve room first.
        names.push_back(path.string());
        return names.back().c_str();
    }
    const char* absent(const std::string& name)
    {
        // Only the path is recorded and no file is created, so the loader meets a missing file.
        names.push_back((folder / name).string());
        return names.back().c_str();
    }

    static GLuint boundTexture()
    {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return static_cast<GLuint>(bound);
    }
    static GLint levelWidth(GLuint texture)
    {
        // levelWidth binds the texture it asks about. Checks of the bound texture must therefore
        // come before any call to it. A name with no image returns width 0.
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint width = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }
    // Level 0 of a texture as RGB rows, row 0 at t 0.
    static Bytes textureImage(GLuint texture, int width, int height)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        Bytes pixels(static_cast<std::size_t>(width) * height * 3);
        // Alignment 1 makes the read-back rows exactly width * 3 bytes. Afterwards it is set to 4,
        // the GL default, not to whatever value was there before.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return pixels;
    }
    static GLint unpackAlignment()
    {
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        return alignment;
    }

    fs::path folder;
    std::vector<std::string> names{};
    static TexturedObject object;
};

TexturedObject TexturedObjectTest::object;

TEST_F(TexturedObjectTest, EmptySetStillGeneratesAllNames)
{
    // With a count of 0 both loads succeed and still generate a texture name for every slot, and
    // no message appears.
    EXPECT_TRUE(object.loadBitmapTextures(0));
    EXPECT_TRUE(object.loadJpegTextures(0));
    for (int i = 0; i < TexturedObject::slotCount; ++i) {
        EXPECT_NE(object.bmpTextures[i], 0u);
        EXPECT_NE(object.jpegTextures[i], 0u);
    }
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(TexturedObjectTest, BitmapSetUploadsEachSlotAndLeavesTheLastBound)
{
    names.reserve(8);
    object.bmpNames[0] = write("a.bmp", makeBmp(4, 4, [](int, int) { return 0xFF0000u; }));
    object.bmpNames[1] = write("b.bmp", makeBmp(8, 2, [](int, int) { return 0x00FF00u; }));
    object.bmpNames[2] = write("c.bmp", makeBmp(2, 2, [](int, int) { return 0x0000FFu; }));
    ASSERT_TRUE(object.loadBitmapTextures(3));
    EXPECT_TRUE(recordedMessages().empty());
    // The last slot uploaded stays bound. This is checked before levelWidth, because levelWidth
    // rebinds.
    EXPECT_EQ(boundTexture(), object.bmpTextures[2]);
    EXPECT_EQ(unpackAlignment(), 4);
    const int widths[] = {4, 8, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levelWidth(object.bmpTextures[i]), widths[i]) << "slot " << i;
    // Slots past the count get names but no image, so their level 0 has width 0.
    for (int i = 3; i < TexturedObject::slotCount; ++i) {
        EXPECT_NE(object.bmpTextures[i], 0u);
        EXPECT_EQ(levelWidth(object.bmpTextures[i]), 0) << "slot " << i << " has an image";
    }
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, object.bmpTextures[1]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TexturedObjectTest, ListNamesTheSlotsInOrderAndLoadsAsManyAsItHolds)
{
    names.reserve(8);
    const char* const a = write("a.bmp", makeBmp(4, 4, [](int, int) { return 0xFF0000u; }));
    const char* const b = write("b.bmp", makeBmp(8, 2, [](int, int) { return 0x00FF00u; }));
    // A name left over in a slot past the list's length must stay as it is.
    object.bmpNames[2] = "left from before";
    ASSERT_TRUE(object.loadBitmapTextures({a, b}));
    EXPECT_STREQ(object.bmpNames[0], a);
    EXPECT_STREQ(object.bmpNames[1], b);
    EXPECT_STREQ(object.bmpNames[2], "left from before");
    EXPECT_EQ(boundTexture(), object.bmpTextures[1]);
    EXPECT_EQ(levelWidth(object.bmpTextures[0]), 4);
    EXPECT_EQ(levelWidth(object.bmpTextures[1]), 8);
    EXPECT_EQ(levelWidth(object.bmpTextures[2]), 0);
}

TEST_F(TexturedObjectTest, ListLongerThanTheSlotsNamesAndLoadsNothing)
{
    // One entry more than there are slots is refused before any slot name or texture changes, and
    // no message is shown.
    const std::vector<const char*> tooMany(TexturedObject::slotCount + 1, "Tekstury\\a.bmp");
    object.jpegNames[0] = nullptr;
    EXPECT_FALSE(object.loadJpegTextures(tooMany));
    EXPECT_EQ(object.jpegNames[0], nullptr);
    EXPECT_EQ(object.jpegTextures[0], 0u);
    EXPECT_TRUE(recordedMessages().empty());
}

// One faulty slot (missing, empty, unreadable) spoils the set: nothing is
// made, the set keeps no name of an earlier load (after a window switch those
// numbers are other objects' pictures in the new context), and every slot is
// still tried so every fault is shown.
struct SetFault {
    const char* what;
    int slot;                             // which of three slots is faulty
    int kind;                             // 0 missing file, 1 empty slot, 2 not a bitmap
    std::vector<std::string> messages;    // texts, in order
    const char* line;                     // what the line says after the path; nullptr: no line
};

// The case's own words in test listings and failures, not its raw bytes.
void PrintTo(const SetFault& f, std::ostream* os)
{
    *os << f.what;
}

class BitmapSetFaultTest : public TexturedObjectTest, public ::testing::WithParamInterface<SetFault> {};

TEST_P(BitmapSetFaultTest, LoadsNothing)
{
    const SetFault& f = GetParam();
    names.reserve(8);
    // Non-zero numbers stand for names from an earlier load. After the failed load every one of
    // them must be 0.
    const GLuint before[3] = {101, 102, 103};
    for (int i = 0; i < 3; ++i) {
        object.bmpTextures[i] = before[i];
        object.bmpNames[i] = write("ok" + std::to_string(i) + ".bmp", makeBmp(4, 4, [](int, int) { return 0x123456u; }));
    }
    if (f.kind == 0)
        object.bmpNames[f.slot] = absent("missing.bmp");
    else if (f.kind == 1)
        object.bmpNames[f.slot] = nullptr;
    else
        object.bmpNames[f.slot] = write("bad.bmp", Bytes{'B', 'M', 0, 0});
    const RecordedLoadLines lines;
    EXPECT_FALSE(object.loadBitmapTextures(3));
    // Only a slot that has a path produces a load line. The empty-slot case expects none.
    if (f.line)
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(object.bmpNames[f.slot], f.line)});
    else
        EXPECT_TRUE(lines.lines().empty()) << "a slot without a name names no file";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(object.bmpTextures[i], 0u) << "slot " << i << " kept " << before[i];
    EXPECT_EQ(boundTexture(), 0u) << "nothing was bound to upload into";
    ASSERT_EQ(recordedMessages().size(), f.messages.size());
    for (std::size_t k = 0; k < f.messages.size(); ++k)
        EXPECT_EQ(recordedMessages()[k].text, f.messages[k]);
    // The two faults that show a box use different captions: "ERROR" for an empty slot and "Error"
    // for an unreadable file. A missing file shows no box at all.
    if (f.kind == 1) {
        EXPECT_EQ(recordedMessages()[0].caption, "ERROR");
    } else if (f.kind == 2) {
        EXPECT_EQ(recordedMessages()[0].caption, "Error");
    }
}

// Each case places one fault in one of three slots that otherwise hold valid 4 x 4 bitmaps.
INSTANTIATE_TEST_SUITE_P(
    Faults, BitmapSetFaultTest,
    ::testing::Values(SetFault{"missing first file is silent", 0, 0, {}, "missing"},
                      SetFault{"missing middle file is silent", 1, 0, {}, "missing"},
                      SetFault{"empty last slot", 2, 1, {"Error loading bmp file."}, nullptr},
                      SetFault{"unreadable first file", 0, 2, {"Unknown DIB file format."},
                               "not a BMP picture varno can read (shorter than its file header)"}),
    NamedAfterWhat());

// A file that several slots name, or that a later load meets again, fails
// the same way each time: one line names it, while the boxes come once a
// failed load.
TEST_F(TexturedObjectTest, AFileThatFailsAgainIsNamedOnce)
{
    names.reserve(4);
    object.bmpNames[0] = absent("missing.bmp");
    object.bmpNames[1] = absent("missing.bmp");
    object.bmpNames[2] = write("bad.bmp", Bytes{'B', 'M', 0, 0});
    const RecordedLoadLines lines;
    // Two loads of three slots: missing.bmp is met four times and bad.bmp twice. Only one line is
    // expected for each file, but one box for each load that reads the bad file.
    EXPECT_FALSE(object.loadBitmapTextures(3));
    EXPECT_FALSE(object.loadBitmapTextures(3));
    EXPECT_EQ(lines.lines(),
              (std::vector<std::string>{loadLine(object.bmpNames[0], "missing"),
                                        loadLine(object.bmpNames[2],
                                                 "not a BMP picture varno can read (shorter than its file header)")}));
    EXPECT_EQ(recordedMessages().size(), 2u) << "one box a failed load of the bad file";
}

TEST_F(TexturedObjectTest, EverySlotIsTriedAfterAFault)
{
    object.bmpNames[0] = nullptr;
    object.bmpNames[1] = nullptr;
    // Two empty slots give two boxes, so the second slot is still tried after the first one fails.
    EXPECT_FALSE(object.loadBitmapTextures(2));
    EXPECT_EQ(recordedMessages().size(), 2u);
}

TEST_F(TexturedObjectTest, CountOutsideTheSlotsLoadsNothing)
{
    // Neither count is loaded. Slot 0 keeps the 0 that SetUp gave it.
    EXPECT_FALSE(object.loadBitmapTextures(26));
    EXPECT_FALSE(object.loadJpegTextures(-1));
    EXPECT_EQ(object.bmpTextures[0], 0u);
    EXPECT_EQ(object.jpegTextures[0], 0u);
}

// Rows go up bottom row first: t 0 is the picture's bottom edge. A width of
// 5 (15-byte rows) also shows that packed rows are read packed.
TEST_F(TexturedObjectTest, BitmapBottomRowIsAtTZero)
{
    object.bmpNames[0] = write("rows.bmp", makeBmp(5, 4, [](int x, int row) {
        // Red is row * 60, green is x * 40 and blue is always 9, so each read-back pixel tells its
        // own row and column.
        return static_cast<unsigned>(row * 60) << 16 | static_cast<unsigned>(x * 40) << 8 | 9u;
    }));
    ASSERT_TRUE(object.loadBitmapTextures(1));
    const Bytes pixels = textureImage(object.bmpTextures[0], 5, 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 5; ++x) {
            // textureImage returns row 0 first, which is t 0. Finding BMP row 0 there shows that
            // the bottom row went up first.
            const unsigned char* p = pixels.data() + (row * 5 + x) * 3;
            EXPECT_EQ(p[0], row * 60);
            EXPECT_EQ(p[1], x * 40);
            EXPECT_EQ(p[2], 9);
        }
}

// The same seen on screen: a quad with t 0 at the bottom shows the bottom row
// at the bottom.
TEST_F(TexturedObjectTest, BitmapQuadShowsUpright)
{
    object.bmpNames[0] = write("updown.bmp", makeBmp(4, 4, [](int, int row) { return row == 0 ? 0x00FF00u : 0xFF0000u; }));
    ASSERT_TRUE(object.loadBitmapTextures(1));
    // With identity matrices the quad from -1 to 1 fills the whole viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    // Decal mode draws the texture's own colour. Nearest filtering keeps the green bottom row from
    // blending into the red rows at the sampled pixels.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, object.bmpTextures[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(-1, -1);
    glTexCoord2f(1, 0); glVertex2f(1, -1);
    glTexCoord2f(1, 1); glVertex2f(1, 1);
    glTexCoord2f(0, 1); glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    unsigned char bottom[3], top[3];
    // Window y counts up from the bottom, so y 10 lies in the bottom row of the texture and y 245
    // in its top row.
    glReadPixels(128, 10, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, bottom);
    glReadPixels(128, 245, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, top);
    EXPECT_EQ(bottom[1], 255);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 0);
}

TEST_F(TexturedObjectTest, JpegTopScanlineIsTheLastRow)
{
    JpegImage* image = object.loadJpeg(write("top.jpg", redTopJpeg()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 4);
    // A 4-pixel RGB row is 12 bytes.
    EXPECT_EQ(image->rowSpan, 12);
    // loadJpeg stores rows bottom-up. The picture's first scanline, which is red, is the fourth
    // row in memory, and the blue bottom of the picture comes first.
    const unsigned char* last = image->pixels + 3 * image->rowSpan;
    const unsigned char* first = image->pixels;
    EXPECT_TRUE(near(last[0], 255) && near(last[2], 0)) << int(last[0]) << " " << int(last[2]);
    EXPECT_TRUE(near(first[0], 0) && near(first[2], 255)) << int(first[0]) << " " << int(first[2]);
    freeJpegImage(image);
}

TEST_F(TexturedObjectTest, JpegSetIsMipmappedAndLeavesTheLastBound)
{
    names.reserve(4);
    object.jpegNames[0] = write("a.jpg", redTopJpeg(4, 4));
    object.jpegNames[1] = write("odd.jpg", redTopJpeg(5, 3)); // scaled by the mipmap builder
    // An unusual unpack alignment is set before the load. The check below shows that the loader
    // puts back the alignment it found, not a fixed 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8); // whatever the context had, it keeps
    ASSERT_TRUE(object.loadJpegTextures(2));
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(boundTexture(), object.jpegTextures[1]);
    EXPECT_EQ(unpackAlignment(), 8);
    GLint filter = 0;
    // The bound texture is slot 1's, so this reads its minification filter.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
    const Bytes pixels = textureImage(object.jpegTextures[0], 4, 4);
    // Offset 3 * 12 is the red byte of the first pixel in texture row 3, the top of the picture.
    // Offset 2 is the blue byte of row 0.
    EXPECT_TRUE(near(pixels[3 * 12 + 0], 255)) << "top row of the picture is the last texture row";
    EXPECT_TRUE(near(pixels[0 + 2], 255)) << "bottom row is blue";
}

TEST_F(TexturedObjectTest, JpegLoadedTwiceGetsNewNamesAndTheSamePicture)
{
    object.jpegNames[0] = write("a.jpg", redTopJpeg());
    ASSERT_TRUE(object.loadJpegTextures(1));
    const GLuint first = object.jpegTextures[0];
    const Bytes before = textureImage(first, 4, 4);
    ASSERT_TRUE(object.loadJpegTextures(1));
    // The second load makes a new texture name instead of reusing the first, yet uploads the same
    // pixels.
    EXPECT_NE(object.jpegTextures[0], first);
    EXPECT_EQ(textureImage(object.jpegTextures[0], 4, 4), before);
}

TEST_F(TexturedObjectTest, GreyscaleJpegIsWidenedToRgb)
{
    JpegImage* image = object.loadJpeg(write("grey.jpg", makeJpeg(6, 2, 1, JCS_GRAYSCALE, [](int x, int, int) {
        return static_cast<unsigned char>(x * 40);
    })));
    ASSERT_NE(image, nullptr);
    // Six pixels widened to three components each give 18 bytes per row.
    EXPECT_EQ(image->rowSpan, 18);
    for (int x = 0; x < 6; ++x) {
        const unsigned char* p = image->pixels + x * 3;
        EXPECT_TRUE(near(p[0], x * 40));
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
    freeJpegImage(image);
    EXPECT_TRUE(recordedMessages().empty());
}

// Files the loader cannot use: each is one "Error loading jpg file." and a
// set that loads nothing, never the end of the program.
struct BadJpeg {
    const char* what;
    std::function<Bytes()> bytes; // nullptr: no file
    const char* line = nullptr;   // what the line says after the path
};

void PrintTo(const BadJpeg& b, std::ostream* os)
{
    *os << b.what;
}

class BadJpegTest : public TexturedObjectTest, public ::testing::WithParamInterface<BadJpeg> {};

TEST_P(BadJpegTest, IsAFailedLoad)
{
    const BadJpeg& b = GetParam();
    names.reserve(4);
    object.jpegNames[0] = write("good.jpg", redTopJpeg());
    // A case without bytes names a file that was never written.
    object.jpegNames[1] = b.bytes ? write("bad.jpg", b.bytes()) : absent("missing.jpg");
    // The good slot's stale number must be cleared to 0 even though only the other slot fails.
    object.jpegTextures[0] = 101; // an earlier load's, in a context since gone
    const RecordedLoadLines lines;
    EXPECT_FALSE(object.loadJpegTextures(2));
    // Only the faulty slot is named in the load lines. The good slot adds no line.
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(object.jpegNames[1], b.line)});
    EXPECT_EQ(object.jpegTextures[0], 0u);
    EXPECT_EQ(boundTexture(), 0u) << "nothing was bound to upload into";
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Error loading jpg file.");
    EXPECT_EQ(recordedMessages()[0].caption, "ERROR");
}

Bytes cut(Bytes bytes, std::size_t keep)
{
    // Shrinking the vector drops every byte from keep on.
    bytes.resize(keep);
    return bytes;
}

// Each case puts one unusable file into slot 1 next to a good slot 0. Every case expects one
// "ERROR" box and a set that loads nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, BadJpegTest,
    ::testing::Values(
        BadJpeg{"missing", nullptr, "missing"},
        BadJpeg{"empty", [] { return Bytes{}; }, "empty"},
        BadJpeg{"garbage", [] { return Bytes(300, 0x5A); }, "not a JPEG picture varno can read (Not a JPEG file: starts with 0x5a 0x5a)"},
        BadJpeg{"truncated in the header", [] { return cut(redTopJpeg(), 40); },
                "not a JPEG picture varno can read (JPEG datastream contains no image)"},
        BadJpeg{"cmyk",
                [] {
                    return makeJpeg(4, 4, 4, JCS_CMYK,
                                    [](int x, int, int c) { return static_cast<unsigned char>(x * 60 + c); });
                },
                "not a JPEG picture varno can read (Unsupported color conversion request)"},
        BadJpeg{"65500 x 65500 claimed",
                [] {
                    // The scan stops when k + 8 reaches the end, so every write below stays inside
                    // the file.
                    Bytes f = redTopJpeg();
                    // The SOF0 marker: FF C0, length, precision, height, width.
                    for (std::size_t k = 0; k + 8 < f.size(); ++k)
                        if (f[k] == 0xFF && f[k + 1] == 0xC0) {
                            // Height and width are each stored as two big-endian bytes, and FF DC
                            // each read as the 65500 that the expected line gives.
                            f[k + 5] = f[k + 7] = 0xFF;
                            f[k + 6] = f[k + 8] = 0xDC;
                            break;
                        }
                    return f;
                },
                "too large (65500 x 65500 pixels)"}),
    NamedAfterWhat());

// A folder by the file's name opens, and then reads as no bytes at all: the
// line says it cannot be read, not that it is empty.
TEST_F(TexturedObjectTest, JpegFolderSaysItCannotBeRead)
{
    const fs::path path = folder / "folder.jpg";
    // A folder opens but reading from it fails, so the line reports the system's error text
    // instead of "empty".
    fs::create_directory(path);
    const RecordedLoadLines lines;
    EXPECT_EQ(object.loadJpeg(path.c_str()), nullptr);
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Error loading jpg file.");
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path.string(), "cannot be read (Is a directory)")});
}

// Damage that the library decodes with a warning: the picture loads as the
// library gives it, silently, and the set with it.
class WarnedJpegTest : public TexturedObjectTest, public ::testing::WithParamInterface<BadJpeg> {};

TEST_P(WarnedJpegTest, LoadsAsDecoded)
{
    names.reserve(4);
    object.jpegNames[0] = write("good.jpg", redTopJpeg());
    object.jpegNames[1] = write("damaged.jpg", GetParam().bytes());
    const RecordedLoadLines lines;
    // The load's result is not checked. What matters is that both slots get textures and that
    // nothing is logged or shown.
    object.loadJpegTextures(2);
    EXPECT_TRUE(lines.lines().empty());
    EXPECT_NE(object.jpegTextures[0], 0u);
    EXPECT_NE(object.jpegTextures[1], 0u);
    EXPECT_TRUE(recordedMessages().empty());
    // The top rows came through before the damage: red.
    std::FILE* file = std::fopen(object.jpegNames[1], "rb");
    ASSERT_NE(file, nullptr);
    JpegImage* image = readJpegStream(file);
    std::fclose(file);
    ASSERT_NE(image, nullptr);
    // Rows are stored bottom-up, so the picture's top row is the last row in memory, at (height -
    // 1) * rowSpan.
    const unsigned char* top = image->pixels + static_cast<std::size_t>(image->height - 1) * image->rowSpan;
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[1], 60);
    freeJpegImage(image);
}

// Both cases start from a 64 x 64 picture with a red top row. One keeps only the first three
// quarters of its bytes. The other inserts three bytes before the final two.
INSTANTIATE_TEST_SUITE_P(
    Files, WarnedJpegTest,
    ::testing::Values(
        BadJpeg{"short tail", [] { Bytes f = redTopJpeg(64, 64); return cut(f, f.size() * 3 / 4); }},
        BadJpeg{"stray bytes before the end marker",
                [] {
                    Bytes f = redTopJpeg(64, 64);
                    f.insert(f.end() - 2, {0x12, 0x34, 0x56});
                    return f;
                }}),
    NamedAfterWhat());

} // namespace
