#pragma once
// One localized text: its key and the text shown for it.
#include <string>

namespace ZUV::Localization {

struct LocalTextData {
    std::string key;
    std::string text;
    bool operator==(const LocalTextData&) const = default;
};

}  // namespace ZUV::Localization
