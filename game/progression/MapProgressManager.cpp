/*
 * Holds the progress of one loaded map in file-level state and announces type changes through an
 * event. Preload picks the asset and clears the flags before a scene load, PostLoad runs through
 * StartMenu to Play, and TryFinishMap later ends the map from the asset's conditions. Nothing here
 * polls: conditions are read only when TryFinishMap, CanWin or CanLose is called.
 */
#include "game/progression/MapProgressManager.h"

#include "game/core/MapAssetManager.h"
#include "game/progression/ConditionData.h"
#include "game/progression/MapAssetDB.h"

namespace MapManagerPackage {

namespace {
MapProgressType g_type = MapProgressType::None;
sq::Ref<MapAsset> g_asset;
MapProgressState g_state;
}  // namespace

sq::Event<MapProgressType>& MapProgressManager::OnMapProgressTypeChanged() {
    static sq::Event<MapProgressType> e;
    return e;
}

sq::Event<>& MapProgressManager::OnMapStarted() {
    static sq::Event<> e;
    return e;
}

MapProgressType MapProgressManager::CurrentMapProgressType() {
    return g_type;
}

MapAsset* MapProgressManager::CurrentMapAsset() {
    return g_asset.Get();
}

const MapProgressState& MapProgressManager::CurrentMapProgressState() {
    return g_state;
}

void MapProgressManager::Preload(std::string_view sceneName) {
    MapAssetDB* db = Game::MapAssetManager::MapAssetDB();
    // Without a database or a listed map g_asset is empty, CanWin and CanLose both return false,
    // and TryFinishMap leaves the map running.
    g_asset = db ? db->GetMapAsset(sceneName) : nullptr;
    g_state = MapProgressState{};
    // Comes last, so listeners of the None event already read the new map's asset and cleared
    // flags.
    ChangeMapProgressType(MapProgressType::None);
}

void MapProgressManager::PostLoad() {
    ChangeMapProgressType(MapProgressType::StartMenu);
    StartMap();
}

void MapProgressManager::StartMap() {
    g_state.IsMapStarted = true;
    ChangeMapProgressType(MapProgressType::Play);
    OnMapStarted().Invoke();
}

void MapProgressManager::TryFinishMap() {
    if (g_state.IsMapFinished) return;
    if (CanLose())
        Lose();
    else if (CanWin())
        Win();
}

bool MapProgressManager::CanWin() {
    MapAsset* map = g_asset.Get();
    return map && Conditions::ConditionExtensions::IsAllCompleted(map->WinConditions);
}

bool MapProgressManager::CanLose() {
    MapAsset* map = g_asset.Get();
    if (!map) return false;
    // An empty slot never loses: a gap in the authored list is no reason to end the map.
    for (const auto& condition : map->LoseConditions)
        if (condition && condition->IsReady()) return true;
    return false;
}

void MapProgressManager::Win() {
    ChangeMapProgressType(MapProgressType::Win);
    g_state.IsMapFinished = true;
}

void MapProgressManager::Lose() {
    ChangeMapProgressType(MapProgressType::Lose);
    g_state.IsMapFinished = true;
}

void MapProgressManager::ChangeMapProgressType(MapProgressType type) {
    // An equal type raises nothing. Preload's None is what lets a reload during Play announce Play
    // again: Play, None, StartMenu, Play.
    if (type == g_type) return;
    g_type = type;
    OnMapProgressTypeChanged().Invoke(type);
}

void MapProgressManager::ResetForTests() {
    g_type = MapProgressType::None;
    g_asset = nullptr;
    g_state = MapProgressState{};
}

}  // namespace MapManagerPackage
