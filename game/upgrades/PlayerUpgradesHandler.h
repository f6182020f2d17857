#pragma once
// Applies the bought upgrade levels to the diver: swim speed, air capacity and the mining
// instrument with its damage. Owned by the diver for its whole life.
//   _upgradesHandler = std::make_unique<PlayerUpgradesHandler>(_upgradeViewDatas, swimLogic, airTank, tools);
//   ...
//   _upgradesHandler->Destroy();   // when the diver is destroyed
//
// Stand-in: until upgrades are integrated no level is ever bought, so applying changes
// nothing on the diver (its own speed, tank capacity and instrument stay); UpdateUpgrades()
// still raises OnUpdated, as listeners expect after every application.
#include "engine/core/Event.h"
#include "game/upgrades/PlayerUpgradeViewDatas.h"

namespace Game {

class PlayerSwimLogic;
class DivingAirTank;
class PlayerToolController;

class PlayerUpgradesHandler {
public:
    // Applies the current levels at once (UpdateUpgrades).
    PlayerUpgradesHandler(const PlayerUpgradeViewDatas& viewDatas, PlayerSwimLogic* playerSwimLogic,
                          DivingAirTank* divingAirTank, PlayerToolController* playerToolController);
    PlayerUpgradesHandler(const PlayerUpgradesHandler&) = delete;
    PlayerUpgradesHandler& operator=(const PlayerUpgradesHandler&) = delete;

    // Stops listening to the upgrades, which outlive the diver.
    void Destroy();
    // Applies swim speed, air capacity and mining damage, then raises OnUpdated.
    void UpdateUpgrades();

    // Raised after the diver's upgrades were applied.
    static sq::Event<>& OnUpdated();

private:
    PlayerUpgradeViewDatas _viewDatas;
    [[maybe_unused]] PlayerSwimLogic* _playerSwimLogic;
    [[maybe_unused]] DivingAirTank* _divingAirTank;
    [[maybe_unused]] PlayerToolController* _playerToolController;
};

}  // namespace Game
