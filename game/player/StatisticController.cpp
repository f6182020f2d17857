/*
 * Adds each frame's delta time to the saved total, through a pointer that Awake fetches once.
 */
#include "game/player/StatisticController.h"

#include "engine/core/Time.h"
#include "game/core/GameStateManager.h"

namespace Game {

void StatisticController::Awake() {
    if (!EnsureOneCopy(true)) return;
    _statisticState = &SaveManagerPackage::GameStateManager::GameState().StatisticState;
}

void StatisticController::Update() {
    // Null in a rejected copy, which therefore adds nothing.
    if (_statisticState) _statisticState->TotalTimeInGameInSeconds += sq::Time::deltaTime();
}

}  // namespace Game
