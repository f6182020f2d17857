#pragma once
// Format of the localized text files (one byte in the settings).
#include <cstdint>

namespace ZUV::Localization {

enum class TextFormat : uint8_t {
    none = 0,
    JsonSingleRoot = 1,
    XmlSingleRoot = 2,
    Obsolete = 3,
    JsonSeveralRoot = 4,
    XmlSeveralRoot = 5,
};

}  // namespace ZUV::Localization
