#include "game/tutorial/TutorialStepSkipper.h"

#include "game/core/GameController.h"
#include "game/player/Player.h"

namespace Tutorial {

bool TutorialStepSkipper::CanSkipByMode(TutorialArrowType type, const Game::Player* player) {
    const bool inWater = player && player->InWater();
    return inWater ? type == TutorialArrowType::OnGround : type == TutorialArrowType::InWater;
}

bool TutorialStepSkipper::CanSkipByMode(TutorialArrowType type) {
    // Never creates a controller: a scene without one has no diver.
    const Game::Player* player =
        Game::GameController::IsAwake() ? Game::GameController::Instance()->GetPlayer() : nullptr;
    return CanSkipByMode(type, player);
}

}  // namespace Tutorial
