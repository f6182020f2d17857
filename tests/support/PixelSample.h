#pragma once
// Reading colours back from a screenshot.
#include <cstdint>
#include <string>

#include "engine/render/Png.h"

namespace sq::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float lum() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// Mean colour of the (2k+1)^2 pixels around (x, y), in pixels from the top left corner.
inline Rgb SampleTopLeft(const PixelImage& img, int cx, int cy, int k = 2) {
    Rgb m;
    int n = 0;
    for (int y = cy - k; y <= cy + k; ++y)
        for (int x = cx - k; x <= cx + k; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const uint8_t* p = img.At(x, y);
            m.r += p[0] / 255.0f, m.g += p[1] / 255.0f, m.b += p[2] / 255.0f;
            ++n;
        }
    if (n) m.r /= float(n), m.g /= float(n), m.b /= float(n);
    return m;
}

inline std::string Show(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace sq::test
