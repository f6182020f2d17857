/*
 * Fills the sound maps from the build's resources and carries out language changes. Shared clips
 * are read once in the constructor; language clips are replaced on a change, after which
 * SetReadyLanguage starts the texts and announces the language.
 */
#include "framework/localization/LocalizationResources.h"

#include "framework/core/ZUVDebug.h"
#include "framework/localization/Languages.h"

namespace ZUV::Localization {

LocalizationResources::LocalizationResources() {
    for (sq::AudioClip* clip : sq::AudioClip::LoadAll(nonlanguage_path))
        AddSound(clip, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() {
    InitLanguage(Languages::DetectLanguage(true));
}

void LocalizationResources::InitLanguage(Language required_lang) {
    if (required_lang == loaded_lang) return;
    if (!Languages::IsAvailable(required_lang)) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization,
                                  "Language are not available for project " + LanguageName(required_lang));
        // Passing false leaves the saved choice untouched. While no language is ready yet,
        // loaded_lang is None and no event is raised.
        SetReadyLanguage(loaded_lang, false);
        return;
    }
    InitLanguageSounds(required_lang);
}

void LocalizationResources::InitLanguageSounds(Language required_lang) {
    // AddSound keeps the first clip of a name, so leftovers of the previous language would block
    // the new ones.
    language_sounds.clear();
    std::string name = LanguageName(required_lang);
    auto clips = sq::AudioClip::LoadAll(std::string(multilanguage_path) + name + "/");
    ZUVDebugExtensions::Log(ZUVDebug::Localization, "Initialization resources for " + name);
    for (sq::AudioClip* clip : clips)
        AddSound(clip, language_sounds);
    SetReadyLanguage(required_lang, true);
}

}  // namespace ZUV::Localization
