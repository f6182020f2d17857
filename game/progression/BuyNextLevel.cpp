#include "game/progression/BuyNextLevel.h"

#include "game/progression/ShowMoveToNextLevelController.h"

namespace Game {

void BuyNextLevel::Init(LoaderLevel* loaderLevel, ShowMoveToNextLevelController* showController) {
    _loaderLevel = loaderLevel;
    _showController = showController;
}

void BuyNextLevel::ShowMoveToNextLevel() {
    _isMoving = true;
    if (_showController) _showController->Show(this);
}

}  // namespace Game
