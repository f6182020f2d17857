/*
 * Moves the diver to a stored point by writing its transform directly; an empty player reference
 * makes the call do nothing.
 */
#include "game/player/ReturnToFloorHandler.h"

#include "engine/physics/CharacterController.h"
#include "game/player/Player.h"

namespace Game {

void ReturnToFloorHandler::SetPosition() {
    Player* player = _player.Get();
    if (!player) return;
    sq::CharacterController* mover = player->CharacterController();
    // A diver without a mover is still moved.
    if (mover) mover->SetEnabled(false);
    player->transform().SetPosition(_returnPoint);
    if (mover) mover->SetEnabled(true);
}

}  // namespace Game
