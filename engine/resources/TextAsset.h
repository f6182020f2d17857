#pragma once
// Text files among the resources, named like other resources without their extension:
// TextAsset::Load("LanguageText/Textenglish") reads <root>/LanguageText/Textenglish.xml (or
// .json, .txt, .csv, .bytes, tried in that order). Read at each call, never cached.
#include <optional>
#include <string>
#include <string_view>

namespace sq {

class TextAsset {
public:
    // The file's bytes; none when no such file exists or it cannot be read.
    static std::optional<std::string> Load(std::string_view name);
};

}  // namespace sq
