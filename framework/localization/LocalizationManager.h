#pragma once
// The front the rest of the system asks for localized texts and clips.
//   std::string s = LocalizationManager::GetString("settings_title", "Settings");
//   sq::AudioClip* clip = LocalizationManager::GetSound("click");
// The language is made ready by the storage (clips) and its texts follow through a
// LoadableLangText; the old texts stay until the new ones arrive. Requests made before
// localization started log the early-access errors and answer the default. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "framework/core/Language.h"
#include "framework/core/SafeEvent.h"
#include "framework/core/TextFormat.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"

namespace ZUV {

class LocalizationManager {
public:
    using Language = Localization::Language;
    using LangListener = Utility::Delegate<void(Language)>;
    static constexpr std::string_view earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition from the "
        "initialization scene.";

    static void AddOnLanguageLoaded(LangListener listener);
    static void RemoveOnLanguageLoaded(const LangListener& listener);

    // Keeps the storage and makes `target` (or the detected language) ready.
    static void Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler,
                           Language target = Language::None);
    static void SetLanguage(Language lang);
    static Language GetLanguage();
    static Language loaded_text_lang();
    static Localization::LocalizationStorage* storage() { return storage_.get(); }
    static const Localization::LocalizationText* localization_text() { return localization_text_.get(); }

    static void InitLanguageText(Language lang);
    static void ResultLoadTextHandler(std::unique_ptr<Localization::LocalizationText> result,
                                      bool successfully, Language lang);

    static std::string GetString(std::string_view key, std::string_view defValue);
    static std::string GetString(std::string_view key) {
        return GetString(key, Localization::LocalizationText::empty);
    }
    static std::string FileExtension(Localization::TextFormat format);
    // Whether a language's texts are loaded.
    static bool IsTextReady() { return localization_text_ != nullptr; }
    // The text of `key` once texts are loaded; until then, and for a missing key, `defValue`
    // without a log line (game displays that compose a text with a localized part).
    static std::string GetStringOrDefault(std::string_view key, std::string_view defValue) {
        return localization_text_ ? localization_text_->Get(key, defValue) : std::string(defValue);
    }

    static void AddSound(sq::AudioClip* clip, bool multilanguage);
    static sq::AudioClip* GetSound(std::string_view name);

    // Drops the storage and the texts (tests, a fresh run).
    static void Reset();

private:
    static inline std::unique_ptr<Localization::LocalizationStorage> storage_;
    static inline std::unique_ptr<Localization::LocalizationText> localization_text_;
    // Only the latest text load may replace the texts: an older download finishing late
    // would otherwise put back the language the player just left.
    static inline int textLoadSerial_ = 0;
};

}  // namespace ZUV
