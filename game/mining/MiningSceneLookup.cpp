/*
 * Asks for the controller instance only once one is known to be awake or in the scene; otherwise
 * both lookups return null.
 */
#include "game/mining/MiningSceneLookup.h"

#include "engine/core/Engine.h"
#include "game/core/GameController.h"

namespace Game {

GameController* FindGameController() {
    if (GameController::IsAwake() || sq::Engine::FindObjectOfType<GameController>())
        return GameController::Instance();
    return nullptr;
}

Player* FindScenePlayer() {
    GameController* controller = FindGameController();
    return controller ? controller->GetPlayer() : nullptr;
}

}  // namespace Game
