#pragma once
// Milestones of a player's ad value: when the impression count (lifetime revenue on iOS)
// first reaches a threshold from the remote value "ZUVAds" + kind + "Level", the event named
// by that threshold is logged, once per installation ("zuvAdsAnalytic" + name flags it).
#include <string>
#include <utility>
#include <vector>

#include "platform/AdNetwork.h"

namespace ZUV::ADS {

class RevenueLevelAnalytics {
public:
    static void Init();
    static void OnRemoteConfigUpdated();
    static void Collect(const sq::platform::AdImpression& impression);
    static std::string GetRevenueLevelKey();
    static bool CompareOrderInDictionaryByValue(const std::pair<std::string, double>& left,
                                                const std::pair<std::string, double>& right);
    // The remaining thresholds, highest first (tests).
    static const std::vector<std::pair<std::string, double>>& config() { return config_; }
    static void Reset() { config_.clear(); }

private:
    static inline std::vector<std::pair<std::string, double>> config_;
};

}  // namespace ZUV::ADS
