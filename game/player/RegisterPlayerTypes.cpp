/*
 * Makes one StaticType call each for the diver, its checker and the two camera classes, ignoring
 * the results.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "game/core/CameraController.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"

namespace Game {

void RegisterPlayerTypes() {
    Player::StaticType();
    PlayerChecker::StaticType();
    CameraFollow::StaticType();
    CameraController::StaticType();
}

}  // namespace Game
