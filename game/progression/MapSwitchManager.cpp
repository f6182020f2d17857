#include "game/progression/MapSwitchManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"

namespace MapManagerPackage {

namespace {
std::string g_name;
SaveManagerPackage::MapSwitchState g_fresh;
SaveManagerPackage::MapSwitchState* g_state = nullptr;
}  // namespace

void MapSwitchManager::Load() { g_state = &SaveManagerPackage::GameStateManager::GameState().MapSwitchState; }

SaveManagerPackage::MapSwitchState& MapSwitchManager::State() { return g_state ? *g_state : g_fresh; }
const std::string& MapSwitchManager::MapSwitchName() { return g_name; }

bool MapSwitchManager::IsLoadable(std::string_view sceneName) {
    const auto& scenes = sq::SceneManager::BuildScenes();
    return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

void MapSwitchManager::LoadStartScene() {
    const auto& saved = State().CurrentScene;
    std::string scene = saved && !saved->empty() && IsLoadable(*saved) ? *saved : std::string(default_scene);
    StartLoadScene(scene, true);
}

void MapSwitchManager::StartLoadScene(std::string_view sceneName, bool) {
    g_name = std::string(sceneName);
    sq::Debug::Log("MapSwitchManager: " + g_name);
    LoadScene(g_name);
}

void MapSwitchManager::LoadScene(std::string_view sceneName) {
    if (sceneName.empty()) return;
    State().CurrentScene = std::string(sceneName);
    sq::SceneManager::LoadScene(sceneName);
}

void MapSwitchManager::Reload() { StartLoadScene(g_name, true); }
void MapSwitchManager::LoadNextMap() { StartLoadScene(g_name, true); }

void MapSwitchManager::ResetForTests() {
    g_name.clear();
    g_fresh = {};
    g_state = nullptr;
}

}  // namespace MapManagerPackage
