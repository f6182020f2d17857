// PNG reading: images round-trip, and a header's claimed size is checked before anything the
// size of the image is allocated.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace sq {
namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(v >> shift));
}

void Chunk(Bytes& b, const char* type, const Bytes& body) {
    Put32(b, uint32_t(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    b.insert(b.end(), typed.begin(), typed.end());
    Put32(b, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

// A valid signature and header for an RGBA image of the given size, with a tiny data stream.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(b, "IHDR", ihdr);
    Chunk(b, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    Chunk(b, "IEND", {});
    return b;
}

TEST(Png, AWrittenImageReadsBackFromFileAndFromMemory) {
    PixelImage image;
    image.width = 3, image.height = 2;
    for (int i = 0; i < 6 * 4; ++i)
        image.rgba.push_back(uint8_t(i * 10));
    const std::string path = (std::filesystem::temp_directory_path() / "sq-png-test.png").string();
    ASSERT_TRUE(WritePng(path, image));
    PixelImage fromFile, fromBytes;
    ASSERT_TRUE(ReadPng(path, fromFile));
    EXPECT_EQ(fromFile.rgba, image.rgba);
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    ASSERT_TRUE(ReadPngBytes(bytes.data(), bytes.size(), fromBytes, error)) << error;
    EXPECT_EQ(fromBytes.rgba, image.rgba);
    std::filesystem::remove(path);
}

// The mended fault: a header claiming 100000 x 100000 allocated 40 GB before failing.
TEST(Png, AnOversizedHeaderIsRefusedBeforeThePixelsAreAllocated) {
    for (const auto& [w, h] :
         {std::pair<uint32_t, uint32_t>{100000, 100000}, {kMaxPngSide + 1, 1}, {kMaxPngSide, kMaxPngSide}}) {
        const Bytes png = PngHeader(w, h);
        PixelImage out;
        std::string error;
        EXPECT_FALSE(ReadPngBytes(png.data(), png.size(), out, error)) << w << "x" << h;
        EXPECT_NE(error.find("claims " + std::to_string(w) + "x" + std::to_string(h)), std::string::npos)
            << error;
        EXPECT_TRUE(out.rgba.empty());
    }
    const Bytes small = PngHeader(2, 2);  // passes the size check, then fails on its data
    PixelImage out;
    std::string error;
    EXPECT_FALSE(ReadPngBytes(small.data(), small.size(), out, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

}  // namespace
}  // namespace sq
