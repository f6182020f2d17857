#pragma once
// The game's face of the framework scene loader: scene changes by `Scenes` value, and the
// simulated transition with the ad manager's interstitial.
#include <optional>

#include "engine/core/Event.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/TransitionMethod.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/loading/Scenes.h"

namespace Game {

class SceneLoader : public ZUV::SceneManagement::SceneLoaderBase {
public:
    // Previous and new scene; the loader listens to the engine's active-scene change while
    // this has listeners.
    static sq::Connection OnSceneLoaded(std::function<void(Scenes, Scenes)> listener);
    static size_t SceneLoadedListenerCount();
    static Scenes GetCurrentScene();
    static Handler SwitchToScene(Scenes target_scene, float fade_duration);
    static Handler SwitchToScene(Scenes target_scene, float fade_duration, sq::LoadSceneMode mode);
    static Handler SwitchToScene(Scenes target_scene, ZUV::SceneManagement::TransitionMethod transition_type,
                                 float fade_duration, sq::LoadSceneMode mode);
    static Handler SimulateTransition(ZUV::Utility::Action on_screen_obscured, bool show_ads,
                                      float override_duration);
    static void OverrideBannerSettings(std::optional<bool> visible, ZUV::ADS::BannerPosition pos);
};

}  // namespace Game
