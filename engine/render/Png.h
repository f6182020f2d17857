#pragma once
// RGBA8 images to and from PNG files (libpng). Rows are stored top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace sq {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first

    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Writes `image`; false (logged with the reason) on failure. Creates no folders.
bool WritePng(const std::string& path, const PixelImage& image);
// Reads any PNG (palette, grey, 16-bit are converted); false (logged) on failure. The size in
// the header is checked against kMaxPngSide and kMaxPngBytes before any pixel is allocated.
bool ReadPng(const std::string& path, PixelImage& out);
// The same from bytes in memory; false with the reason in `error`.
bool ReadPngBytes(const uint8_t* data, size_t size, PixelImage& out, std::string& error);

inline constexpr uint32_t kMaxPngSide = 16384;
inline constexpr size_t kMaxPngBytes = size_t(256) << 20;  // decoded RGBA

}  // namespace sq
