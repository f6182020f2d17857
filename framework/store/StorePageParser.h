#pragma once
// Reads store pages: an app-details page, a lookup answer, a developer page. Pages come from
// outside, so every cut is clamped to the page and every scraped id or address is checked
// before it can shape a later request.
#include <optional>
#include <string>
#include <string_view>

#include "framework/store/ApplicationInfo.h"

namespace ZUV::AppStore {

class StorePageParser {
public:
    // The markers of an app-details page.
    static constexpr std::string_view imageMarker = "<img src=\"";
    static constexpr std::string_view titleMarker = "itemprop=\"name\">";
    static constexpr std::string_view accountMarker = "href=\"/store/apps/dev";
    static constexpr std::string_view srcsetMarker = "srcset=\"";
    static constexpr std::string_view descriptionMarker = "<meta itemprop=\"description\" ";
    static constexpr std::string_view contentMarker = "content=\"";
    static constexpr std::string_view contentEnd = "\">";
    static constexpr std::string_view accountAppMarker = "<a href=\"/store/apps/details?id=";

    struct AndroidPage {
        std::optional<ApplicationInfo> info;  // none: no icon (or an unusable one) on the page
        std::string decoded;                  // the part of the page that was read
    };
    // Starts from `info` (the preset record) and fills what the page has.
    static AndroidPage ParseAndroidPage(std::string_view body, ApplicationInfo info = {});
    // The first result; none for a text that is no lookup answer or has no results.
    static std::optional<ApplicationInfo> ParseiOSLookup(std::string_view body, std::string* error = nullptr);
    // The first application a developer page lists: a package id (Android) or digits (iOS).
    static std::optional<std::string> ParseAccountPage(std::string_view body,
                                                       sq::platform::DevicePlatform platform);

    // body[from, size - fromEnd), clamped to the page: a short page gives a short or empty cut.
    static std::string_view Slice(std::string_view body, size_t from, size_t fromEnd);
    // First 95 characters (not bytes) + "..." for a text longer than 100 characters.
    static std::string CutDescription(std::string_view text);

    // Letters, digits, '_' and '.', not starting or ending with '.', at most 255 characters.
    static bool IsPackageId(std::string_view id);
    static bool IsDigits(std::string_view id);
    // An account path after "store/apps/dev": "?id=" + digits, or "eloper?id=" + a name of
    // letters, digits, '+', '-', '_' and '.'.
    static bool IsAccountPath(std::string_view path);
    static bool IsHttpsAddress(std::string_view url);
    // Everything but unreserved characters as %XX.
    static std::string PercentEncode(std::string_view text);
};

}  // namespace ZUV::AppStore
