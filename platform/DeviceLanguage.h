#pragma once
// The device's language, from the locale of the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, in the order the C library reads them for messages). Names are the application
// language names ("German", "SerboCroatian"), "Unknown" when the code is not known.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sq::platform {

class DeviceLanguage {
public:
    using EnvLookup = std::function<const char*(const char*)>;

    // Lower-case two- or three-letter code ("de"); "en" for the C and POSIX locales; empty
    // when no locale is set.
    static std::string Code();
    static std::string Name();
    // Fixes the code (tests, --language); nullopt reads the environment again.
    static void SetOverride(std::optional<std::string> code);

    static std::string CodeFromEnvironment(const EnvLookup& env);
    // "de_AT.UTF-8@euro" -> "de".
    static std::string CodeFromLocale(std::string_view locale);
    static std::string NameForCode(std::string_view code);
};

}  // namespace sq::platform
