// Images from any bytes: a PNG is read within its size budget or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sq::PixelImage image;
    std::string error;
    if (sq::ReadPngBytes(data, size, image, error)) {
        if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4 ||
            image.rgba.size() > sq::kMaxPngBytes)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
