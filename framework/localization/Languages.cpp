/*
 * Decides which language the application runs in and converts languages to and from names and
 * numbers. DetectLanguage puts the saved preference first, then the device language taken through
 * a replaceable source, then a related language and at last the main one. Setting and announcing a
 * language is passed on to LocalizationManager, which is also asked for the current one, so no
 * current language is kept here. The offered languages are read from the settings at each call.
 */
#include "framework/localization/Languages.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/DeviceLanguage.h"
#include "platform/DevicePlatform.h"

namespace ZUV::Localization {
namespace {

// Each Language needs a row here: without one LanguageName gives its number and ParseLanguage
// cannot find it. The names also go into the text paths and are compared with flag sprite names,
// so a changed spelling breaks those matches. The array size must follow the number of rows, since
// surplus elements would have an empty name that an empty input matches.
constexpr std::array<std::pair<Language, std::string_view>, 44> kNames{{
    {Language::None, "None"},
    {Language::Arabic, "Arabic"},
    {Language::Chinese, "Chinese"},
    {Language::Czech, "Czech"},
    {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},
    {Language::English, "English"},
    {Language::Finnish, "Finnish"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Greek, "Greek"},
    {Language::Italian, "Italian"},
    {Language::Japanese, "Japanese"},
    {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"},
    {Language::Portuguese, "Portuguese"},
    {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"},
    {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"},
    {Language::Turkish, "Turkish"},
    {Language::Hebrew, "Hebrew"},
    {Language::Indonesian, "Indonesian"},
    {Language::Korean, "Korean"},
    {Language::Thai, "Thai"},
    {Language::Ukrainian, "Ukrainian"},
    {Language::Belarusian, "Belarusian"},
    {Language::Catalan, "Catalan"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::Basque, "Basque"},
    {Language::Bulgarian, "Bulgarian"},
    {Language::Estonian, "Estonian"},
    {Language::Faroese, "Faroese"},
    {Language::Icelandic, "Icelandic"},
    {Language::Latvian, "Latvian"},
    {Language::Lithuanian, "Lithuanian"},
    {Language::SerboCroatian, "SerboCroatian"},
    {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"},
    {Language::Hungarian, "Hungarian"},
    {Language::Hindi, "Hindi"},
    {Language::Filipino, "Filipino"},
    {Language::Kazakh, "Kazakh"},
    {Language::Taiwanese, "Taiwanese"},
}};

// Only A to Z are folded; bytes of multibyte characters are compared as they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The platform names the locale's language with our enumerator names, "Unknown" otherwise;
// the engine's number for it is the enumerator's value below 50.
DeviceLanguageSource PlatformSource() {
    return {[] {
                // A language numbered 50 or above is reported as Unknown, which sends
                // GetOSLanguage on Android to the locale's name instead. A name absent from the
                // table ends the same way.
                std::optional<Language> l = ParseLanguage(sq::platform::DeviceLanguage::Name(), false);
                return l && int32_t(*l) < 50 ? int32_t(*l) : int32_t(DeviceLanguageCode::Unknown);
            },
            []() -> std::optional<std::string> { return sq::platform::DeviceLanguage::Name(); },
            [] { return sq::platform::Device::Platform() == sq::platform::DevicePlatform::Android; }};
}

DeviceLanguageSource& Source() {
    static DeviceLanguageSource source = PlatformSource();
    return source;
}

}  // namespace

std::string LanguageName(Language lang) {
    for (auto& [l, n] : kNames)
        if (l == lang) return std::string(n);
    return std::to_string(int32_t(lang));
}

std::optional<Language> ParseLanguage(std::string_view name, bool ignoreCase) {
    for (auto& [l, n] : kNames)
        if (ignoreCase ? EqualsIgnoreCase(n, name) : n == name) return l;
    return std::nullopt;
}

bool IsLanguageMember(int32_t value) {
    return std::any_of(kNames.begin(), kNames.end(), [&](auto& p) { return int32_t(p.first) == value; });
}

void Languages::AddOnLangChange(LangListener listener) {
    LocalizationManager::AddOnLanguageLoaded(std::move(listener));
}
void Languages::RemoveOnLangChange(const LangListener& listener) {
    LocalizationManager::RemoveOnLanguageLoaded(listener);
}

const std::vector<Language>& Languages::available_languages() {
    return ZUVSettings::settings().available_languages;
}

bool Languages::IsAvailable(Language lang) {
    const auto& list = available_languages();
    return std::find(list.begin(), list.end(), lang) != list.end();
}

int Languages::IndexOfLocalStorage(Language lang) {
    // None has no local texts, even if the settings list it.
    if (lang == Language::None) return -1;
    const auto& list = ZUVSettings::settings().localized_local_storage;
    auto it = std::find(list.begin(), list.end(), lang);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Languages::SaveSetting(Language lang) {
    // The number is stored, not the name, so renumbering Language would change the meaning of
    // saved choices.
    sq::PlayerPrefs::SetInt(settings_lang_pref, int32_t(lang));
    Utility::NextFrameCall::SavePrefs();
}

void Languages::SetLanguageByName(std::string_view name) {
    // The match is case-sensitive and limited to offered languages; a name that finds nothing
    // leaves the language as it is.
    for (Language l : available_languages())
        if (LanguageName(l) == name) {
            SetLanguage(l);
            return;
        }
}

void Languages::SetLanguage(Language lang) {
    ZUVDebugExtensions::Log(ZUVDebug::Localization, "SetLanguage: " + LanguageName(lang));
    LocalizationManager::SetLanguage(lang);
}

Language Languages::GetLanguage() {
    return LocalizationManager::GetLanguage();
}

Language Languages::GetMainLanguage() {
    const auto& list = available_languages();
    // With Russian and German offered and no English, the first one listed wins. An empty list
    // gives English, so front is not called on it.
    if (list.empty() || IsAvailable(Language::English)) return Language::English;
    return list.front();
}

Language Languages::GetNextLanguage() {
    const auto& list = available_languages();
    Language current = GetLanguage();
    auto it = std::find(list.begin(), list.end(), current);
    if (it == list.end()) return current;
    ++it;
    return it == list.end() ? list.front() : *it;
}

Language Languages::GetSystemLanguage() {
    Language lang = GetOSLanguage();
    ZUVDebugExtensions::Log(ZUVDebug::Localization, "Device language is " + LanguageName(lang));
    return lang;
}

Language Languages::GetOSLanguage() {
    const DeviceLanguageSource& source = Source();
    int32_t code = source.engineCode ? source.engineCode() : int32_t(DeviceLanguageCode::Unknown);
    if (code == int32_t(Language::Catalan)) return Language::Spanish;
    if (code == int32_t(DeviceLanguageCode::Unknown) && source.isAndroid && source.isAndroid()) {
        std::optional<std::string> name;
        // An exception from the platform call is treated as no name; a missing and an unrecognized
        // name both end in English.
        try {
            if (source.localeDisplayLanguage) name = source.localeDisplayLanguage();
        } catch (...) {
            name.reset();
        }
        if (!name) return Language::English;
        return ParseLanguage(*name, true).value_or(Language::English);
    }
    // Off Android, Unknown arrives here and becomes a Language with the value 42, which is no
    // member; callers that skip the availability check receive it as it is.
    return Language(FinlterNotSupported(code));
}

Language Languages::DetectLanguage(bool checkAvailable) {
    auto saved = Language(sq::PlayerPrefs::GetInt(settings_lang_pref, 0));
    if (saved != Language::None && IsAvailable(saved)) return saved;
    Language device = GetSystemLanguage();
    // With English and Russian offered, a Ukrainian device is mapped to Russian and gets it; a
    // French one has no override and ends at the main language, English. Without checkAvailable
    // the device language is returned even if the build lacks it.
    if (checkAvailable && !IsAvailable(device)) {
        device = GetOverrideLanguage(device);
        if (!IsAvailable(device)) return GetMainLanguage();
    }
    return device;
}

Language Languages::GetOverrideLanguage(Language target) {
    switch (target) {
        case Language::Belarusian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Ukrainian:
            return Language::Russian;
        default:
            return target;
    }
}

bool Languages::IsMuslim() {
    // Looks at the device's language, so the language chosen in the application does not matter.
    Language l = GetOSLanguage();
    return l == Language::Arabic || l == Language::Indonesian || l == Language::Turkish ||
           l == Language::Kazakh;
}

int32_t Languages::FinlterNotSupported(int32_t deviceLanguage) {
    if (deviceLanguage == int32_t(Language::Catalan)) return int32_t(Language::Spanish);
    if (deviceLanguage == int32_t(DeviceLanguageCode::ChineseSimplified) ||
        deviceLanguage == int32_t(DeviceLanguageCode::ChineseTraditional))
        return int32_t(Language::Chinese);
    return deviceLanguage;
}

void Languages::SetDeviceLanguageSource(DeviceLanguageSource source) {
    // Replaces all three functions together. GetOSLanguage tolerates empty ones: a missing
    // engineCode reads as Unknown, a missing isAndroid as not Android.
    Source() = std::move(source);
}
const DeviceLanguageSource& Languages::deviceLanguageSource() {
    return Source();
}

}  // namespace ZUV::Localization
