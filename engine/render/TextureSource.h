#pragma once
// Texture ids for what gets batched: the GL backend hands out real textures, tests a fake.
#include <cstdint>
#include <string>

namespace sq {

class TextureSource {
public:
    virtual ~TextureSource() = default;
    virtual uint32_t White() = 0;
    virtual uint32_t FontAtlas() = 0;
    // A soft round dot for particles.
    virtual uint32_t Dot() = 0;
    // A sprite by resource name or PNG path; 0 when it cannot be loaded (then callers draw plain).
    virtual uint32_t Sprite(const std::string& name) = 0;
};

}  // namespace sq
