#pragma once
// One upgrade with its saved level, alive for the whole process. Entry i of the asset's
// level list is level i + 1; level 0 has bought nothing. A saved level below 0 (a damaged
// save) counts as 0 for reading and is left as stored.
//   const UpgradeData* next = info->TryGetNextData();   // none at the maximum
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/upgrades/UpgradeAsset.h"

namespace SaveManagerPackage {
struct UpgradeState;
}

namespace Game {

class UpgradeInfo {
public:
    UpgradeInfo(SaveManagerPackage::UpgradeState& state, UpgradeAsset* asset);

    int Level() const;
    UpgradeAsset* GetUpgradeAsset() const { return _upgradeAsset.Get(); }
    UpgradeAssetType Type() const;

    // None at level 0 (or below) and for an empty list; else entry min(level - 1, count - 1).
    const UpgradeData* TryGetCurrentData() const;
    // None for an empty list or at the maximum; else entry max(level, 0).
    const UpgradeData* TryGetNextData() const;
    const UpgradeData* GetLastData() const;
    // Level >= count. Throws std::out_of_range for an asset of no known kind.
    bool IsMax() const;
    float GetValue(const UpgradeData* data) const;
    // The current record's value; at level 0 the diver's own value (speed, air, tool damage).
    float GetCurrentValue() const;
    // 0 at the maximum.
    float GetNextValue() const;
    // (next - current) x AddPointsViewMultiplier.
    float GetAddPoints() const;
    // The saved level grows by 1, then OnUpdated.
    void Buy();

    // None (and an error line) when the asset is of another kind.
    const std::vector<PlayerSwimSpeedUpgradeData>* GetPlayerSwimSpeedDatas() const;
    const std::vector<PlayerAirCapacityUpgradeData>* GetPlayerAirCapacityDatas() const;
    const std::vector<PlayerMiningDamageUpgradeData>* GetPlayerMiningDamageDatas() const;

    // After a level is bought.
    sq::Event<>& OnUpdated() { return _onUpdated; }

private:
    int Count() const;
    float DiverValue() const;
    void LogCastError() const;

    SaveManagerPackage::UpgradeState* _upgradeState;
    sq::Ref<UpgradeAsset> _upgradeAsset;
    sq::Event<> _onUpdated;
};

class UpgradeInfoExtensions {
public:
    // The info's level, 0 for none.
    static int TryGetLevel(const UpgradeInfo* info) { return info ? info->Level() : 0; }
};

class UpgradeDataExtensions {
public:
    // The record as kind T; none when it is another kind.
    template <class T>
    static const T* ParseData(const UpgradeData* data) {
        return dynamic_cast<const T*>(data);
    }
};

}  // namespace Game
