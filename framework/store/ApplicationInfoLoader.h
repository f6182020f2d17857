#pragma once
// Loads one application's store page over HTTPS and fills an ApplicationInfo from it:
//   auto loader = std::make_shared<ApplicationInfoLoader>(Platform::Android, onLoaded);
//   loader->LoadAppInfo(ApplicationInfoLoader::GetAndroidAppInfoURL(id, "en"));
// Every request ends in exactly one call of the listeners, with the record or none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/store/ApplicationInfo.h"

namespace ZUV::AppStore {

class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
public:
    static constexpr std::string_view userAgent =
        "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";
    static constexpr std::string_view pageDumpFile = "LastPageAdContent.data";
    // Store hosts (project configuration, https): app-details pages and the lookup service.
    static inline std::string android_store_url;
    static inline std::string ios_lookup_url;

    ApplicationInfoLoader(sq::platform::DevicePlatform platform, ApplicationInfo::Result onLoaded);
    ~ApplicationInfoLoader();

    sq::platform::DevicePlatform platform;
    ApplicationInfo info;  // the preset record the page fills
    uint64_t operation = 0;

    void AddListener(ApplicationInfo::Result listener) { listeners_.push_back(std::move(listener)); }
    void LoadAppInfo(const std::string& address);
    bool IsRunning() const { return operation != 0; }

    static std::string GetAndroidAppInfoURL(std::string_view appId, std::string_view language);
    static std::string GetiOSAppInfoURL(std::string_view appId, std::string_view language);
    static std::string GetiOSAppInfoURLByiTunesId(std::string_view id, std::string_view language);
    // The request every store page of this system is asked with (its User-Agent).
    static std::vector<std::string> RequestHeaders();

private:
    void OnCompleted(bool ok, const std::string& error, const std::string& body);
    void Answer(const std::optional<ApplicationInfo>& result);
    std::vector<ApplicationInfo::Result> listeners_;
};

}  // namespace ZUV::AppStore
