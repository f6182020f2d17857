/*
 * Installs the game's banner lifecycle at start-up and filters scenes by name before the
 * framework's rules are asked.
 */
#include "game/core/SmallBannerLifecycle.h"

#include "framework/core/AwakeStatic.h"

namespace ZUV::ADS {

void SmallBannerLifecycle::StaticAwake() {
    AwakeStatic::Done("SmallBannerLifecycle");
    Replace<SmallBannerLifecycle>();
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& scene_name) {
    // A listed scene is refused outright, whatever the base class would answer.
    if (not_allowed_scenes.count(scene_name)) return false;
    return SmallBannerAdLifecycle::IsVisibleOnScene(scene_name);
}

}  // namespace ZUV::ADS
