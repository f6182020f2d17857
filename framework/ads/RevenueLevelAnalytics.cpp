/*
 * Turns ad impressions into one-time milestone events, using thresholds sorted from highest to
 * lowest. A remote config update rebuilds the list, and Collect removes at most one reached entry
 * per impression. A stored flag for each name stops its event from being logged again after the
 * list is rebuilt or the application restarts.
 */
#include "framework/ads/RevenueLevelAnalytics.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/NextFrameCall.h"
#include "framework/remote/RemoteConfig.h"
#include "platform/DevicePlatform.h"

namespace ZUV::ADS {

namespace {
bool IsIOS() {
    return sq::platform::Device::Platform() == sq::platform::DevicePlatform::IOS;
}
}  // namespace

void RevenueLevelAnalytics::Init() {
    RemoteConfig::Update([] { OnRemoteConfigUpdated(); });
}

std::string RevenueLevelAnalytics::GetRevenueLevelKey() {
    return IsIOS() ? "Revenue" : "Depth";
}

bool RevenueLevelAnalytics::CompareOrderInDictionaryByValue(const std::pair<std::string, double>& l,
                                                            const std::pair<std::string, double>& r) {
    return l.second > r.second;
}

void RevenueLevelAnalytics::OnRemoteConfigUpdated() {
    RemoteConfig::Dictionary d;
    // The key is "ZUVAdsRevenueLevel" on iOS and "ZUVAdsDepthLevel" elsewhere. Without that
    // dictionary the previous list stays in use.
    if (!RemoteConfig::TryGetDictionary("ZUVAds" + GetRevenueLevelKey() + "Level", d)) return;
    std::vector<std::pair<std::string, double>> next;
    for (const auto& [key, value] : d) {
        if (const auto* i = std::get_if<int64_t>(&value))
            next.emplace_back(key, static_cast<double>(*i));
        else if (const auto* f = std::get_if<double>(&value))
            next.emplace_back(key, *f);
    }
    // Collect relies on this descending order: its first match is then the highest threshold
    // reached.
    std::stable_sort(next.begin(), next.end(), CompareOrderInDictionaryByValue);
    config_ = std::move(next);
}

void RevenueLevelAnalytics::Collect(const sq::platform::AdImpression& impression) {
    if (config_.empty()) return;
    const double revenue = impression.lifetimeRevenue;
    const double measured = IsIOS() ? revenue : static_cast<double>(impression.depth);
    // With thresholds 50, 20 and 10 and a depth of 25, 50 is passed over and 20 is taken; 10 stays
    // for a later impression.
    auto it =
        std::find_if(config_.begin(), config_.end(), [measured](auto& e) { return e.second <= measured; });
    if (it == config_.end()) return;
    const std::string key = "zuvAdsAnalytic" + it->first;
    if (sq::PlayerPrefs::GetInt(key, 0) == 0) {
        sq::PlayerPrefs::SetInt(key, 1);
        if (sq::PlayerPrefs::IsOpen()) Utility::NextFrameCall::SavePrefs();  // no store: tests
        AnalyticsFields fields{{"value", AnalyticsValue(revenue)},
                               {"currency", AnalyticsValue(std::string("USD"))}};
        AnalyticsManager::Log(it->first, &fields);
    }
    // Removed even when the flag was already set, so that an old milestone does not hide the lower
    // ones behind it.
    config_.erase(it);
}

}  // namespace ZUV::ADS
