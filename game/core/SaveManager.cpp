/*
 * Passes the whole live game state to the generic preference writer under one fixed key.
 */
#include "game/core/SaveManager.h"

#include "game/core/GameStateManager.h"

namespace SaveManagerPackage {

void SaveManager::SaveGameState() {
    SaveToPreferences(GameStateManager::GameState(), GameStateSaveKey);
}

}  // namespace SaveManagerPackage
