/*
 * Registers the update check at start-up and rebuilds the in-memory progress when the debug menu
 * clears the data.
 */
#include "game/loading/ServiceHooks.h"

#include "engine/core/Event.h"
#include "framework/core/AwakeStatic.h"
#include "framework/debug/HiddenWindow.h"
#include "framework/store/InAppUpdate.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "game/progression/MapSwitchManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace Game {

void ResetGameStateAfterClearData() {
    // Assigned in place: the root stays where every holder's reference points.
    SaveManagerPackage::GameStateManager::GameState() = SaveManagerPackage::GameState{};
    // Must follow the assignment, so that the three bind to the new state; LoadingManager::Load
    // makes the same calls in the same order.
    MapManagerPackage::MapSwitchManager::Load();
    InventoryManager::Load();
    UpgradeManager::Load();
}

void RegisterServiceHooks() {
    using ZUV::AwakeStatic;
    using ZUV::StartupStage;
    // Looks for its own hook by name first, so a repeated call registers nothing twice.
    for (const std::string& n : AwakeStatic::HookNames(StartupStage::BeforeFirstScene))
        if (n == "InAppUpdate.Init") return;
    AwakeStatic::Register(StartupStage::BeforeFirstScene, "InAppUpdate.Init",
                          &ZUV::AppStore::InAppUpdate::Init);
}

void ConnectClearData() {
    // Lives for the whole run, as the event does.
    static sq::ScopedConnection clear =
        ZUV::Debug::HiddenWindow::OnClearData().Connect([] { ResetGameStateAfterClearData(); });
}

}  // namespace Game
