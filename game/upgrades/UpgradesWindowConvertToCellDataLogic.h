#pragma once
// Turns an upgrade into the data of its cell: the next level's price and increment, or with
// `withLast` the last level's price once everything is bought.
#include <optional>
#include <vector>

#include "game/upgrades/UpgradeAssetType.h"
#include "game/upgrades/UpgradeCellData.h"

namespace Game {

class UpgradeInfo;

class UpgradesWindowConvertToCellDataLogic {
public:
    explicit UpgradesWindowConvertToCellDataLogic(std::vector<UpgradeInfo*> upgradeInfos)
        : _upgradeInfos(std::move(upgradeInfos)) {}

    // The first info of that kind, converted; none without such an info.
    std::optional<UpgradeCellData> ConvertUpgradeAssetToCellData(UpgradeAssetType upgradeAssetType,
                                                                 bool withLast) const;
    // False for kinds outside the three and when there is no record to show.
    static bool TryGetCellData(UpgradeInfo* info, UpgradeCellData& cellData, bool withLast);

private:
    std::vector<UpgradeInfo*> _upgradeInfos;
};

}  // namespace Game
