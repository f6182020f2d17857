#pragma once
// The registry of the diver's upgrades (swim speed, air capacity, mining damage) and the
// per-scene record of purchases for analytics.
//
// Stand-in: until the upgrade assets are integrated the registry is empty (no infos, so the
// diver keeps its own values), and Log() clears the purchase record without sending it.
// AddPurchase and the notification are final.
//   UpgradeManager::AddPurchase("F_3_150 MiningItem");
//   UpgradeManager::Log(GameController::GetCurrentLevelId());   // at the end of the scene
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace SaveManagerPackage {
struct UpgradeState;
}

namespace Game {

enum class UpgradeAssetType : int32_t {
    None = 0,
    PlayerSwimSpeed = 1,
    PlayerAirCapacity = 2,
    PlayerMiningDamage = 3
};

// One upgrade with its saved level.
class UpgradeInfo {
public:
    explicit UpgradeInfo(SaveManagerPackage::UpgradeState& state) : _upgradeState(&state) {}
    int Level() const;
    // Raised after a level is bought.
    sq::Event<>& OnUpdated() { return _onUpdated; }

private:
    SaveManagerPackage::UpgradeState* _upgradeState;
    sq::Event<> _onUpdated;
};

class UpgradeInfoExtensions {
public:
    // The info's level, 0 for none.
    static int TryGetLevel(const UpgradeInfo* info) { return info ? info->Level() : 0; }
};

class UpgradeManager {
public:
    // Called once by the loading scene after the game state is read.
    static void Load();
    static std::vector<UpgradeInfo*> GetAllInfos();
    static bool TryGetUpgradeInfo(std::string_view upgradeAssetId, UpgradeInfo*& info);

    // Appends `upgrade` and ";" to the pending purchase record.
    static void AddPurchase(std::string_view upgrade);
    // Reports the pending record with the level id, then clears it.
    static void Log(std::string_view level);
    static const std::string& PurchasedUpgrades() { return _purchasedUpg; }

    static sq::Event<>& OnUpgradesUpdated();

private:
    static inline std::string _purchasedUpg;
};

}  // namespace Game
