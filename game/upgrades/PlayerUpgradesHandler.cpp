#include "game/upgrades/PlayerUpgradesHandler.h"

namespace Game {

PlayerUpgradesHandler::PlayerUpgradesHandler(const PlayerUpgradeViewDatas& viewDatas,
                                             PlayerSwimLogic* playerSwimLogic, DivingAirTank* divingAirTank,
                                             PlayerToolController* playerToolController)
    : _viewDatas(viewDatas),
      _playerSwimLogic(playerSwimLogic),
      _divingAirTank(divingAirTank),
      _playerToolController(playerToolController) {
    UpdateUpgrades();
}

void PlayerUpgradesHandler::Destroy() {}

void PlayerUpgradesHandler::UpdateUpgrades() {
    OnUpdated().Invoke();
}

sq::Event<>& PlayerUpgradesHandler::OnUpdated() {
    static sq::Event<> e;
    return e;
}

}  // namespace Game
