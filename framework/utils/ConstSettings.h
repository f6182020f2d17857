#pragma once
// Store links and version numbers of the framework, and the cache path of promotional icons.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DevicePlatform.h"

namespace ZUV {

class ConstSettings {
public:
    static constexpr std::string_view version = "7.10.0";
    static constexpr std::string_view cacheIconsFolder = "ZUVPromo";
    // Configuration values (no store lookup runs on this device).
    static inline std::string ios_store_url = "https://apps.apple.com";
    static inline std::string ios_link_domain = "page.link";
    static inline std::string application_identifier = "com.seaquarry.game";
    static inline std::string application_version = "1.0.0";
    static inline std::string ios_track_id;

    static std::string GetApplicationAlias(sq::platform::DevicePlatform platform);
    static std::string GetMarketURL(std::string_view app_alias);
    static std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source,
                                  std::string_view utm_medium, std::string_view utm_campaign,
                                  std::string_view bundleName);
    static std::string GetApplicationMarketURL();
    // All decimal digits joined ("1.2.3" -> 123); 1 for no digits or a failed parse.
    static uint32_t GetVersionNumber(std::string_view version_str);
    static uint32_t GetVersionNumber() { return GetVersionNumber(application_version); }
    // <data folder>/ZUVPromo/<alias up to its first '/'>.png, the folder made when missing.
    // None for an empty alias or one that is no plain file name (letters, digits, '.', '_',
    // '-'; not "." or ".."): files there are deleted when unreadable.
    static std::optional<std::string> GetStorageIconPath(std::string_view alias);
};

}  // namespace ZUV
