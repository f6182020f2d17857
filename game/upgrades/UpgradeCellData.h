#pragma once
// What one upgrade cell shows: the upgrade, the price shown and the increment shown.
#include <string>

#include "game/economy/ItemInstance.h"

namespace Game {

class UpgradeInfo;

struct UpgradeCellData {
    UpgradeInfo* Info = nullptr;
    ItemInstance Cost;
    std::string InfoText;  // always empty as built here
    float AddPoints = 0;
};

}  // namespace Game
