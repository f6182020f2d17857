#pragma once
// The game's banner rules: no banner on the loading and rate-me scenes.
#include <set>
#include <string>

#include "framework/ads/BaseBannerLifecycle.h"

namespace ZUV::ADS {

class SmallBannerLifecycle : public SmallBannerAdLifecycle {
public:
    std::set<std::string> not_allowed_scenes{"LoadingScene", "RateMeScene"};

    // Start-up hook after the first scene: takes over the manager's lifecycle.
    static void StaticAwake();
    bool IsVisibleOnScene(const std::string& scene_name) override;
};

}  // namespace ZUV::ADS
