/*
 * Numbers the upgrade kinds, with None for an asset without one.
 */
#pragma once
#include <cstdint>

namespace Game {

enum class UpgradeAssetType : int32_t {
    None = 0,
    PlayerSwimSpeed = 1,
    PlayerAirCapacity = 2,
    PlayerMiningDamage = 3
};

}  // namespace Game
