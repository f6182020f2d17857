#include "game/core/MapAssetManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/progression/MapAssetDB.h"

namespace Game {

namespace {
sq::Ref<MapManagerPackage::MapAssetDB> g_mapAssetDB;
}

MapManagerPackage::MapAssetDB* MapAssetManager::MapAssetDB() {
    if (!g_mapAssetDB) g_mapAssetDB = LoadResource("MapAssetDB");
    return g_mapAssetDB.Get();
}

MapManagerPackage::MapAssetDB* MapAssetManager::LoadResource(const std::string& path) {
    auto* db =
        sq::Resources::Exists(path) ? sq::Resources::Load<MapManagerPackage::MapAssetDB>(path) : nullptr;
    if (!db) sq::Debug::LogError("Not found mapAssetDB by path = " + path);
    return db;
}

}  // namespace Game
