#include "game/core/AssetsManager.h"

#include "engine/core/Log.h"
#include "game/core/GeneralSettings.h"
#include "game/economy/ItemAsset.h"
#include "game/level/LevelDB.h"
#include "game/upgrades/UpgradeAsset.h"

namespace Game {

namespace {
std::vector<ItemAsset*> g_itemAssets;
Game::GeneralSettings* g_generalSettings = nullptr;
Game::UpgradeAssetDB* g_upgradeAssetDB = nullptr;
Game::LevelDB* g_levelDB = nullptr;

template <class T>
T* LoadOnce(T*& cache, const char* name) {
    if (!cache) cache = sq::Resources::Load<T>(name);
    return cache;
}
}  // namespace

const std::vector<ItemAsset*>& AssetsManager::ItemAssets() {
    if (g_itemAssets.empty()) g_itemAssets = sq::Resources::LoadAll<ItemAsset>("ItemAssets");
    return g_itemAssets;
}

Game::GeneralSettings* AssetsManager::GeneralSettings() { return LoadOnce(g_generalSettings, "GeneralSettings"); }
Game::UpgradeAssetDB* AssetsManager::UpgradeAssetDB() { return LoadOnce(g_upgradeAssetDB, "UpgradeAssetDB"); }
Game::LevelDB* AssetsManager::LevelDB() { return LoadOnce(g_levelDB, "LevelDB"); }

bool AssetsManager::TryGetItemAsset(const std::string& id, ItemAsset*& asset) {
    for (ItemAsset* a : ItemAssets())
        if (a->Id == id) {
            asset = a;
            return true;
        }
    asset = nullptr;
    sq::Debug::LogError("itemAsset is null for itemId = " + id);
    return false;
}

}  // namespace Game
