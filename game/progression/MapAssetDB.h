#pragma once
// The maps of the game, in order: each map is a gameplay scene with the conditions that win
// or lose it. The database is the resource "MapAssetDB" (MapAssetManager::MapAssetDB()).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Polymorphic.h"
#include "engine/resources/ScriptableObject.h"
#include "game/progression/ConditionData.h"

namespace MapManagerPackage {

class MapAsset : public sq::ScriptableObject {
    SQ_ASSET(MapAsset, "MapManagerPackage.MapAsset")
public:
    std::string SceneName;
    // All must be ready to win; any ready one loses.
    std::vector<std::unique_ptr<Conditions::ConditionData>> WinConditions;
    std::vector<std::unique_ptr<Conditions::ConditionData>> LoseConditions;

    void VisitFields(sq::FieldVisitor& v) override {
        v("SceneName", SceneName);
        sq::VisitPolymorphic(v, "WinConditions", WinConditions);
        sq::VisitPolymorphic(v, "LoseConditions", LoseConditions);
    }
};

class MapAssetDB : public sq::ScriptableObject {
    SQ_ASSET(MapAssetDB, "MapManagerPackage.MapAssetDB")
public:
    std::string LoadingSceneName;
    std::string DefaultSceneName;
    sq::Ref<MapAsset> StartAssetForNewCycle;
    std::vector<sq::Ref<MapAsset>> MapAssets;

    // The first map of that scene, or none.
    MapAsset* GetMapAsset(std::string_view sceneName) const;
    // Its position in MapAssets, or -1.
    int GetMapAssetIndex(std::string_view sceneName) const;
    // The map after the first one of that scene; StartAssetForNewCycle after the last; the
    // first map for a scene not in the list. None when there is nothing to go to.
    MapAsset* GetNextMapAsset(std::string_view currentSceneName) const;

    void VisitFields(sq::FieldVisitor& v) override {
        v("LoadingSceneName", LoadingSceneName);
        v("DefaultSceneName", DefaultSceneName);
        v("StartAssetForNewCycle", StartAssetForNewCycle);
        v("MapAssets", MapAssets);
    }
};

}  // namespace MapManagerPackage
