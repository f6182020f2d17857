#pragma once
// The localized texts of one language: key/text pairs in file order, and the readers of the
// text file formats (XML, JSON, table).
//   LocalizationText* texts = ...;
//   std::string s = texts->Get("play_btn");        // "####" and an error line when missing
//   std::string t = texts->Get("quit", "Quit?");   // the default, without a line
// A text file whose root reads as nothing is no result: TryParse answers false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Language.h"
#include "framework/core/TextFormat.h"
#include "framework/localization/LocalTextData.h"

namespace ZUV::Localization {

class LocalizationText {
public:
    static constexpr std::string_view empty = "####";

    std::vector<LocalTextData> data;
    Language loaded_lang = Language::None;

    // The first entry with exactly this key; else `defVal` when it is not empty; else
    // "####" with an error line on the Localization channel.
    std::string Get(std::string_view key, std::string_view defVal = {}) const;
    std::string operator[](std::string_view key) const { return Get(key); }

    // Reads `content` in `format`. False (and no result) for the formats without a reader, a
    // table without the `lang_key` column, and content whose root reads as nothing. Malformed
    // content and a table row without the language cell throw std::runtime_error.
    static bool TryParse(std::string_view content, TextFormat format,
                         std::unique_ptr<LocalizationText>& result, std::string_view lang_key = {});

    static std::unique_ptr<LocalizationText> ParseJson(std::string_view content);
    static std::unique_ptr<LocalizationText> ParseXml(std::string_view content);
    static std::unique_ptr<LocalizationText> ParseTable(std::string_view content, std::string_view lang_key);
};

}  // namespace ZUV::Localization
