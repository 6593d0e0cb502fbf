#include "textures/textured_object.h"

#include "platform/message_box.h"
#include "platform/paths.h"

#include <GL/glu.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <string>

namespace {

struct JpegErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf escape;
};

void jpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->escape, 1);
}

void jpegQuiet(j_common_ptr, int) {}

void freeJpegImage(JpegImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    std::free(image);
}

} // namespace

BitmapImage* TexturedObject::loadBitmap(const char* name)
{
    if (!name) {
        messageBox("Error loading bmp file.", "ERROR", MB_OK);
        return nullptr;
    }
    const std::string path = nativePath(name);
    std::FILE* probe = std::fopen(path.c_str(), "r");
    if (!probe)
        return nullptr; // a missing file is silent
    std::fclose(probe);
    return readBitmapFile(path.c_str());
}

bool TexturedObject::loadBitmapTextures(int n)
{
    BitmapImage* images[slotCount] = {};
    if (n < 0 || n > slotCount)
        return false;
    bool all = true;
    for (int i = 0; i < n; ++i) {
        images[i] = loadBitmap(bmpNames[i]);
        all = all && images[i] != nullptr;
    }
    if (all) {
        glGenTextures(slotCount, bmpTextures);
        for (int i = 0; i < n; ++i) {
            glBindTexture(GL_TEXTURE_2D, bmpTextures[i]);
            // BMP rows are tightly packed RGB: read them with alignment 1 so a
            // width that is not a multiple of 4 never reads past the buffer.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, 3, images[i]->width, images[i]->height, 0,
                         GL_RGB, GL_UNSIGNED_BYTE, images[i]->pixels);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        }
    }
    for (BitmapImage* image : images)
        freeBitmapImage(image);
    return all;
}

JpegImage* TexturedObject::loadJpeg(const char* name)
{
    std::FILE* file = name ? std::fopen(nativePath(name).c_str(), "rb") : nullptr;
    if (!file) {
        messageBox("Error loading jpg file.", "ERROR", MB_OK);
        return nullptr;
    }
    jpeg_decompress_struct decompressor;
    JpegErrorManager errors;
    decompressor.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = jpegErrorExit;
    errors.standard.emit_message = jpegQuiet;
    auto* image = static_cast<JpegImage*>(std::calloc(1, sizeof(JpegImage)));
    if (setjmp(errors.escape)) {
        // A corrupt or truncated file is a failed load, never the end of the program.
        jpeg_destroy_decompress(&decompressor);
        std::fclose(file);
        freeJpegImage(image);
        messageBox("Error loading jpg file.", "ERROR", MB_OK);
        return nullptr;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    const bool decoded = image && decodeJpeg(&decompressor, image);
    jpeg_destroy_decompress(&decompressor);
    std::fclose(file);
    if (!decoded) {
        freeJpegImage(image);
        messageBox("Error loading jpg file.", "ERROR", MB_OK);
        return nullptr;
    }
    return image;
}

bool TexturedObject::decodeJpeg(jpeg_decompress_struct* decompressor, JpegImage* image)
{
    jpeg_read_header(decompressor, TRUE);
    // Greyscale and CMYK files are converted to RGB by the library, so every
    // image has three bytes per pixel as the upload expects.
    decompressor->out_color_space = JCS_RGB;
    jpeg_start_decompress(decompressor);
    const int width = static_cast<int>(decompressor->output_width);
    const int height = static_cast<int>(decompressor->output_height);
    const int components = decompressor->output_components;
    if (components != 3 || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        jpeg_abort_decompress(decompressor);
        return false;
    }
    image->rowSpan = width * components;
    image->width = width;
    image->height = height;
    image->pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(image->rowSpan) * height));
    if (!image->pixels) {
        jpeg_abort_decompress(decompressor);
        return false;
    }
    while (decompressor->output_scanline < decompressor->output_height) {
        JSAMPROW row = image->pixels + static_cast<std::size_t>(height - 1 - static_cast<int>(decompressor->output_scanline)) * image->rowSpan;
        jpeg_read_scanlines(decompressor, &row, 1);
    }
    jpeg_finish_decompress(decompressor);
    return true;
}

bool TexturedObject::loadJpegTextures(int n)
{
    JpegImage* images[slotCount] = {};
    if (n < 0 || n > slotCount)
        return false;
    bool all = true;
    for (int i = 0; i < n; ++i) {
        images[i] = loadJpeg(jpegNames[i]);
        all = all && images[i] != nullptr;
    }
    if (all) {
        glGenTextures(slotCount, jpegTextures);
        for (int i = 0; i < n; ++i) {
            glBindTexture(GL_TEXTURE_2D, jpegTextures[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, images[i]->width, images[i]->height,
                              GL_RGB, GL_UNSIGNED_BYTE, images[i]->pixels);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
    }
    for (JpegImage* image : images)
        freeJpegImage(image);
    return all;
}
