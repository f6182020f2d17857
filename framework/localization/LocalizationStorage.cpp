/*
 * Holds the clips under lower-case names and announces the ready language. Storing and looking up
 * both go through ToLower, which makes clip names case-insensitive. The event belongs to no single
 * storage, so subscriptions survive replacing one.
 */
#include "framework/localization/LocalizationStorage.h"

#include "framework/core/ZUVDebug.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {

Utility::SafeEvent<void(Language)>& LocalizationStorage::OnLanguageLoaded() {
    // Built on first use, so listeners can subscribe before any storage exists.
    static Utility::SafeEvent<void(Language)> event;
    return event;
}

Language LocalizationStorage::GetLoadedLang() {
    return loaded_lang != Language::None ? loaded_lang : Languages::DetectLanguage(false);
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, sq::AudioClip*& clip) {
    clip = nullptr;
    auto it = language_sounds.find(ToLower(name));
    if (it == language_sounds.end()) return false;
    clip = it->second.Get();
    return true;
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, sq::AudioClip*& clip) {
    clip = nullptr;
    if (nonlanguage_sounds.empty()) return true;
    auto it = nonlanguage_sounds.find(ToLower(name));
    if (it == nonlanguage_sounds.end()) return false;
    clip = it->second.Get();
    return true;
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    loaded_lang = lang;
    if (lang == Language::None) return;
    // Requested before the event, so that texts which load at once are already there when the
    // listeners ask for them.
    LocalizationManager::InitLanguageText(lang);
    if (save) Languages::SaveSetting(lang);
    OnLanguageLoaded().Invoke(lang);
}

void LocalizationStorage::AddSound(sq::AudioClip* clip, SoundMap& dictionary) {
    if (!clip) return;
    std::string key = ToLower(clip->name());
    if (dictionary.count(key)) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "Can't add sound [" + clip->name() + "]");
        return;
    }
    dictionary.emplace(std::move(key), sq::Ref<sq::AudioClip>(clip));
}

std::string LocalizationStorage::ToLower(std::string_view s) {
    std::string out(s);
    // Changes ASCII letters only: "Click_ON" becomes "click_on", while the bytes of other
    // alphabets stay as they are.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace ZUV::Localization
