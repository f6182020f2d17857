/*
 * Resolves the save's current level id against the level list once, in the constructor, and keeps
 * a pointer to the resulting record. The two build steps start from that record, look its id up in
 * the database and instantiate a prefab of the level data at the origin. Neither step chooses a
 * level itself, so without a record both log and give up.
 */
#include "game/level/LoaderLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelContainer.h"
#include "game/level/LevelDB.h"

namespace Game {

namespace {
// CurrentLevelId returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoId;
}

LoaderLevel::LoaderLevel(LevelDB* levelDB, SaveManagerPackage::LevelStates& levelStates)
    : _levelDB(levelDB), _levelStates(&levelStates) {
    _currentLevelState = GetLevelState();
}

const std::string& LoaderLevel::CurrentLevelId() const {
    return _currentLevelState && _currentLevelState->Id ? *_currentLevelState->Id : kNoId;
}

// May write to the save: both fallback branches store the first level's id and mark its record
// purchased, while a known saved id leaves the purchase flag alone. Only the constructor keeps the
// result, so a later call does not change CurrentLevelState.
SaveManagerPackage::LevelState* LoaderLevel::GetLevelState() {
    LevelDB* db = _levelDB.Get();
    if (!db || db->Levels.empty()) {
        sq::Debug::LogError("LoaderLevel: LevelDB is Empty");
        return nullptr;
    }
    std::optional<std::string>& currentId = _levelStates->CurrentLevelStateId;
    const std::string& firstId = db->Levels.front().Id;
    bool isNew = false;
    if (!currentId || currentId->empty()) {
        currentId = firstId;
        SaveManagerPackage::LevelState& first = _levelStates->GetLevelStateOrCreateNew(firstId, isNew);
        first.IsPurchased = true;
        return &first;
    }
    if (!db->FindLevelData(*currentId)) {
        // A save from another build of the level list: without this the level never loads.
        sq::Debug::LogError("LoaderLevel: saved current level id " + *currentId +
                            " is not in LevelDB; falling back to the first level " + firstId);
        currentId = firstId;
        SaveManagerPackage::LevelState& first = _levelStates->GetLevelStateOrCreateNew(firstId, isNew);
        first.IsPurchased = true;
        return &first;
    }
    return &_levelStates->GetLevelStateOrCreateNew(*currentId, isNew);
}

bool LoaderLevel::TryGetLevelContainer(LevelContainer*& container) {
    container = nullptr;
    if (!_currentLevelState) {
        sq::Debug::LogError("LoaderLevel: CurrentLevelState is null");
        return false;
    }
    // The output stays null on each failing path, since it is cleared on entry and filled only by
    // the component lookup.
    LevelData* data = nullptr;
    if (!_levelDB || !_levelDB->TryGetLevelData(CurrentLevelId(), data)) return false;
    sq::GameObject* level =
        sq::Resources::Instantiate(data->PrefabLevel.Get(), sq::Vector3::zero(), sq::Quaternion::identity());
    if (!level) {
        sq::Debug::LogError("LoaderLevel: PrefabLevel is null for levelDataId = " + data->Id);
        return false;
    }
    container = level->GetComponent<LevelContainer>();
    if (!container) {
        sq::Debug::LogError("LoaderLevel: prefab " + level->name() +
                            " not contains component LevelContainer");
        return false;
    }
    return true;
}

void LoaderLevel::CreateIsland() {
    if (!_currentLevelState) {
        sq::Debug::LogError("LoaderLevel: CurrentLevelState is null");
        return;
    }
    LevelData* data = nullptr;
    if (!_levelDB || !_levelDB->TryGetLevelData(CurrentLevelId(), data)) return;
    // Tested before instantiating, so the log can name the level whose island is not set.
    if (!data->IslandPrefab) {
        sq::Debug::LogError("IslandPrefab is null for levelDataId = " + data->Id);
        return;
    }
    sq::Resources::Instantiate(data->IslandPrefab.Get(), sq::Vector3::zero(), sq::Quaternion::identity());
}

}  // namespace Game
