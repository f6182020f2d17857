/*
 * Connects three upgrade infos to the diver's swim logic, air tank and tools. The constructor
 * looks up the infos, subscribes to them, builds the view handler and then applies the current
 * levels once. After that each info's event applies just its own kind, refreshes that look and
 * raises the shared OnUpdated. A missing receiver is skipped.
 */
#include "game/upgrades/PlayerUpgradesHandler.h"

#include "game/mining/PlayerToolController.h"
#include "game/player/DivingAirTank.h"
#include "game/player/PlayerSwimLogic.h"
#include "game/upgrades/UpgradeManager.h"

namespace Game {

namespace {

UpgradeInfo* InfoOf(const UpgradeAsset* asset) {
    UpgradeInfo* info = nullptr;
    // The lookup's result is ignored: callers test the pointer instead, which starts as null.
    if (asset) UpgradeManager::TryGetUpgradeInfo(asset->Id, info);
    return info;
}

}  // namespace

PlayerUpgradesHandler::PlayerUpgradesHandler(const PlayerUpgradeViewDatas& viewDatas,
                                             PlayerSwimLogic* playerSwimLogic, DivingAirTank* divingAirTank,
                                             PlayerToolController* playerToolController)
    : _playerSwimLogic(playerSwimLogic),
      _divingAirTank(divingAirTank),
      _playerToolController(playerToolController) {
    if (const UpgradeAssetDB* db = UpgradeManager::GetUpgradeAssetDB()) {
        _upgradesInfos.SwimSpeed = InfoOf(db->PlayerSwimSpeedUpgradeAsset.Get());
        _upgradesInfos.AirCapacity = InfoOf(db->PlayerAirCapacityUpgradeAsset.Get());
        _upgradesInfos.MiningDamage = InfoOf(db->PlayerMiningDamageUpgradeAsset.Get());
    }
    // Builds the same three-step handler for each kind from two member pointers. They are copied
    // into the inner lambda because it outlives this constructor.
    auto onBought = [this](void (PlayerUpgradesHandler::*apply)(),
                           void (PlayerUpgradesViewHandler::*view)(bool)) {
        return [this, apply, view] {
            (this->*apply)();
            ((*_viewHandler).*view)(true);
            // Comes last, so listeners run after both the numbers and the look are up to date.
            OnUpdated().Invoke();
        };
    };
    if (UpgradeInfo* info = _upgradesInfos.SwimSpeed)
        _swimConnection = info->OnUpdated().Connect(onBought(&PlayerUpgradesHandler::UpdateSwimSpeed,
                                                             &PlayerUpgradesViewHandler::OnSwimSpeedUpdated));
    if (UpgradeInfo* info = _upgradesInfos.AirCapacity)
        _airConnection = info->OnUpdated().Connect(onBought(
            &PlayerUpgradesHandler::UpdateAirCapacity, &PlayerUpgradesViewHandler::OnAirCapacityUpdated));
    if (UpgradeInfo* info = _upgradesInfos.MiningDamage)
        _damageConnection = info->OnUpdated().Connect(onBought(
            &PlayerUpgradesHandler::UpdateMiningDamage, &PlayerUpgradesViewHandler::OnMiningDamageUpdated));
    // Must exist before UpdateUpgrades, since UpdateMiningDamage dereferences it to find the
    // instrument.
    _viewHandler =
        std::make_unique<PlayerUpgradesViewHandler>(PlayerUpgradesViewHandlerData{_upgradesInfos, viewDatas});
    UpdateUpgrades();
}

void PlayerUpgradesHandler::Destroy() {
    // The callbacks hold this, so an info that outlives the handler must no longer call them.
    // Listeners of OnUpdated are not touched.
    _swimConnection.Disconnect();
    _airConnection.Disconnect();
    _damageConnection.Disconnect();
}

void PlayerUpgradesHandler::UpdateUpgrades() {
    UpdateSwimSpeed();
    UpdateAirCapacity();
    UpdateMiningDamage();
    OnUpdated().Invoke();
}

void PlayerUpgradesHandler::UpdateSwimSpeed() {
    const UpgradeInfo* info = _upgradesInfos.SwimSpeed;
    const auto* data = UpgradeDataExtensions::ParseData<PlayerSwimSpeedUpgradeData>(
        info ? info->TryGetCurrentData() : nullptr);
    // Without level data the swim logic keeps the speed it has, rather than being set to zero.
    if (data && _playerSwimLogic) _playerSwimLogic->SetSpeed(data->NewSpeed);
}

void PlayerUpgradesHandler::UpdateAirCapacity() {
    const UpgradeInfo* info = _upgradesInfos.AirCapacity;
    const auto* data = UpgradeDataExtensions::ParseData<PlayerAirCapacityUpgradeData>(
        info ? info->TryGetCurrentData() : nullptr);
    if (data && _divingAirTank) _divingAirTank->SetMaxCapacity(data->NewCapacity);
}

void PlayerUpgradesHandler::UpdateMiningDamage() {
    // Chosen from the current level on each call, not from what is displayed, so a purchase can
    // run this before the look changes. The reference points into the view handler's data, and its
    // address is what the tool controller receives.
    const ToolHandler& instrument = _viewHandler->GetCurrentToolHandler();
    // Without an authored instrument the tools keep what they have.
    if (!_playerToolController || !instrument.Tool()) return;
    _playerToolController->SetMiningTool(&instrument);
    const UpgradeInfo* info = _upgradesInfos.MiningDamage;
    const auto* data = UpgradeDataExtensions::ParseData<PlayerMiningDamageUpgradeData>(
        info ? info->TryGetCurrentData() : nullptr);
    if (data) instrument.SetNewDamage(data->NewDamage);
}

sq::Event<>& PlayerUpgradesHandler::OnUpdated() {
    static sq::Event<> e;
    return e;
}

}  // namespace Game
