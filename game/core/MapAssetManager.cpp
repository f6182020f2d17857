/*
 * Keeps the map database in one file-wide reference, so repeated reads skip the resource lookup.
 */
#include "game/core/MapAssetManager.h"

#include "game/progression/MapAssetDB.h"

namespace Game {

namespace {
sq::Ref<MapManagerPackage::MapAssetDB> g_mapAssetDB;
}

MapManagerPackage::MapAssetDB* MapAssetManager::MapAssetDB() {
    // A failed load leaves the reference empty, so the next call tries and logs again.
    if (!g_mapAssetDB) g_mapAssetDB = LoadResource<MapManagerPackage::MapAssetDB>("MapAssetDB");
    return g_mapAssetDB.Get();
}

}  // namespace Game
