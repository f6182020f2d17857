/*
 * Builds one UpgradeInfo per configured asset, ties it to its saved level and sells levels against
 * the inventory. Load must come first, since lookups work on the registry it fills. A purchase
 * goes from the price check through the withdrawal to the level, then to the listeners; the text
 * record for analytics is kept apart and is filled through AddPurchase.
 */
#include "game/upgrades/UpgradeManager.h"

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/core/AssetsManager.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "game/progression/ConditionManager.h"

namespace Game {

void UpgradeManager::Load() {
    Load(AssetsManager::UpgradeAssetDB(), SaveManagerPackage::GameStateManager::GameState().UpgradesState);
}

void UpgradeManager::Load(UpgradeAssetDB* upgradeAssetDB, SaveManagerPackage::UpgradesState& upgradesState) {
    _upgradeAssetDB = upgradeAssetDB;
    _upgradesState = &upgradesState;
    CreateUpgrades();
}

void UpgradeManager::CreateUpgrades() {
    // Destroys the old infos before the database check, so a load without a database leaves the
    // registry empty.
    _upgrades.clear();
    UpgradeAssetDB* db = _upgradeAssetDB.Get();
    if (!db) {
        sq::Debug::LogError(
            "UpgradeManager: no UpgradeAssetDB; the diver keeps its own speed, air and damage. Add the "
            "resource \"UpgradeAssetDB\"");
        return;
    }
    const UpgradeAsset* assets[] = {db->PlayerAirCapacityUpgradeAsset.Get(),
                                    db->PlayerSwimSpeedUpgradeAsset.Get(),
                                    db->PlayerMiningDamageUpgradeAsset.Get()};
    for (const UpgradeAsset* asset : assets) {
        if (!asset) continue;
        UpgradeInfo* existing = nullptr;
        // A repeated id ends the build: infos added so far stay, and the update event is not
        // raised.
        if (TryGetUpgradeInfo(asset->Id, existing)) {
            sq::Debug::LogError("UpgradeManager: there are identical id upgrades");
            return;
        }
        // The info keeps the address of this state, so the state must stay in place while later
        // ids are added.
        SaveManagerPackage::UpgradeState& state = _upgradesState->TryGetUpgradeStateOrCreateNew(asset->Id);
        _upgrades.push_back(std::make_unique<UpgradeInfo>(state, const_cast<UpgradeAsset*>(asset)));
    }
    OnUpgradesUpdated().Invoke();
}

std::vector<UpgradeInfo*> UpgradeManager::GetAllInfos() {
    std::vector<UpgradeInfo*> all;
    all.reserve(_upgrades.size());
    for (const auto& info : _upgrades)
        all.push_back(info.get());
    return all;
}

bool UpgradeManager::TryGetUpgradeInfo(std::string_view upgradeAssetId, UpgradeInfo*& info) {
    for (const auto& candidate : _upgrades) {
        const UpgradeAsset* asset = candidate->GetUpgradeAsset();
        if (asset && asset->Id == upgradeAssetId) {
            info = candidate.get();
            return true;
        }
    }
    info = nullptr;
    return false;
}

bool UpgradeManager::HasEnough(const UpgradeInfo* info, const UpgradeData*& nextData) {
    nextData = info ? info->TryGetNextData() : nullptr;
    return nextData && InventoryManager::HasEnough(nextData->Cost);
}

bool UpgradeManager::TryBuyUpgrade(UpgradeInfo* info) {
    const UpgradeData* next = nullptr;
    if (!HasEnough(info, next)) return false;
    // The price comes from the record fetched before Buy; after it, TryGetNextData would give the
    // following level. Conditions run last and so see the new level and the reduced inventory.
    InventoryManager::Withdraw(next->Cost);
    info->Buy();
    OnUpgradesUpdated().Invoke();
    Conditions::ConditionManager::UpdateCondition();
    return true;
}

void UpgradeManager::AddPurchase(std::string_view upgrade) {
    _purchasedUpg += upgrade;
    _purchasedUpg += ';';
}

void UpgradeManager::Log(std::string_view level) {
    // After AddPurchase("S_0_100"), Log("3") sends "PurcUpg;Upg:S_0_100;;L:3;", as the record
    // brings its own semicolon. An empty record sends nothing.
    if (!_purchasedUpg.empty()) {
        // The game's analytics events are "LogScreen" messages: type, then name:value pairs.
        const std::string message = "PurcUpg;Upg:" + _purchasedUpg + ";L:" + std::string(level) + ";";
        ZUV::AnalyticsManager::Log("LogScreen", "message", message);
    }
    _purchasedUpg.clear();
}

sq::Event<>& UpgradeManager::OnUpgradesUpdated() {
    // Created on first use and kept for the whole process; ResetForTests leaves its listeners
    // connected.
    static sq::Event<> e;
    return e;
}

void UpgradeManager::ResetForTests() {
    _upgrades.clear();
    _upgradeAssetDB = nullptr;
    _upgradesState = nullptr;
    _purchasedUpg.clear();
}

}  // namespace Game
