#pragma once
// The application language: which languages the build offers (settings), the device
// language with its fallbacks, and the persisted choice ("CurrentLanguage").
//   Language lang = Languages::DetectLanguage();   // saved choice, else device, else main
//   Languages::SetLanguage(Language::Russian);     // loads it and tells OnLangChange
// The device language comes from the platform's locale (tests replace the source with
// SetDeviceLanguageSource). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Language.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Localization {

// The engine's device-language numbers that are no Language of their own.
enum class DeviceLanguageCode : int32_t {
    Afrikaans = 0,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The enumerator name ("English"); the decimal value for a number that is no member.
std::string LanguageName(Language lang);
// The member whose name equals `name` (ignoring ASCII case when asked); none otherwise.
std::optional<Language> ParseLanguage(std::string_view name, bool ignoreCase);
bool IsLanguageMember(int32_t value);

// What the device says about its language.
struct DeviceLanguageSource {
    // The engine's device-language number.
    std::function<int32_t()> engineCode;
    // Android only: the locale's language name in US English ("Kazakh"); none when the
    // platform call fails.
    std::function<std::optional<std::string>()> localeDisplayLanguage;
    std::function<bool()> isAndroid;
};

class Languages {
public:
    using LangListener = Utility::Delegate<void(Language)>;
    static constexpr std::string_view settings_lang_pref = "CurrentLanguage";

    // The same event as LocalizationManager::OnLanguageLoaded.
    static void AddOnLangChange(LangListener listener);
    static void RemoveOnLangChange(const LangListener& listener);

    static const std::vector<Language>& available_languages();
    static bool IsAvailable(Language lang);
    static int IndexOfLocalStorage(Language lang);
    static bool IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }

    static void SaveSetting(Language lang);
    static void SetLanguageByName(std::string_view name);
    static void SetLanguage(Language lang);
    static Language GetLanguage();
    static std::string GetLanguageName() { return LanguageName(GetLanguage()); }
    static Language GetMainLanguage();
    static Language GetNextLanguage();
    static Language GetSystemLanguage();
    static Language GetOSLanguage();
    static Language DetectLanguage(bool checkAvailable = true);
    static Language GetOverrideLanguage(Language target);
    static bool IsMuslim();
    // Catalan -> Spanish, Chinese Simplified or Traditional -> Chinese; other codes unchanged.
    static int32_t FinlterNotSupported(int32_t deviceLanguage);

    static void SetDeviceLanguageSource(DeviceLanguageSource source);
    static const DeviceLanguageSource& deviceLanguageSource();
};

}  // namespace ZUV::Localization
