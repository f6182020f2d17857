#pragma once
// The registry of the diver's upgrades (air capacity, swim speed, mining damage, in that
// order), buying, and the per-scene record of purchases for analytics.
//   UpgradeManager::Load();                               // once, after the game state is read
//   if (UpgradeManager::TryBuyUpgrade(info)) UpgradeManager::AddPurchase("S_0_100");
//   UpgradeManager::Log(GameController::GetCurrentLevelId());   // at the end of the scene
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameStateDictionary.h"
#include "game/upgrades/UpgradeAssetType.h"
#include "game/upgrades/UpgradeInfo.h"

namespace SaveManagerPackage {
struct UpgradesState;
}

namespace Game {

class UpgradeAssetDB;

class UpgradeManager {
public:
    // Takes the upgrade database and the loaded game state's levels, then builds the registry.
    // Once per process: a later call replaces the infos that live objects may hold.
    static void Load();
    // The same over the given database and saved levels (tools, tests); both must outlive use.
    static void Load(UpgradeAssetDB* upgradeAssetDB, SaveManagerPackage::UpgradesState& upgradesState);

    // The database in use; none before Load.
    static UpgradeAssetDB* GetUpgradeAssetDB() { return _upgradeAssetDB.Get(); }
    static std::vector<UpgradeInfo*> GetAllInfos();
    static bool TryGetUpgradeInfo(std::string_view upgradeAssetId, UpgradeInfo*& info);
    // The next record (none at the maximum) and whether the inventory holds its price.
    static bool HasEnough(const UpgradeInfo* info, const UpgradeData*& nextData);
    // Buys the next level: withdraws its price, raises the info's and the registry's
    // notifications and re-evaluates conditions. False at the maximum or when short.
    static bool TryBuyUpgrade(UpgradeInfo* info);

    // Appends `upgrade` and ";" to the pending purchase record.
    static void AddPurchase(std::string_view upgrade);
    // Reports the pending record with the level id ("PurcUpg"), then clears it.
    static void Log(std::string_view level);
    static const std::string& PurchasedUpgrades() { return _purchasedUpg; }

    static sq::Event<>& OnUpgradesUpdated();

    // Tests: forgets the registry and the pending record.
    static void ResetForTests();

private:
    static void CreateUpgrades();

    static inline sq::Ref<UpgradeAssetDB> _upgradeAssetDB;
    static inline SaveManagerPackage::UpgradesState* _upgradesState = nullptr;
    static inline std::string _purchasedUpg;
    // Registry order; the infos never move, so listeners may keep them.
    static inline std::vector<std::unique_ptr<UpgradeInfo>> _upgrades;
};

}  // namespace Game
