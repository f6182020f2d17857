/*
 * Caches loaded assets in checked handles and loads again when a handle is empty or its asset has
 * gone. The item list keeps two parallel vectors: raw pointers to hand out, and handles that tell
 * whether those pointers still hold. Item lookup by id goes through that check before it touches a
 * pointer.
 */
#include "game/core/AssetsManager.h"

#include "engine/core/Log.h"
#include "game/core/GeneralSettings.h"
#include "game/economy/ItemAsset.h"
#include "game/level/LevelDB.h"
#include "game/upgrades/UpgradeAsset.h"

namespace Game {

// The caches hold checked handles: assets live for the run, but a cleared resource cache
// (tests) must not leave a dangling pointer here.
namespace {
std::vector<ItemAsset*> g_itemAssets;
std::vector<sq::Ref<ItemAsset>> g_itemAssetRefs;
sq::Ref<Game::GeneralSettings> g_generalSettings;
sq::Ref<Game::UpgradeAssetDB> g_upgradeAssetDB;
sq::Ref<Game::LevelDB> g_levelDB;

template <class T>
T* LoadOnce(sq::Ref<T>& cache, const char* name) {
    if (!cache) cache = sq::Resources::Load<T>(name);
    return cache.Get();
}

// An empty list counts as not alive, so a load that found no items is repeated at the next call.
bool ItemAssetsAlive() {
    for (auto& r : g_itemAssetRefs)
        if (!r) return false;
    return !g_itemAssetRefs.empty();
}
}  // namespace

const std::vector<ItemAsset*>& AssetsManager::ItemAssets() {
    if (!ItemAssetsAlive()) {
        g_itemAssets = sq::Resources::LoadAll<ItemAsset>("ItemAssets");
        // Refilled together with the pointers, since the handles vouch for them.
        g_itemAssetRefs.assign(g_itemAssets.begin(), g_itemAssets.end());
    }
    return g_itemAssets;
}

Game::GeneralSettings* AssetsManager::GeneralSettings() {
    return LoadOnce(g_generalSettings, "GeneralSettings");
}
Game::UpgradeAssetDB* AssetsManager::UpgradeAssetDB() {
    return LoadOnce(g_upgradeAssetDB, "UpgradeAssetDB");
}
Game::LevelDB* AssetsManager::LevelDB() {
    return LoadOnce(g_levelDB, "LevelDB");
}

bool AssetsManager::TryGetItemAsset(const std::string& id, ItemAsset*& asset) {
    for (ItemAsset* a : ItemAssets())
        if (a->Id == id) {
            asset = a;
            return true;
        }
    // A miss also clears the caller's pointer.
    asset = nullptr;
    sq::Debug::LogError("itemAsset is null for itemId = " + id);
    return false;
}

}  // namespace Game
