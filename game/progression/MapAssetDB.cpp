/*
 * Looks maps up by scene name with a linear scan of MapAssets, whose order is also the order of
 * play. Both other lookups go through GetMapAssetIndex, so when two maps share a scene the earlier
 * one decides.
 */
#include "game/progression/MapAssetDB.h"

namespace MapManagerPackage {

MapAsset* MapAssetDB::GetMapAsset(std::string_view sceneName) const {
    int index = GetMapAssetIndex(sceneName);
    return index < 0 ? nullptr : MapAssets[static_cast<size_t>(index)].Get();
}

int MapAssetDB::GetMapAssetIndex(std::string_view sceneName) const {
    for (size_t i = 0; i < MapAssets.size(); ++i)
        if (const MapAsset* map = MapAssets[i].Get(); map && map->SceneName == sceneName)
            return static_cast<int>(i);
    return -1;
}

MapAsset* MapAssetDB::GetNextMapAsset(std::string_view currentSceneName) const {
    if (MapAssets.empty()) return nullptr;
    int index = GetMapAssetIndex(currentSceneName);
    if (index < 0) return MapAssets.front().Get();
    // With three maps, index 2 gives 2 + 1 == 3 and leaves the list for StartAssetForNewCycle,
    // while index 1 gives MapAssets[2].
    if (static_cast<size_t>(index) + 1 == MapAssets.size()) return StartAssetForNewCycle.Get();
    return MapAssets[static_cast<size_t>(index) + 1].Get();
}

}  // namespace MapManagerPackage
