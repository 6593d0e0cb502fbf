/*
 * Builds BMP files in memory from a layout description, writes each to a temporary file, and
 * checks that readBitmapFile either returns the expected RGB pixels or returns null with one
 * "Error" message box and one load line on standard error. makeBmp and expectedPixel both derive
 * every pixel from pixelValue and paletteColour, so what is written and what is expected cannot
 * drift apart. Cases come from accepted or refused over a layout built by layout and with; a
 * refused case may carry raw bytes, and then its layout is not used to make the file. Each test
 * writes to one path per process, which TearDown removes.
 */
#include "platform/bmp.h"
#include "tests/support/gl_test.h"
#include "tests/support/load_lines.h"
#include "tests/support/test_names.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// One pixel in the order the reader's output holds it, which is the order the pixel loop compares
// against.
struct Rgb {
    unsigned char r, g, b;
};

// A bitmap to write: values are palette indices (1, 4, 8 bits) or packed
// 0xRRGGBB (24 bits), row 0 first in the file, that is the bottom row.
struct BmpLayout {
    int width = 4;
    int height = 4;
    int bits = 24;
    bool fileHeader = true;
    // 12 selects the core header, with 16-bit sizes and 3-byte palette entries; any other value
    // writes the 40 bytes of info fields and pads with zeros up to headerSize.
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    // Written as the info header's colour count; zero makes expectedPixel take all 2^bits entries
    // as declared.
    std::uint32_t coloursUsed = 0;
    int paletteEntries = 0; // written to the file
    // Written as a negative height, and only when the header is not a core one.
    bool topDown = false;
};

// Gives a fixed colour for each index, so writer and expectation agree; entry 2 is (27, 241, 63),
// and large indices wrap modulo 256.
Rgb paletteColour(unsigned i)
{
    return {static_cast<unsigned char>(i * 13 + 1), static_cast<unsigned char>(255 - i * 7),
            static_cast<unsigned char>(i * 29 + 5)};
}

// For 24 bits, x 1 and row 2 give red 127, green 53, blue 44.
unsigned pixelValue(const BmpLayout& layout, int x, int row)
{
    if (layout.bits == 24)
        return (static_cast<unsigned>(row * 60 + 7) << 16) | (static_cast<unsigned>(x * 50 + 3) << 8)
            | static_cast<unsigned>(row * 17 + x * 9 + 1);
    if (layout.bits > 8)
        return 0; // a depth the reader refuses: the pixels do not matter
    // Indices cycle through the palette; 4 bits, width 5, row 2, x 4 gives (10 + 12) % 16 = 6, and
    // 1 bit keeps only the parity.
    return static_cast<unsigned>(row * layout.width + x * 3) % (1u << layout.bits);
}

// Little-endian: low byte first, as the BMP fields are stored.
void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Writes the optional 14-byte file header, the DIB header, the palette, then the rows with row 0
// first.
Bytes makeBmp(const BmpLayout& layout)
{
    const bool core = layout.headerSize == 12;
    const std::size_t entrySize = core ? 3 : 4;
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 = 3 words, 12
    // bytes with 3 of padding; width 19 at 1 bit gives 4 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(layout.width) * layout.bits + 31) / 32) * 4;
    const std::size_t headerBytes = core ? 12 : layout.headerSize;
    // For the default 8-bit layout this is 14 + 40 + 256 * 4 = 1078.
    const std::size_t pixelStart = (layout.fileHeader ? 14 : 0) + headerBytes + layout.paletteEntries * entrySize;

    Bytes file;
    if (layout.fileHeader) {
        file.push_back('B');
        file.push_back('M');
        // Total file size field, then the reserved word, then the offset of the pixels.
        put32(file, static_cast<std::uint32_t>(pixelStart + rowBytes * layout.height));
        put32(file, 0);
        put32(file, static_cast<std::uint32_t>(pixelStart));
    }
    put32(file, layout.headerSize);
    // A core header has only 16-bit width and height, and no compression, size or colour count
    // fields.
    if (core) {
        put16(file, static_cast<unsigned>(layout.width));
        put16(file, static_cast<unsigned>(layout.height));
        put16(file, 1);
        put16(file, static_cast<unsigned>(layout.bits));
    } else {
        put32(file, static_cast<std::uint32_t>(layout.width));
        put32(file, static_cast<std::uint32_t>(layout.topDown ? -layout.height : layout.height));
        put16(file, 1);
        put16(file, static_cast<unsigned>(layout.bits));
        put32(file, layout.compression);
        put32(file, static_cast<std::uint32_t>(rowBytes * layout.height));
        put32(file, 2835);
        put32(file, 2835);
        put32(file, layout.coloursUsed);
        put32(file, 0);
        // A 108-byte header gains 68 zero bytes here.
        file.resize(file.size() + (layout.headerSize - 40), 0);
    }
    // Entries are stored blue, green, red, with a fourth zero byte except in core headers.
    for (int i = 0; i < layout.paletteEntries; ++i) {
        const Rgb c = paletteColour(static_cast<unsigned>(i));
        file.push_back(c.b);
        file.push_back(c.g);
        file.push_back(c.r);
        if (!core)
            file.push_back(0);
    }
    for (int row = 0; row < layout.height; ++row) {
        Bytes line(rowBytes, 0);
        for (int x = 0; x < layout.width; ++x) {
            const unsigned v = pixelValue(layout, x, row);
            if (layout.bits == 24) {
                // 24-bit pixels go blue first, the reverse of the packed value's order.
                line[x * 3 + 0] = static_cast<unsigned char>(v);
                line[x * 3 + 1] = static_cast<unsigned char>(v >> 8);
                line[x * 3 + 2] = static_cast<unsigned char>(v >> 16);
            } else if (layout.bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * layout.bits;
                // Packs from the high bits down: at 4 bits, x 0 shifts by 4 into the high nibble
                // and x 1 by 0 into the low; at 1 bit, x 0 takes bit 7. Depths above 8 other than
                // 24 leave the row zero.
                line[bit / 8] |= static_cast<unsigned char>(v << (8 - layout.bits - bit % 8));
            }
        }
        file.insert(file.end(), line.begin(), line.end());
    }
    return file;
}

// What the reader must give for a file it accepts: indices beyond the
// palette the file declares show entry 0.
Rgb expectedPixel(const BmpLayout& layout, int x, int row)
{
    const unsigned v = pixelValue(layout, x, row);
    if (layout.bits == 24)
        return {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    // With coloursUsed 5, index 7 is out of the declared palette and expects entry 0.
    unsigned declared = layout.coloursUsed ? layout.coloursUsed : (1u << layout.bits);
    return paletteColour(v < declared ? v : 0);
}

// Drops the last `by` bytes; `by` must not exceed the size.
Bytes truncated(Bytes bytes, std::size_t by)
{
    bytes.resize(bytes.size() - by);
    return bytes;
}

struct BmpCase {
    const char* what;
    BmpLayout layout;
    std::optional<Bytes> file; // none: made from layout
    const char* message;       // nullptr: read without a message
    // Passed to loadLine with the path to form the whole expected line.
    const char* line;          // what the line on standard error says after the path
};

// The case's own words in test listings and failures, not its raw bytes.
void PrintTo(const BmpCase& c, std::ostream* os)
{
    *os << c.what;
}

// No message marks a case whose file must be read and compared pixel by pixel.
BmpCase accepted(const char* what, BmpLayout layout)
{
    return {what, layout, std::nullopt, nullptr, nullptr};
}

BmpCase refused(const char* what, BmpLayout layout, const char* message, const char* line,
                std::optional<Bytes> file = std::nullopt)
{
    return {what, layout, std::move(file), message, line};
}

// Depths of 8 or fewer get a full palette, 4 bits giving 16 entries; deeper ones get none.
BmpLayout layout(int bits, int width = 4, int height = 4)
{
    BmpLayout s;
    s.bits = bits;
    s.width = width;
    s.height = height;
    s.paletteEntries = bits <= 8 ? 1 << bits : 0;
    return s;
}

// Applies the change to a copy, so one case can tweak a default layout inline.
template <typename Change>
BmpLayout with(BmpLayout s, Change change)
{
    change(s);
    return s;
}

class BmpReaderTest : public GlTest, public ::testing::WithParamInterface<BmpCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Includes the process id so parallel test processes do not share a file; the tests of one
        // process reuse the path.
        path = (fs::temp_directory_path() / ("varno-bmp-" + std::to_string(::getpid()) + ".bmp")).string();
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        GlTest::TearDown();
    }
    std::string path;
};

TEST_P(BmpReaderTest, ReadsOrRefuses)
{
    const BmpCase& c = GetParam();
    // Raw bytes, when given, win over the layout.
    const Bytes file = c.file ? *c.file : makeBmp(c.layout);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // Writing nothing leaves an existing but empty file for the "empty file" case.
    if (!file.empty()) // an empty vector's data() may be null, which fwrite may not take
        std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);

    // Created before the read; the checks below expect its lines() to hold what the read reports.
    const RecordedLoadLines lines;
    BitmapImage* image = readBitmapFile(path.c_str());
    if (c.message) {
        EXPECT_EQ(image, nullptr);
        // ASSERT, so a missing message stops the test before [0] is indexed.
        ASSERT_EQ(recordedMessages().size(), 1u);
        EXPECT_EQ(recordedMessages()[0].text, c.message);
        EXPECT_EQ(recordedMessages()[0].caption, "Error");
        EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, c.line)});
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_TRUE(lines.lines().empty());
    // ASSERT, so a wrong size stops the test before the loop reads past the pixel buffer.
    ASSERT_EQ(image->width, c.layout.width);
    ASSERT_EQ(image->height, c.layout.height);
    for (int row = 0; row < c.layout.height; ++row)
        for (int x = 0; x < c.layout.width; ++x) {
            // The output holds rows in file order, 3 bytes per pixel with no padding: width 3, row
            // 1, x 2 starts at (3 + 2) * 3 = 15.
            const unsigned char* got = image->pixels + (static_cast<std::size_t>(row) * c.layout.width + x) * 3;
            const Rgb want = expectedPixel(c.layout, x, row);
            EXPECT_EQ(got[0], want.r) << "x " << x << " row " << row;
            EXPECT_EQ(got[1], want.g) << "x " << x << " row " << row;
            EXPECT_EQ(got[2], want.b) << "x " << x << " row " << row;
        }
    freeBitmapImage(image);
}

// The default 24-bit 4 x 4 file is 14 + 40 + 48 = 102 bytes, so cutting 48 + 40 + 4 leaves 10
// bytes, 48 + 40 leaves the 14-byte file header, and 48 + 10 leaves 44, 10 bytes short of the info
// header. The 8-bit 4 x 4 file has 16 pixel bytes, so cutting 16 + 4 also drops the last palette
// entry.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpReaderTest,
    ::testing::Values(
        accepted("24 bits", layout(24)),
        accepted("24 bits with row padding", layout(24, 3, 2)),
        accepted("8 bits", layout(8)),
        accepted("4 bits", layout(4)),
        accepted("4 bits odd width", layout(4, 5, 3)),
        accepted("1 bit", layout(1)),
        accepted("1 bit wide row", layout(1, 19, 2)),
        accepted("8 bits short palette", with(layout(8), [](BmpLayout& s) { s.coloursUsed = 5; s.paletteEntries = 5; })),
        accepted("no file header", with(layout(24), [](BmpLayout& s) { s.fileHeader = false; })),
        accepted("no file header 8 bits", with(layout(8), [](BmpLayout& s) { s.fileHeader = false; })),
        accepted("core header 8 bits", with(layout(8), [](BmpLayout& s) { s.headerSize = 12; })),
        accepted("core header 24 bits no file header",
                 with(layout(24), [](BmpLayout& s) { s.headerSize = 12; s.fileHeader = false; })),
        accepted("24 bits with colour table", with(layout(24), [](BmpLayout& s) { s.coloursUsed = 2; s.paletteEntries = 2; })),
        accepted("24 bits with colour table no file header",
                 with(layout(24), [](BmpLayout& s) { s.coloursUsed = 2; s.paletteEntries = 2; s.fileHeader = false; })),
        refused("108-byte header", with(layout(24), [](BmpLayout& s) { s.headerSize = 108; }), "Unknown DIB file format.",
                "not a BMP picture varno can read (a header of 108 bytes)"),
        refused("empty file", layout(24), "Unknown DIB file format.", "empty", Bytes{}),
        refused("one zero byte", layout(24), "Unknown DIB file format.",
                "not a BMP picture varno can read (shorter than its header)", Bytes{0}),
        refused("10 bytes beginning BM", layout(24), "Unknown DIB file format.",
                "not a BMP picture varno can read (shorter than its file header)",
                truncated(makeBmp(layout(24)), 48 + 40 + 4)),
        refused("file header only", layout(24), "Unknown DIB file format.",
                "not a BMP picture varno can read (shorter than its header)", truncated(makeBmp(layout(24)), 48 + 40)),
        refused("info header cut short", layout(24), "Unknown DIB file format.",
                "not a BMP picture varno can read (shorter than its header)", truncated(makeBmp(layout(24)), 48 + 10)),
        refused("last row cut short", layout(24), "Image file conversion error.",
                "not a BMP picture varno can read (its pixels are cut short)", truncated(makeBmp(layout(24)), 1)),
        refused("palette cut short", with(layout(8), [](BmpLayout& s) { s.height = 0; }), "Image file conversion error.",
                "not a BMP picture varno can read (its palette is cut short)", truncated(makeBmp(layout(8)), 16 + 4)),
        // A core header calls for 2^bits entries; the file header's pixel
        // offset tells how many the file holds.
        refused("core header 1 bit, 1 palette entry",
                with(layout(1), [](BmpLayout& s) { s.headerSize = 12; s.paletteEntries = 1; }),
                "Image file conversion error.", "not a BMP picture varno can read (its palette holds 1 of 2 entries)"),
        refused("core header 8 bits, 16 palette entries",
                with(layout(8), [](BmpLayout& s) { s.headerSize = 12; s.paletteEntries = 16; }),
                "Image file conversion error.",
                "not a BMP picture varno can read (its palette holds 16 of 256 entries)"),
        refused("16 bits", layout(16), "Image file conversion error.",
                "not a BMP picture varno can read (16 bits per pixel)"),
        refused("32 bits", layout(32), "Image file conversion error.",
                "not a BMP picture varno can read (32 bits per pixel)"),
        refused("run-length encoded", with(layout(8), [](BmpLayout& s) { s.compression = 1; }), "Image file conversion error.",
                "not a BMP picture varno can read (compression 1, only uncompressed files are read)"),
        refused("top-down", with(layout(24), [](BmpLayout& s) { s.topDown = true; }), "Image file conversion error.",
                "not a BMP picture varno can read (stored top-down)"),
        refused("zero width", layout(24, 0, 4), "Image file conversion error.",
                "not a BMP picture varno can read (0 x 4 pixels)"),
        refused("absurd size", layout(24), "Image file conversion error.", "too large (8323076 x 8323076 pixels)",
                [] {
                    // Width is at byte 18 and height at 22, after the 14-byte file header and the
                    // 4-byte header size; byte 2 of each is its third lowest byte.
                    Bytes f = makeBmp(layout(24));
                    f[18 + 2] = f[22 + 2] = 0x7F; // 4 + 0x7F0000 either way
                    return f;
                }()),
        refused("pixel offset past the end", layout(24), "Image file conversion error.",
                "not a BMP picture varno can read (its pixels are cut short)",
                [] {
                    Bytes f = makeBmp(layout(24));
                    // Sets the three low bytes of the pixel offset, making it 0xFFFFFF, far past
                    // the 102-byte file.
                    f[10] = f[11] = f[12] = 0xFF;
                    return f;
                }()),
        refused("huge colour count no file header", layout(8), "Image file conversion error.",
                "not a BMP picture varno can read (its palette is cut short)",
                [] {
                    // Without a file header the colour count sits at byte 32; the file holds a
                    // 24-bit image, whatever the case's layout says.
                    Bytes f = makeBmp(with(layout(24), [](BmpLayout& s) { s.fileHeader = false; }));
                    f[32] = f[33] = f[34] = f[35] = 0xFF;
                    return f;
                }())),
    NamedAfterWhat());

TEST_F(BmpReaderTest, MissingFileNamesItself)
{
    const RecordedLoadLines lines;
    // No file is written in this test, so the read must fail to open the path.
    EXPECT_EQ(readBitmapFile("/nonexistent/x.bmp"), nullptr);
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Failed to open DIB file /nonexistent/x.bmp.\n");
    EXPECT_EQ(recordedMessages()[0].caption, "Error");
    EXPECT_EQ(lines.lines(), std::vector<std::string>{"varno: /nonexistent/x.bmp: missing"});
}

// A folder by the file's name opens, and then cannot be read: its box is the
// one no bytes give, its line says why.
TEST_F(BmpReaderTest, FolderSaysItCannotBeRead)
{
    // The folder takes the fixture's path and is removed right after the read, before any
    // assertion can end the test.
    fs::create_directory(path);
    const RecordedLoadLines lines;
    EXPECT_EQ(readBitmapFile(path.c_str()), nullptr);
    fs::remove(path);
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Unknown DIB file format.");
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine(path, "cannot be read (Is a directory)")});
}

} // namespace
