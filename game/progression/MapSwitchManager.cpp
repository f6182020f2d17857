/*
 * Turns a request for a map into a scene load. StartLoadScene resolves the name, stores it and
 * either loads at once or waits for the fade's OnFadeIn; LoadScene then records the name in the
 * state and puts the engine's load between MapProgressManager::Preload and PostLoad. Reload and
 * LoadNextMap start from the stored name, so they follow the last accepted request. Load has to
 * run before LoadStartScene, or the saved map is not seen.
 */
#include "game/progression/MapSwitchManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/ads/AdsManager.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"
#include "game/core/MapAssetManager.h"
#include "game/progression/MapAssetDB.h"
#include "game/progression/MapProgressManager.h"
#include "game/progression/UIFade.h"

namespace MapManagerPackage {

namespace {

constexpr const char* kTag = "MapSwitchManager: ";

// Until Load() runs, state points at the unsaved member of the same object, so a copied Switch
// would still refer to the original's record.
struct Switch {
    std::string name;
    SaveManagerPackage::MapSwitchState unsaved;
    SaveManagerPackage::MapSwitchState* state = &unsaved;
    sq::ScopedConnection pendingFade;  // one load waits for the black screen at a time
};

// The first call also subscribes to the engine reset; the static connection keeps that to one
// subscription however often S() is called.
Switch& S() {
    static Switch s;
    // The saved tree is replaced between tests; never keep a record of an old one.
    static sq::Connection reset = sq::Engine::OnReset([] {
        MapSwitchManager::ResetForTests();
        MapProgressManager::ResetForTests();
    });
    return s;
}

std::string DefaultSceneName() {
    MapAssetDB* db = Game::MapAssetManager::MapAssetDB();
    return db ? db->DefaultSceneName : std::string();
}

// The scene a request can really open: an empty name is the active scene, an unknown one the
// default map. Empty when there is none, so no fade starts for a load that cannot happen.
std::string ResolveSceneName(std::string_view requested) {
    std::string name(requested);
    if (name.empty()) {
        sq::Scene* active = sq::SceneManager::GetActiveScene();
        name = active ? active->name() : std::string();
        sq::Debug::LogWarning(std::string(kTag) + "no map name given; loading the active scene \"" + name +
                              "\"");
    }
    if (!name.empty() && !MapSwitchManager::IsLoadable(name)) {
        std::string fallback = DefaultSceneName();
        sq::Debug::LogError(std::string(kTag) + "\"" + name +
                            "\" is not a loadable scene (renamed map or edited save); loading the default "
                            "map \"" +
                            fallback + "\"");
        name = fallback;
    }
    // Checked again because the fallback may itself be empty or absent from the scene list. A
    // request for an unlisted "B" with default "A" tests "B" above and "A" here.
    if (name.empty() || !MapSwitchManager::IsLoadable(name)) {
        sq::Debug::LogError(std::string(kTag) + "nothing to load: \"" + name +
                            "\" is not in the scene list; check DefaultSceneName of MapAssetDB and "
                            "BuildSettings");
        return {};
    }
    return name;
}

}  // namespace

void MapSwitchManager::Load() {
    S().state = &SaveManagerPackage::GameStateManager::GameState().MapSwitchState;
}

const std::string& MapSwitchManager::MapSwitchName() {
    return S().name;
}

SaveManagerPackage::MapSwitchState& MapSwitchManager::State() {
    return *S().state;
}

bool MapSwitchManager::IsLoadable(std::string_view sceneName) {
    const auto& scenes = sq::SceneManager::BuildScenes();
    return !sceneName.empty() && std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

void MapSwitchManager::LoadStartScene() {
    const std::optional<std::string>& saved = State().CurrentScene;
    // With no saved name and no default this stays empty, and ResolveSceneName then takes the
    // active scene.
    std::string scene = saved && !saved->empty() ? *saved : DefaultSceneName();
    StartLoadScene(scene, true);
}

void MapSwitchManager::StartLoadScene(std::string_view sceneName, bool isUseFade) {
    std::string name = ResolveSceneName(sceneName);
    if (name.empty()) return;
    // Stored after resolving, so a request that cannot load leaves the previous name for Reload
    // and LoadNextMap, and an unknown name is remembered as the default map that replaced it.
    S().name = name;
    sq::Debug::Log(std::string(kTag) + "StartLoadScene: " + name);
    UIFade* fade = isUseFade ? UIFade::Instance() : nullptr;
    // On this path a request still waiting for its fade-in is dropped, otherwise its callback
    // would load the map a second time.
    if (!fade) {
        // Without the fade template the map still opens, only without the black cover.
        S().pendingFade.Disconnect();
        LoadScene(name);
        return;
    }
    // Assigning replaces a connection that is still waiting, so two quick requests end in one
    // load, and the callback reads S().name when it fires, so the later request wins. Connected
    // before StartFadeIn because a fade time of 0 raises OnFadeIn without waiting for a frame.
    S().pendingFade = fade->OnFadeIn.Connect([] {
        // Makes the callback one-shot: a later fade-in must not load this map again.
        S().pendingFade.Disconnect();
        LoadScene(S().name);
    });
    fade->StartFadeIn();
}

void MapSwitchManager::LoadScene(std::string_view sceneName) {
    if (sceneName.empty()) return;
    // Callers may come here directly, so the name is resolved again; one that StartLoadScene
    // already resolved passes unchanged while it stays in the scene list.
    std::string name = ResolveSceneName(sceneName);
    if (name.empty()) {
        // Reached after a fade-in: uncover the scene that is still there.
        if (UIFade* fade = UIFade::Instance(); fade && fade->GetImage() && fade->GetImage()->enabled())
            fade->StartFadeOut();
        return;
    }
    State().CurrentScene = name;
    SaveManagerPackage::GameStateManager::MarkChanged();
    // Preload goes before the load, so code running during it finds the new map's asset and type
    // None instead of the previous map's result.
    MapProgressManager::Preload(name);
    sq::SceneManager::LoadScene(name);
    MapProgressManager::PostLoad();
}

void MapSwitchManager::Reload() {
    sq::Debug::Log("Reload: " + S().name);
    StartLoadScene(S().name, true);
    ZUV::ADS::AdsManager::HideSmallBanner();
}

void MapSwitchManager::LoadNextMap() {
    sq::Debug::Log("LoadNextMap: " + S().name);
    MapAssetDB* db = Game::MapAssetManager::MapAssetDB();
    // A stored name the database does not list still yields the first map. Null therefore means no
    // database, an empty list, an empty entry, or the last map with no StartAssetForNewCycle.
    MapAsset* next = db ? db->GetNextMapAsset(S().name) : nullptr;
    if (!next) {
        sq::Debug::LogError(std::string(kTag) + "no map follows \"" + S().name +
                            "\"; add maps or StartAssetForNewCycle to MapAssetDB");
        return;
    }
    StartLoadScene(next->SceneName, true);
}

void MapSwitchManager::ResetForTests() {
    Switch& s = S();
    s.name.clear();
    s.unsaved = {};
    s.state = &s.unsaved;
    s.pendingFade.Disconnect();
}

}  // namespace MapManagerPackage
