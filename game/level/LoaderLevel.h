#pragma once
// Chooses the current level from the saved level records and builds it: the playing area
// (whose root carries the LevelContainer) and the island. Owned by the gameplay controller,
// which calls, once per scene load: the constructor, TryGetLevelContainer, CreateIsland.
// Every failure is logged with the cause; the caller then stops building the level.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/GameState.h"

namespace Game {

class LevelDB;
class LevelContainer;

class LoaderLevel {
public:
    // `levelStates` is the saved record (it outlives the loader); `levelDB` may be none,
    // which counts as an empty database.
    LoaderLevel(LevelDB* levelDB, SaveManagerPackage::LevelStates& levelStates);

    LevelDB* GetLevelDB() const { return _levelDB.Get(); }
    SaveManagerPackage::LevelStates& GetLevelStates() const { return *_levelStates; }
    // The record of the current level, chosen at construction; none when the database is empty.
    SaveManagerPackage::LevelState* CurrentLevelState() const { return _currentLevelState; }
    // The current record's id, or "" when there is none.
    const std::string& CurrentLevelId() const;

    // Chooses the current level: the first one on a first launch (marked purchased), else the
    // saved one (created when missing). A saved id the database does not know falls back to
    // the first level, with an error line, so a stale save never leaves an empty scene.
    SaveManagerPackage::LevelState* GetLevelState();
    // Instantiates the current level's playing area at the origin and returns its container.
    bool TryGetLevelContainer(LevelContainer*& container);
    // Instantiates the current level's island at the origin.
    void CreateIsland();

private:
    sq::Ref<LevelDB> _levelDB;
    SaveManagerPackage::LevelStates* _levelStates;
    SaveManagerPackage::LevelState* _currentLevelState = nullptr;
};

}  // namespace Game
