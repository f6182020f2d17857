#pragma once
// Applies the bought upgrade levels to the diver: swim speed, air capacity and the mining
// instrument with its damage, and dresses the diver for them. Owned by the diver for its
// whole life; the upgrade infos outlive it.
//   _upgradesHandler = std::make_unique<PlayerUpgradesHandler>(_upgradeViewDatas, swimLogic, airTank, tools);
//   ...
//   _upgradesHandler->Destroy();   // when the diver is destroyed
#include <memory>

#include "engine/core/Event.h"
#include "game/upgrades/PlayerUpgradeViewDatas.h"
#include "game/upgrades/PlayerUpgradesViewHandler.h"

namespace Game {

class PlayerSwimLogic;
class DivingAirTank;
class PlayerToolController;

class PlayerUpgradesHandler {
public:
    // Shows the equipment of the current levels and applies them (UpdateUpgrades).
    PlayerUpgradesHandler(const PlayerUpgradeViewDatas& viewDatas, PlayerSwimLogic* playerSwimLogic,
                          DivingAirTank* divingAirTank, PlayerToolController* playerToolController);
    PlayerUpgradesHandler(const PlayerUpgradesHandler&) = delete;
    PlayerUpgradesHandler& operator=(const PlayerUpgradesHandler&) = delete;

    // Stops listening to the upgrades.
    void Destroy();
    // Applies swim speed, air capacity and mining damage, then raises OnUpdated.
    void UpdateUpgrades();
    PlayerUpgradesViewHandler* ViewHandler() const { return _viewHandler.get(); }
    const PlayerUpgradeInfos& Infos() const { return _upgradesInfos; }

    // Raised after the diver's upgrades were applied.
    static sq::Event<>& OnUpdated();

private:
    void UpdateSwimSpeed();
    void UpdateAirCapacity();
    void UpdateMiningDamage();

    PlayerSwimLogic* _playerSwimLogic;
    DivingAirTank* _divingAirTank;
    PlayerToolController* _playerToolController;
    PlayerUpgradeInfos _upgradesInfos;
    std::unique_ptr<PlayerUpgradesViewHandler> _viewHandler;
    sq::ScopedConnection _swimConnection, _airConnection, _damageConnection;
};

}  // namespace Game
