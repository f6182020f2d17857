/*
 * Joins one saved level with the level list of its asset and answers what the diver has now, what
 * comes next and whether anything is left to buy. Nothing is cached: the level is read through the
 * pointer into the saved state, so a Buy is visible to the next call. Count guards the record
 * lookups, and the values and the increment are built on top of them.
 */
#include "game/upgrades/UpgradeInfo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/mining/PlayerToolController.h"
#include "game/player/DivingAirTank.h"
#include "game/player/Player.h"

namespace Game {

namespace {
bool KnownKind(UpgradeAssetType type) {
    return type == UpgradeAssetType::PlayerSwimSpeed || type == UpgradeAssetType::PlayerAirCapacity ||
           type == UpgradeAssetType::PlayerMiningDamage;
}
}  // namespace

UpgradeInfo::UpgradeInfo(SaveManagerPackage::UpgradeState& state, UpgradeAsset* asset)
    : _upgradeState(&state), _upgradeAsset(asset) {}

int UpgradeInfo::Level() const {
    return _upgradeState->Level;
}

UpgradeAssetType UpgradeInfo::Type() const {
    const UpgradeAsset* asset = _upgradeAsset.Get();
    return asset ? asset->Type() : UpgradeAssetType::None;
}

// Gives 0 for a missing asset or an unknown kind. The lookups below stop on 0, which is why they
// use _upgradeAsset without a null check of their own.
int UpgradeInfo::Count() const {
    const UpgradeAsset* asset = _upgradeAsset.Get();
    return asset && KnownKind(asset->Type()) ? asset->LevelCount() : 0;
}

const UpgradeData* UpgradeInfo::TryGetCurrentData() const {
    const int count = Count(), level = Level();
    if (level <= 0 || count == 0) return nullptr;
    // With 3 entries, level 2 reads entry 1, and a saved level of 5 is held at entry 2, the last.
    return _upgradeAsset->DataAt(std::min(level - 1, count - 1));
}

const UpgradeData* UpgradeInfo::TryGetNextData() const {
    // A stored -2 is raised to 0 here, so entry 0 is offered and the index never goes negative.
    const int count = Count(), level = std::max(Level(), 0);
    if (count == 0 || level >= count) return nullptr;
    return _upgradeAsset->DataAt(level);
}

const UpgradeData* UpgradeInfo::GetLastData() const {
    const int count = Count();
    return count == 0 ? nullptr : _upgradeAsset->DataAt(count - 1);
}

bool UpgradeInfo::IsMax() const {
    // Without this check an unknown kind, whose Count is 0, would pass for bought out at level 0.
    if (!KnownKind(Type())) throw std::out_of_range("UpgradeInfo: IsMax of an upgrade of no known kind");
    return Level() >= Count();
}

float UpgradeInfo::GetValue(const UpgradeData* data) const {
    return data && KnownKind(Type()) ? data->Value() : 0.0f;
}

float UpgradeInfo::GetCurrentValue() const {
    if (const UpgradeData* current = TryGetCurrentData()) return GetValue(current);
    return DiverValue();
}

float UpgradeInfo::DiverValue() const {
    // Instance() is asked only when a controller is awake; without one there is no player or tank
    // and the result is 0.
    GameController* controller = GameController::IsAwake() ? GameController::Instance() : nullptr;
    Player* player = controller ? controller->GetPlayer() : nullptr;
    switch (Type()) {
        case UpgradeAssetType::PlayerSwimSpeed:
            return player ? player->GetSwimSpeed() : 0.0f;
        case UpgradeAssetType::PlayerAirCapacity: {
            DivingAirTank* tank = controller ? controller->GetDivingAirTank() : nullptr;
            return tank ? tank->CurrentCapacity() : 0.0f;
        }
        case UpgradeAssetType::PlayerMiningDamage: {
            PlayerToolController* tools = player ? player->GetPlayerToolController() : nullptr;
            return tools ? tools->GetDamage() : 0.0f;
        }
        case UpgradeAssetType::None:
            break;
    }
    return 0.0f;
}

float UpgradeInfo::GetNextValue() const {
    const UpgradeData* next = TryGetNextData();
    return next ? GetValue(next) : 0.0f;
}

// With values 2 and 2.5 and a multiplier of 10 the increment is 5. At level 0 the subtraction
// starts from the diver's own value.
float UpgradeInfo::GetAddPoints() const {
    const UpgradeAsset* asset = _upgradeAsset.Get();
    return (GetNextValue() - GetCurrentValue()) * (asset ? asset->AddPointsViewMultiplier : 1.0f);
}

// Checks neither price nor maximum; UpgradeManager::TryBuyUpgrade does that first. The level grows
// before the event so that listeners read the new one.
void UpgradeInfo::Buy() {
    ++_upgradeState->Level;
    _onUpdated.Invoke();
}

void UpgradeInfo::LogCastError() const {
    const UpgradeAsset* asset = _upgradeAsset.Get();
    sq::Debug::LogError("UpgradeInfo: Error cast " + (asset ? asset->name() : std::string("(none)")));
}

// A dynamic_cast of null gives null, so a missing asset takes the error path too.
const std::vector<PlayerSwimSpeedUpgradeData>* UpgradeInfo::GetPlayerSwimSpeedDatas() const {
    if (auto* a = dynamic_cast<const PlayerSwimSpeedUpgradeAsset*>(_upgradeAsset.Get())) return &a->Datas;
    LogCastError();
    return nullptr;
}

const std::vector<PlayerAirCapacityUpgradeData>* UpgradeInfo::GetPlayerAirCapacityDatas() const {
    if (auto* a = dynamic_cast<const PlayerAirCapacityUpgradeAsset*>(_upgradeAsset.Get())) return &a->Datas;
    LogCastError();
    return nullptr;
}

const std::vector<PlayerMiningDamageUpgradeData>* UpgradeInfo::GetPlayerMiningDamageDatas() const {
    if (auto* a = dynamic_cast<const PlayerMiningDamageUpgradeAsset*>(_upgradeAsset.Get())) return &a->Datas;
    LogCastError();
    return nullptr;
}

}  // namespace Game
