#include "game/tutorial/RegisterTutorialTypes.h"

#include "game/tutorial/TutorialController.h"

namespace Game {

void RegisterTutorialTypes() {
    TutorialController::StaticType();
}

}  // namespace Game
