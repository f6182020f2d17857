#pragma once
// Text files are outside text (downloads, cached copies): any bytes must give texts, no
// texts, or a std::runtime_error for the caller, never a crash or another failure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "framework/localization/CSVReader.h"
#include "framework/localization/LocalizationText.h"

inline int FuzzLocalizationText(const uint8_t* data, size_t size, ZUV::Localization::TextFormat format) {
    using namespace ZUV::Localization;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<LocalizationText> result;
    bool ok = false;
    try {
        ok = LocalizationText::TryParse(text, format, result, "Russian");
    } catch (const std::runtime_error&) {
        return 0;  // malformed: the loader reports it as a failed load
    }
    if (ok != (result != nullptr)) __builtin_trap();
    // A lookup answers the first entry of its key, however the file repeats keys.
    if (result)
        for (const LocalTextData& d : result->data) {
            const LocalTextData* first = &d;
            for (const LocalTextData& e : result->data)
                if (e.key == d.key) {
                    first = &e;
                    break;
                }
            if (result->Get(d.key, "x") != first->text) __builtin_trap();
        }
    if (format == TextFormat::Obsolete)
        for (const CSVRow& row : CSVReader::Read(text))
            for (const auto& [column, cell] : row)
                if (cell.text.find('\\') != std::string::npos) __builtin_trap();
    return 0;
}
