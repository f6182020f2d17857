/*
 * Serves localized texts and clips to the rest of the program. Clips come from the storage kept by
 * Initialize, while texts are held here and swapped in by loads that may finish frames later.
 * Making a language ready in the storage calls back into InitLanguageText, whose load ends in
 * ResultLoadTextHandler, which stores the new texts or falls back to the main language. Without a
 * storage, clip requests log an error and SetLanguage does nothing.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Time.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LoadableLangText.h"

namespace ZUV {
using namespace Localization;

void LocalizationManager::AddOnLanguageLoaded(LangListener listener) {
    LocalizationStorage::OnLanguageLoaded().Add(std::move(listener));
}
void LocalizationManager::RemoveOnLanguageLoaded(const LangListener& listener) {
    LocalizationStorage::OnLanguageLoaded().Remove(listener);
}

void LocalizationManager::Initialize(std::unique_ptr<LocalizationStorage> storage_handler, Language target) {
    // The storage must be in place before InitLanguage runs, since that call can raise the
    // language event and a listener may come straight back for GetLanguage or GetSound.
    storage_ = std::move(storage_handler);
    if (!storage_) return;
    if (target != Language::None)
        storage_->InitLanguage(target);
    else
        storage_->InitLanguage();
}

void LocalizationManager::SetLanguage(Language lang) {
    if (storage_) storage_->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
    return storage_ ? storage_->GetLoadedLang() : Languages::DetectLanguage(false);
}

Language LocalizationManager::loaded_text_lang() {
    return localization_text_ ? localization_text_->loaded_lang : Language::None;
}

void LocalizationManager::InitLanguageText(Language lang) {
    const ZUVSettingsData& settings = ZUVSettings::settings();
    if (settings.locale_text_format == TextFormat::none) return;
    // Texts already held for this language start no new load; this also ends the fallback from
    // ResultLoadTextHandler when the main language's texts are the ones held.
    if (localization_text_ && localization_text_->loaded_lang == lang) return;
    // The callback keeps its own copy of this number. If loads 4 and 5 start in turn, a successful
    // result of load 4 finds textLoadSerial_ at 5 and is dropped.
    const int serial = ++textLoadSerial_;
    const int startFrame = sq::Time::frameCount();
    auto load = std::make_shared<LoadableLangText>(
        settings.localized_text_path, settings.locale_text_format,
        [serial, startFrame](std::unique_ptr<LocalizationText> result, bool ok, Language l) {
            if (serial != textLoadSerial_ && ok) return;
            // SetReadyLanguage raises the event itself once InitLanguageText has returned, so a
            // load that finishes inside that call needs no second announcement.
            const bool late = sq::Time::frameCount() != startFrame;
            ResultLoadTextHandler(std::move(result), ok, l);
            // Texts that arrive frames after the language was announced (a download): tell
            // the listeners again so every shown text follows.
            if (late && ok && l == loaded_text_lang())
                LocalizationStorage::OnLanguageLoaded().Invoke(GetLanguage());
        },
        lang);
    load->LoadOnZeroScene();
}

void LocalizationManager::ResultLoadTextHandler(std::unique_ptr<LocalizationText> result, bool successfully,
                                                Language lang) {
    if (successfully && result) {
        // The language must be stamped on the texts, because InitLanguageText and the late
        // announcement both compare it with the requested one.
        result->loaded_lang = lang;
        localization_text_ = std::move(result);
        return;
    }
    // The main language does not fall back to itself, otherwise a missing main file would restart
    // its own load again and again. Texts already held stay in use meanwhile.
    if (lang != Languages::GetMainLanguage()) InitLanguageText(Languages::GetMainLanguage());
    ZUVDebugExtensions::Warning(ZUVDebug::Localization,
                                "Text file for " + LanguageName(lang) + " not found !");
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
    if (localization_text_) return localization_text_->Get(key, defValue);
    // With the format none no texts are ever requested, so the default is the normal answer and no
    // error is logged.
    if (ZUVSettings::settings().locale_text_format != TextFormat::none)
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to get the string [" + std::string(key) +
                                                              "] early. " + std::string(earlyTryMessage));
    return std::string(defValue);
}

std::string LocalizationManager::FileExtension(TextFormat format) {
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot:
            return ".json";
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            return ".xml";
        default:
            return "";
    }
}

void LocalizationManager::AddSound(sq::AudioClip* clip, bool multilanguage) {
    if (!clip) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to add the NULL AudioClip");
        return;
    }
    if (!storage_) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to add the AudioClip [" + clip->name() +
                                                              "] early. " + std::string(earlyTryMessage));
        return;
    }
    LocalizationStorage::AddSound(clip,
                                  multilanguage ? storage_->language_sounds : storage_->nonlanguage_sounds);
}

sq::AudioClip* LocalizationManager::GetSound(std::string_view name) {
    if (!storage_) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to get the AudioClip [" +
                                                              std::string(name) + "] early. " +
                                                              std::string(earlyTryMessage));
        return nullptr;
    }
    sq::AudioClip* clip = nullptr;
    // The language's own clip wins over a shared one of the same name. An entry whose reference
    // yields null falls through to the shared clips.
    if (storage_->TryGetSoundLang(name, clip) && clip) return clip;
    // An empty shared map answers true with a null clip, so the caller then gets nullptr without
    // the error line below.
    if (storage_->TryGetSoundNonLang(name, clip)) return clip;
    ZUVDebugExtensions::Error(ZUVDebug::Localization, "Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

void LocalizationManager::Reset() {
    storage_.reset();
    localization_text_.reset();
    // A load begun before the reset now carries an older number, so its successful result cannot
    // bring texts back.
    ++textLoadSerial_;
}

}  // namespace ZUV
