/*
 * Finds the dive's shared objects through the gameplay controller, checking each link and
 * answering null when one is missing. It stores nothing, so callers can ask again each frame until
 * an object exists.
 */
#include "game/player/DiveLookup.h"

#include "game/core/GameController.h"
#include "game/level/LevelContainer.h"

namespace Game::DiveLookup {

namespace {
GameController* Controller() {
    // IsAwake is asked first, so Instance is reached only for a controller that is awake.
    return GameController::IsAwake() ? GameController::Instance() : nullptr;
}
}  // namespace

DivingAirTank* AirTank() {
    GameController* c = Controller();
    return c ? c->GetDivingAirTank() : nullptr;
}

DivingDepthGauge* DepthGauge() {
    GameController* c = Controller();
    LevelContainer* container = c ? c->GetLevelContainer() : nullptr;
    return container ? container->GetDivingDepthGauge() : nullptr;
}

Player* GetPlayer() {
    GameController* c = Controller();
    return c ? c->GetPlayer() : nullptr;
}

ShowSinkingController* SinkingController() {
    GameController* c = Controller();
    return c ? c->GetShowSinkingController() : nullptr;
}

}  // namespace Game::DiveLookup
