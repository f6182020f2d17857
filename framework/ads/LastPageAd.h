#pragma once
// The house ad the ad network shows when no paid ad is ready: a promotion of the maker's most
// important other application, found through the maker's store account and cached for two
// days (and whenever the device is offline).
//   LastPageAd::Init();                          // once, after the mediation manager exists
//   const LastPageAdContent& c = LastPageAd::Content();   // what the network shows
// The network receives every content through the sink it installs (SetContentSink); until one
// is installed the content is only kept here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/store/ApplicationInfo.h"

namespace ZUV::ADS {

// The network's content record, and the cache file's layout (members in this order).
struct LastPageAdContent {
    std::string headline, adText, destinationURL, imageURL, iconURL;

    std::string ToJson() const;
    // None, with the reason in `error`, for a text that is not a JSON object.
    static std::optional<LastPageAdContent> FromJson(std::string_view text, std::string* error = nullptr);
    bool operator==(const LastPageAdContent&) const = default;
};

class LastPageAd {
public:
    static constexpr const char* cacheFileName = "LastPageAdTargetInfo.json";
    static constexpr const char* updateTimePref = "LastPageAdTaregetUpdaeTime";
    static constexpr double cacheDays = 2;
    // The maker's promotion while nothing better is known (project configuration).
    static inline LastPageAdContent defaultContent{
        "Sea Quarry Studio", "Calm games about the sea and what lies under it.",
        "https://seaquarry.invalid/games", "https://seaquarry.invalid/banner.png",
        "https://seaquarry.invalid/icon.png"};

    static void Init();
    static bool TryInitFromCache();
    static void OnMostImportantAppLoaded(const std::optional<std::string>& appId);
    static void OnApplicationInfoLoaded(const std::optional<AppStore::ApplicationInfo>& info);

    static const LastPageAdContent& Content();
    using ContentSink = std::function<void(const LastPageAdContent&)>;
    static void SetContentSink(ContentSink sink);
    static std::string CachePath();
    // Tests: the default content again, no sink, no running chain.
    static void ResetForTests();

private:
    static void SetContent(const LastPageAdContent& content);
    static std::optional<std::string> Destination(const AppStore::ApplicationInfo& target);
};

}  // namespace ZUV::ADS
