#include "game/progression/ShowMoveToNextLevelController.h"

namespace Game {

void ShowMoveToNextLevelController::Show(BuyNextLevel*) {
    OnShow().Invoke();
}

sq::Event<>& ShowMoveToNextLevelController::OnShow() {
    static sq::Event<> e;
    return e;
}

}  // namespace Game
