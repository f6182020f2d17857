/*
 * Four thin creation methods each name a template field and a window class, and one shared
 * function does the work: check the holder, check the template, instantiate, find the component,
 * initialise, register. Each successful call builds a new window; nothing here caches or reuses
 * one, so the caller keeps the pointer it needs.
 */
#include "game/upgrades/GameFactoryUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/LiftWindow.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindowsController.h"
#include "game/upgrades/UpgradesWindow.h"

namespace Game {

GameFactoryUI::GameFactoryUI(sq::Ref<GameFactoryUIData> data, PopupWindowsController* popupWindowsController)
    : _data(data), _popupWindowsController(popupWindowsController) {}

UpgradesWindow* GameFactoryUI::CreateUpgradesWindow() {
    return Create<UpgradesWindow>(&GameFactoryUIData::UpgradesWindowPrefab, "UpgradesWindowPrefab",
                                  "UpgradesWindow");
}

LiftWindow* GameFactoryUI::CreateLiftWindow() {
    return Create<LiftWindow>(&GameFactoryUIData::LiftWindowPrefab, "LiftWindowPrefab", "LiftWindow");
}

BuyLiftFloorWindow* GameFactoryUI::CreateBuyLiftFloorWindow() {
    return Create<BuyLiftFloorWindow>(&GameFactoryUIData::BuyLiftFloorWindowPrefab,
                                      "BuyLiftFloorWindowPrefab", "BuyLiftFloorWindow");
}

BuyNextLevelWindow* GameFactoryUI::CreateBuyNextLevelWindow() {
    return Create<BuyNextLevelWindow>(&GameFactoryUIData::BuyNextLevelWindowPrefab,
                                      "BuyNextLevelWindowPrefab", "BuyNextLevelWindow");
}

// The pointer to member lets one body read whichever template field the caller picks; the two
// strings serve only the log.
template <class W>
W* GameFactoryUI::Create(sq::Ref<sq::Template> GameFactoryUIData::*prefab, std::string_view prefabField,
                         std::string_view windowClass) {
    GameFactoryUIData* data = _data.Get();
    sq::Transform* holder = data ? data->HolderPopupWindows.Get() : nullptr;
    if (!holder) {
        sq::Debug::LogError("GameFactoryUI: HolderPopupWindows is null");
        return nullptr;
    }
    // A holder was found, so data cannot be null here.
    const sq::Template* original = (data->*prefab).Get();
    if (!original) {
        sq::Debug::LogError("GameFactoryUI: " + std::string(prefabField) + " is null");
        return nullptr;
    }
    sq::GameObject* instance = sq::Resources::Instantiate(original, holder);
    W* window = instance ? instance->GetComponent<W>() : nullptr;
    if (!window) {
        sq::Debug::LogError("GameFactoryUI: " + std::string(prefabField) + " not contains component " +
                            std::string(windowClass));
        // The instance was already created under the holder, so it is destroyed rather than left
        // behind with no window to control it.
        if (instance) sq::Engine::Destroy(instance);
        return nullptr;
    }
    // Init runs before registration, so the controller receives a window that is already set up;
    // without a controller the window is still returned.
    window->Init();
    if (_popupWindowsController) _popupWindowsController->AddNewWindow(window);
    return window;
}

}  // namespace Game
