#pragma once
// The store information of one application, as the store pages describe it, and this
// application's own, kept in a cache file and refreshed at most every 2 days:
//   ApplicationInfo::UpdateCurrent([](const std::optional<ApplicationInfo>& info) { ... });
// The JSON members keep this order: artworkUrl100, ipadScreenshotUrls, trackName,
// description, trackId, artistId, version, bundleId, updateDisabled.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Language.h"
#include "platform/DevicePlatform.h"

namespace ZUV::AppStore {

class ApplicationInfoLoader;

class ApplicationInfo {
public:
    using Result = std::function<void(const std::optional<ApplicationInfo>&)>;

    static constexpr std::string_view fileName = "AppStoreInfo";
    static constexpr std::string_view androidAccountIdPrefix = "store/apps/dev";
    static constexpr std::string_view updateTimeStampPref = "AppStoreInfoUpdateTime";
    static constexpr double updateIntervalDays = 2;

    std::string artworkUrl100;
    std::vector<std::string> ipadScreenshotUrls;
    std::string trackName;
    std::string description;
    std::string trackId;
    std::string artistId;
    std::string version;
    std::string bundleId;
    bool updateDisabled = false;

    const std::string& name() const { return trackName; }
    std::string imageURL() const {
        return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls[0];
    }
    void imageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }
    const std::string& iconURL() const { return artworkUrl100; }
    const std::string& accountId() const { return artistId; }

    std::string ToJson() const;
    // None (with `error` set) for a text that is no such object; missing members keep defaults.
    static std::optional<ApplicationInfo> FromJson(std::string_view text, std::string* error = nullptr);

    // The loaded information; else the cache file; else the build resource of the platform.
    static std::optional<ApplicationInfo> GetCurrent();
    // The running request (shared by every caller while it runs), or none when `result` was
    // answered at once from a fresh enough record.
    static std::shared_ptr<ApplicationInfoLoader> UpdateCurrent(Result result, bool force = false);

    // "<cache folder>/AppStoreInfo.json".
    static std::string CachePath();
    // Tests: forgets the loaded record and the running update.
    static void ResetForTests();

private:
    static void OnUpdateLoaded(const std::optional<ApplicationInfo>& info);
};

// The store's language code (German -> "de"); iOS takes country codes, which differ for some.
std::string GetLanguageISO2(Localization::Language language, sq::platform::DevicePlatform platform);

}  // namespace ZUV::AppStore
