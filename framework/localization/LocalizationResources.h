#pragma once
// The storage that reads clips from the build's resources: language clips under
// "Sounds/MultiLanguage/<Language>/", the others under "Sounds/NonLanguage/" (read once, when
// the storage is made).
#include <string_view>

#include "framework/localization/LocalizationStorage.h"

namespace ZUV::Localization {

class LocalizationResources : public LocalizationStorage {
public:
    static constexpr std::string_view multilanguage_path = "Sounds/MultiLanguage/";
    static constexpr std::string_view nonlanguage_path = "Sounds/NonLanguage/";

    LocalizationResources();
    // The detected language (checked against the available ones).
    void InitLanguage() override;
    // Nothing for the ready language; an unavailable one is refused with an error line and
    // the ready language is announced again.
    void InitLanguage(Language required_lang) override;
    void InitLanguageSounds(Language required_lang);
};

}  // namespace ZUV::Localization
