#include "game/upgrades/PlayerUpgradesHandler.h"

#include "game/mining/PlayerToolController.h"

namespace Game {

PlayerUpgradesHandler::PlayerUpgradesHandler(const PlayerUpgradeViewDatas& viewDatas,
                                             PlayerSwimLogic* playerSwimLogic, DivingAirTank* divingAirTank,
                                             PlayerToolController* playerToolController)
    : _viewDatas(viewDatas),
      _playerSwimLogic(playerSwimLogic),
      _divingAirTank(divingAirTank),
      _playerToolController(playerToolController) {
    // Without upgrade levels the diver mines with the default instrument.
    const ToolHandler& instrument = _viewDatas.MiningDamageUpgradeViewData.DefaultData.InstrumentToolHandler;
    if (_playerToolController && instrument.Tool()) _playerToolController->SetMiningTool(&instrument);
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
