/*
 * Compares a save's stored layout version with CurrentSaveVersion; the overload without arguments
 * works on the live game state in place.
 */
#include "game/core/SaveUpdater.h"

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"

namespace SaveManagerPackage {

void SaveUpdater::TryUpdateSave() {
    TryUpdateSave(GameStateManager::GameState().GeneralState);
}

void SaveUpdater::TryUpdateSave(GeneralState& state) {
    // A matching version leaves the record untouched and logs nothing.
    if (state.CurrentSaveVersion == CurrentSaveVersion) return;
    // The only step there is: from 0 to 1.
    if (state.CurrentSaveVersion <= 0) state.CurrentSaveVersion = 1;
    if (state.CurrentSaveVersion != CurrentSaveVersion)
        sq::Debug::LogError("Need realize Updater to new version");
}

}  // namespace SaveManagerPackage
