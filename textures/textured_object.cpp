#include "textures/textured_object.h"

#include "platform/load_failure.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <GL/glu.h>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// Larger pictures are refused before anything is allocated: a few bytes of
// header can claim 65500 x 65500 pixels, and no texture of ours comes near
// 8192 x 8192.
constexpr JDIMENSION maxJpegSide = 16384;
constexpr unsigned long long maxJpegPixels = 8192ull * 8192ull;

// The library's standard error manager ends the process on a fault; ours
// returns to the reader instead, which then reports a failed load, in the
// library's own words.
struct JpegErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf escape;
    char text[JMSG_LENGTH_MAX] = "";
    bool tooManyWarnings = false;
};

[[noreturn]] void escapeOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    info->err->format_message(info, manager->text);
    std::longjmp(manager->escape, 1);
}

// A warning means damaged data that the library could still decode (stray
// bytes before a marker, a short tail padded with grey): the picture loads as
// the library gives it. Past this many warnings the data is noise rather than
// a damaged picture, and the load fails. Trace messages are dropped.
constexpr long maxJpegWarnings = 100;

void countWarning(j_common_ptr info, int level)
{
    if (level < 0 && ++info->err->num_warnings > maxJpegWarnings) {
        reinterpret_cast<JpegErrorManager*>(info->err)->tooManyWarnings = true;
        escapeOnError(info);
    }
}

// What the error exit that ended a decode means for the user.
LoadFailure jpegFailure(const JpegErrorManager& errors, const jpeg_decompress_struct& decompressor)
{
    if (errors.tooManyWarnings)
        return {LoadProblem::unusable, "damaged throughout: " + std::to_string(maxJpegWarnings)
                                           + " warnings and more, the last: " + errors.text};
    switch (errors.standard.msg_code) {
    case JERR_INPUT_EMPTY:
        return {LoadProblem::empty, {}};
    case JERR_IMAGE_TOO_BIG:
        return {LoadProblem::tooLarge, pixelSizeText(decompressor.image_width, decompressor.image_height)};
    case JERR_OUT_OF_MEMORY:
        return {LoadProblem::tooLarge, errors.text};
    default:
        return {LoadProblem::unusable, errors.text};
    }
}

// Everything that may reach the error exit runs here, after setjmp, with no
// local that changes after it; false when the exit was taken.
bool decodeGuarded(jpeg_decompress_struct* decompressor, JpegErrorManager* errors, std::FILE* file, JpegImage* image)
{
    if (setjmp(errors->escape))
        return false;
    jpeg_create_decompress(decompressor);
    jpeg_stdio_src(decompressor, file);
    TexturedObject::decodeJpeg(decompressor, image);
    return true;
}

// Upload rows are tightly packed RGB: while one lives, rows are read with
// alignment 1, so that a width that is not a multiple of 4 never reads past
// the buffer; afterwards the context has its own alignment back.
class PackedRows {
public:
    PackedRows()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~PackedRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }
    PackedRows(const PackedRows&) = delete;
    PackedRows& operator=(const PackedRows&) = delete;

private:
    GLint saved = 4;
};

} // namespace

void freeJpegImage(JpegImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    std::free(image);
}

JpegImage* readJpegStream(std::FILE* file, LoadFailure* why)
{
    auto* image = static_cast<JpegImage*>(std::calloc(1, sizeof(JpegImage)));
    if (!image) {
        if (why)
            *why = {LoadProblem::tooLarge, "no memory"};
        return nullptr;
    }
    jpeg_decompress_struct decompressor{};
    JpegErrorManager errors;
    decompressor.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = escapeOnError;
    errors.standard.emit_message = countWarning;
    const bool decoded = decodeGuarded(&decompressor, &errors, file, image);
    if (!decoded && why)
        *why = jpegFailure(errors, decompressor);
    jpeg_destroy_decompress(&decompressor);
    if (!decoded) {
        freeJpegImage(image);
        return nullptr;
    }
    return image;
}

BitmapImage* TexturedObject::loadBitmap(const char* name)
{
    if (!name) {
        messageBox("Error loading bmp file.", "ERROR", MB_OK);
        return nullptr;
    }
    const std::string path = nativePath(name);
    std::FILE* probe = std::fopen(path.c_str(), "r");
    if (!probe) {
        // No box for a missing file, only the line.
        reportLoadFailure(DataKind::bmp, path, openFailure(errno));
        return nullptr;
    }
    std::fclose(probe);
    return readBitmapFile(path.c_str());
}

namespace {

// A set that failed draws its faces without an image. Names an earlier load
// made belong to the context of then: after a window switch the new context
// hands the same numbers to other objects' pictures, which the faces of this
// set would show.
void forgetNames(GLuint (&names)[TexturedObject::slotCount])
{
    std::fill(std::begin(names), std::end(names), 0u);
}

// Copies the list into the first slots of names; false when it does not fit.
bool nameSlots(const char** names, std::span<const char* const> list)
{
    if (list.size() > static_cast<std::size_t>(TexturedObject::slotCount))
        return false;
    for (std::size_t i = 0; i < list.size(); ++i)
        names[i] = list[i];
    return true;
}

} // namespace

bool TexturedObject::loadBitmapTextures(std::span<const char* const> names)
{
    if (!nameSlots(bmpNames, names))
        return false;
    return loadBitmapTextures(static_cast<int>(names.size()));
}

bool TexturedObject::loadJpegTextures(std::span<const char* const> names)
{
    if (!nameSlots(jpegNames, names))
        return false;
    return loadJpegTextures(static_cast<int>(names.size()));
}

bool TexturedObject::loadBitmapTextures(int n)
{
    if (n < 0 || n > slotCount)
        return false;
    BitmapImage* images[slotCount] = {};
    bool all = true;
    for (int i = 0; i < n; ++i) {
        images[i] = loadBitmap(bmpNames[i]);
        all = all && images[i] != nullptr;
    }
    if (all) {
        glGenTextures(slotCount, bmpTextures);
        const PackedRows packed;
        for (int i = 0; i < n; ++i) {
            glBindTexture(GL_TEXTURE_2D, bmpTextures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, 3, images[i]->width, images[i]->height, 0,
                         GL_RGB, GL_UNSIGNED_BYTE, images[i]->pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        }
    } else {
        forgetNames(bmpTextures);
    }
    for (BitmapImage* image : images)
        freeBitmapImage(image);
    return all;
}

JpegImage* TexturedObject::loadJpeg(const char* name)
{
    JpegImage* image = nullptr;
    if (name) {
        const std::string path = nativePath(name);
        LoadFailure why;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            // A corrupt or truncated file is a failed load, never the end of the program.
            image = readJpegStream(file, &why);
            // A folder opens, and then reads as no bytes at all.
            if (!image && std::ferror(file))
                why = openFailure(errno != 0 ? errno : EIO);
            std::fclose(file);
        } else {
            why = openFailure(errno);
        }
        if (!image)
            reportLoadFailure(DataKind::jpeg, path, why);
    }
    if (!image)
        messageBox("Error loading jpg file.", "ERROR", MB_OK);
    return image;
}

void TexturedObject::decodeJpeg(jpeg_decompress_struct* decompressor, JpegImage* image)
{
    jpeg_read_header(decompressor, TRUE);
    const JDIMENSION width = decompressor->image_width;
    const JDIMENSION height = decompressor->image_height;
    if (width > maxJpegSide || height > maxJpegSide
        || static_cast<unsigned long long>(width) * height > maxJpegPixels)
        ERREXIT(decompressor, JERR_IMAGE_TOO_BIG);
    // Colour files come out as RGB anyway; greyscale files are widened to
    // RGB, and files that cannot become RGB (CMYK) are refused by the library,
    // so every row holds the three bytes per pixel that the upload reads.
    decompressor->out_color_space = JCS_RGB;
    jpeg_start_decompress(decompressor);
    if (decompressor->output_components != 3)
        ERREXIT(decompressor, JERR_CONVERSION_NOTIMPL);

    image->rowSpan = static_cast<int>(decompressor->output_width) * decompressor->output_components;
    image->width = static_cast<int>(decompressor->output_width);
    image->height = static_cast<int>(decompressor->output_height);
    image->pixels = static_cast<unsigned char*>(
        std::malloc(static_cast<std::size_t>(image->rowSpan) * static_cast<std::size_t>(image->height)));
    if (!image->pixels)
        ERREXIT1(decompressor, JERR_OUT_OF_MEMORY, 0);
    // Scanline k (0 = top of the picture) goes to row height - 1 - k.
    while (decompressor->output_scanline < decompressor->output_height) {
        const std::size_t row = decompressor->output_height - 1 - decompressor->output_scanline;
        JSAMPROW target = image->pixels + row * static_cast<std::size_t>(image->rowSpan);
        if (jpeg_read_scanlines(decompressor, &target, 1) != 1)
            ERREXIT(decompressor, JERR_INPUT_EOF);
    }
    jpeg_finish_decompress(decompressor);
}

bool TexturedObject::loadJpegTextures(int n)
{
    if (n < 0 || n > slotCount)
        return false;
    JpegImage* images[slotCount] = {};
    bool all = true;
    for (int i = 0; i < n; ++i) {
        images[i] = loadJpeg(jpegNames[i]);
        all = all && images[i] != nullptr;
    }
    if (all) {
        glGenTextures(slotCount, jpegTextures);
        const PackedRows packed;
        for (int i = 0; i < n; ++i) {
            glBindTexture(GL_TEXTURE_2D, jpegTextures[i]);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, images[i]->width, images[i]->height,
                              GL_RGB, GL_UNSIGNED_BYTE, images[i]->pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
    } else {
        forgetNames(jpegTextures);
    }
    for (JpegImage* image : images)
        freeJpegImage(image);
    return all;
}
