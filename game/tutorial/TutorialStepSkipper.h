#pragma once
// Whether a step meant for one medium is already past: on the island a step for the water is
// over, and in the water a step for the island is.
#include "game/tutorial/TutorialTypes.h"

namespace Game {
class Player;
}

namespace Tutorial {

class TutorialStepSkipper {
public:
    // In the water: true exactly for OnGround; otherwise (no diver too) exactly for InWater.
    static bool CanSkipByMode(TutorialArrowType type, const Game::Player* player);
    // The same for the gameplay controller's diver.
    static bool CanSkipByMode(TutorialArrowType type);
};

}  // namespace Tutorial
