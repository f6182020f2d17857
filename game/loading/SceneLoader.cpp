/*
 * Translates between Scenes values and the names the framework loader works with, and adds a typed
 * scene-changed event. One engine connection serves all listeners: it is made when a listener
 * registers and none exists, and dropped at the first scene change that finds no listeners. The
 * switching calls only convert the target and forward to the base class.
 */
#include "game/loading/SceneLoader.h"

#include "engine/core/Scene.h"

namespace Game {

namespace {

// Function-local statics are built on first use, so registration works even during static
// initialization elsewhere.
sq::Event<Scenes, Scenes>& Listeners() {
    static sq::Event<Scenes, Scenes> e;
    return e;
}
sq::ScopedConnection& EngineLink() {
    static sq::ScopedConnection c;
    return c;
}

// A null scene and a name outside the enum both give None.
Scenes Of(sq::Scene* s) {
    return s ? ToScenes(s->name()) : Scenes::None;
}

// A single load unloads the old scene before the new one is active, so the engine reports no
// previous scene; the last active one is kept here instead.
Scenes& LastActive() {
    static Scenes last = Scenes::None;
    return last;
}

}  // namespace

sq::Connection SceneLoader::OnSceneLoaded(std::function<void(Scenes, Scenes)> listener) {
    sq::Connection c = Listeners().Connect(std::move(listener));
    if (!EngineLink().Connected()) {
        // Seeded with the scene active now, so the first change reported after linking has a
        // correct previous scene.
        LastActive() = GetCurrentScene();
        EngineLink() =
            sq::SceneManager::activeSceneChanged().Connect([](sq::Scene* previous, sq::Scene* next) {
                // The last listener gone: the loader stops listening.
                if (Listeners().ListenerCount() == 0) {
                    // Once unlinked, the next OnSceneLoaded call links again and reseeds the last
                    // scene.
                    EngineLink().Disconnect();
                    return;
                }
                // Read before LastActive is overwritten below. With RateMeScene kept and no
                // previous scene from the engine, a load of Gameplay reports (RateMeScene,
                // Gameplay).
                const Scenes from = previous ? Of(previous) : LastActive();
                LastActive() = Of(next);
                Listeners().Invoke(from, LastActive());
            });
    }
    return c;
}

size_t SceneLoader::SceneLoadedListenerCount() {
    return Listeners().ListenerCount();
}

Scenes SceneLoader::GetCurrentScene() {
    return Of(sq::SceneManager::GetActiveScene());
}

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target, float fade_duration) {
    return SceneLoaderBase::SwitchToScene(SceneName(target), fade_duration);
}
SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target, float fade_duration, sq::LoadSceneMode mode) {
    return SceneLoaderBase::SwitchToScene(SceneName(target), fade_duration, mode);
}
SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target, ZUV::SceneManagement::TransitionMethod type,
                                                float fade_duration, sq::LoadSceneMode mode) {
    return SceneLoaderBase::SwitchToScene(SceneName(target), type, fade_duration, mode);
}

SceneLoader::Handler SceneLoader::SimulateTransition(ZUV::Utility::Action on_screen_obscured, bool show_ads,
                                                     float override_duration) {
    // Stays an empty action when no ads are wanted, and is passed on that way.
    ZUV::Utility::Action ads;
    if (show_ads) ads = [] { ZUV::ADS::AdsManager::ShowInterstitial(); };
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ads),
                                               override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, ZUV::ADS::BannerPosition pos) {
    ZUV::ADS::AdsManager::SetBannerPosition(pos);
    // No value means only the position changes; the banner's visibility is left as it is.
    if (!visible) return;
    if (*visible)
        ZUV::ADS::AdsManager::ShowSmallBanner();
    else
        ZUV::ADS::AdsManager::HideSmallBanner();
}

}  // namespace Game
