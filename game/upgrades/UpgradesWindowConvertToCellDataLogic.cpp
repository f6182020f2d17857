/*
 * Picks an upgrade by kind and packs its info, price and increment for a cell, yielding nothing
 * when there is no record to price.
 */
#include "game/upgrades/UpgradesWindowConvertToCellDataLogic.h"

#include "game/upgrades/UpgradeInfo.h"

namespace Game {

std::optional<UpgradeCellData> UpgradesWindowConvertToCellDataLogic::ConvertUpgradeAssetToCellData(
    UpgradeAssetType upgradeAssetType, bool withLast) const {
    for (UpgradeInfo* info : _upgradeInfos) {
        if (!info || info->Type() != upgradeAssetType) continue;
        UpgradeCellData data;
        // The first info of the kind decides: if it has nothing to show, later ones are not tried.
        if (!TryGetCellData(info, data, withLast)) return std::nullopt;
        return data;
    }
    return std::nullopt;
}

bool UpgradesWindowConvertToCellDataLogic::TryGetCellData(UpgradeInfo* info, UpgradeCellData& cellData,
                                                          bool withLast) {
    if (!info) return false;
    switch (info->Type()) {
        case UpgradeAssetType::PlayerSwimSpeed:
        case UpgradeAssetType::PlayerAirCapacity:
        case UpgradeAssetType::PlayerMiningDamage:
            break;
        case UpgradeAssetType::None:
            return false;
    }
    const UpgradeData* data = info->TryGetNextData();
    // With 3 levels all bought there is no next record; withLast then takes the price of entry 2.
    if (!data && withLast) data = info->GetLastData();
    if (!data) return false;
    cellData = UpgradeCellData{info, data->Cost, std::string(), info->GetAddPoints()};
    return true;
}

}  // namespace Game
