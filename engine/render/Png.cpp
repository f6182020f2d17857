/*
 * Encodes pixel buffers with libpng's row-by-row writer and decodes them with its simplified
 * png_image interface. Both readers only differ in how they begin, from a path or from memory;
 * FinishRead then checks the size, decodes and fills the result. The path variants log their
 * failures, while the memory variant hands the reason back to its caller.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace sq {

namespace {
// Closes the file on every return from WritePng, including the one taken after a libpng error.
struct File {
    FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};
}  // namespace

bool WritePng(const std::string& path, const PixelImage& image) {
    // The buffer must hold exactly four bytes per pixel, since the row loop below indexes it from
    // width and height alone.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Debug::LogError("WritePng: " + path + ": the image is empty or its pixel buffer has the wrong size");
        return false;
    }
    File file{std::fopen(path.c_str(), "wb")};
    if (!file.f) {
        Debug::LogError("WritePng: cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Null when either creation failed, so one test covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Debug::LogError("WritePng: libpng could not start");
        return false;
    }
    // No error handler was given, so libpng reports an error by jumping back here with a nonzero
    // result. This must stay ahead of the calls below that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Debug::LogError("WritePng: writing " + path + " failed (disk full?)");
        return false;
    }
    png_init_io(png, file.f);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // Row y starts at byte y * width * 4: with a width of 100, row 2 starts at 800.
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgba[size_t(y) * size_t(image.width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// Finishes a read begun on `img`: the size is checked before the pixels are allocated.
bool FinishRead(png_image& img, PixelImage& out, std::string& error) {
    img.format = PNG_FORMAT_RGBA;
    const size_t bytes = size_t(img.width) * size_t(img.height) * 4;
    // 8192 x 8192 needs exactly 256 MB and passes; 16384 x 16384 fits the side limit but needs
    // 1024 MB and is refused.
    if (img.width == 0 || img.height == 0 || img.width > kMaxPngSide || img.height > kMaxPngSide ||
        bytes > kMaxPngBytes) {
        error = "its header claims " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                " pixels, more than the " + std::to_string(kMaxPngSide) + " per side and " +
                std::to_string(kMaxPngBytes >> 20) + " MB an image may have";
        png_image_free(&img);
        return false;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means tightly packed rows, top row first, as PixelImage stores them. `out`
    // is assigned only after this succeeds, so a failed read leaves it as it was.
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("it is damaged: ") + img.message;
        png_image_free(&img);
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba = std::move(pixels);
    return true;
}

png_image NewImage() {
    png_image img;
    // libpng requires the structure to be zeroed, with its version set, before a read begins.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    return img;
}

}  // namespace

bool ReadPng(const std::string& path, PixelImage& out) {
    png_image img = NewImage();
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        Debug::LogError("ReadPng: cannot read " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    std::string error;
    if (FinishRead(img, out, error)) return true;
    Debug::LogError("ReadPng: " + path + ": " + error);
    return false;
}

bool ReadPngBytes(const uint8_t* data, size_t size, PixelImage& out, std::string& error) {
    png_image img = NewImage();
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        error = std::string("not a readable PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    return FinishRead(img, out, error);
}

}  // namespace sq
