/*
 * Finds the language code from an override or the environment and maps it to a language name.
 * Code() returns the override if one is set, else it asks CodeFromEnvironment, which reduces
 * locale strings with CodeFromLocale; Name() looks the result up in a fixed table. The override is
 * shared between threads behind a mutex, while the parsing functions keep no state.
 */
#include "platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace sq::platform {

namespace {

std::mutex g_lock;
std::optional<std::string> g_override;

// Codes must be lower case, as CodeFromLocale makes them. Two codes may share a name ("iw" and
// "he"), so a name does not lead back to one code.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},    {"hr", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},      {"fil", "Filipino"},
    {"tl", "Filipino"},      {"kk", "Kazakh"},
};

}  // namespace

std::string DeviceLanguage::CodeFromLocale(std::string_view locale) {
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    std::string code;
    for (char c : locale) {
        // Stops at the first non-letter, so "pt_BR" gives "pt"; a leading digit or sign leaves the
        // code empty.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

std::string DeviceLanguage::CodeFromEnvironment(const EnvLookup& env) {
    // The first variable that is set and not empty decides, even if no code can be read from it;
    // later ones are then not tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = env(name);
        if (!v || !*v) continue;
        std::string code = CodeFromLocale(v);
        // LANGUAGE (a list) is only honoured when the locale is not the plain C one.
        const char* list = env("LANGUAGE");
        const std::string_view locale(v);
        if (list && *list && locale != "C" && locale != "POSIX" && !locale.starts_with("C.")) {
            std::string_view first(list);
            first = first.substr(0, first.find(':'));
            // With LANG=de_AT.UTF-8 and LANGUAGE=fr:en the first entry wins and the result is
            // "fr"; an unreadable entry falls back to "de".
            if (std::string fromList = CodeFromLocale(first); !fromList.empty()) return fromList;
        }
        return code;
    }
    return {};
}

std::string DeviceLanguage::Code() {
    {
        // The copy is made under the lock, since SetOverride may replace the string from another
        // thread.
        std::lock_guard lock(g_lock);
        if (g_override) return *g_override;
    }
    return CodeFromEnvironment([](const char* n) { return std::getenv(n); });
}

std::string DeviceLanguage::Name() {
    return NameForCode(Code());
}

void DeviceLanguage::SetOverride(std::optional<std::string> code) {
    std::lock_guard lock(g_lock);
    g_override = std::move(code);
}

std::string DeviceLanguage::NameForCode(std::string_view code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return std::string(name);
    return "Unknown";
}

}  // namespace sq::platform
