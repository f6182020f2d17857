/*
 * Starts the ride in one call: the player and the boat get their orders, GameController is
 * notified, and a map reload is scheduled after _showTime. A missing player or boat drops only its
 * own part.
 */
#include "game/progression/ShowMoveToNextLevelController.h"

#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/MapSwitchManager.h"
#include "game/progression/ObjectMovement.h"

namespace Game {

void ShowMoveToNextLevelController::Show(BuyNextLevel* buyNextLevel) {
    if (Player* player = _player.Get())
        player->MoveToNextLevel(buyNextLevel ? buyNextLevel->DummyForPlayer() : nullptr);
    if (ObjectMovement* boat = _boatMovement.Get()) boat->Move();
    GameController::NotifyMoveToNextLevelStarted();
    // Tied to the scene's diver (or boat), so a scene left early never reloads afterwards.
    sq::Object* owner = _player ? static_cast<sq::Object*>(_player.Get()) : _boatMovement.Get();
    // Captures nothing and calls Reload directly, so it does not depend on this controller still
    // existing.
    auto call = sq::Tween::DelayedCall(_showTime, [] { MapManagerPackage::MapSwitchManager::Reload(); });
    // With neither player nor boat the call has no owner and is left untied.
    if (owner) call.SetTarget(owner);
    OnShow().Invoke();
}

void ShowMoveToNextLevelController::EndShow() {
    MapManagerPackage::MapSwitchManager::Reload();
}

sq::Event<>& ShowMoveToNextLevelController::OnShow() {
    static sq::Event<> e;
    return e;
}

}  // namespace Game
