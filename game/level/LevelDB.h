#pragma once
// All levels of the game in playing order: the data asset "LevelDB", read through
// AssetsManager::LevelDB(). Every lookup takes the first level with the id, so a duplicated
// id is shadowed by its first use.
//   LevelData* next = nullptr;
//   if (levelDB->TryGetNextLevelData(currentId, next)) Offer(*next);
#include <string_view>
#include <vector>

#include "engine/resources/ScriptableObject.h"
#include "game/level/LevelData.h"

namespace Game {

class LevelDB : public sq::ScriptableObject {
    SQ_ASSET(LevelDB, "Game.Scripts.Level.LevelDB")
public:
    std::vector<LevelData> Levels;

    // The first level with `id`; on a miss logs "LevelDB: not contains level with id <id>".
    bool TryGetLevelData(std::string_view id, LevelData*& data);
    // The level right after the first one with `id`; false, silently, for an unknown id or
    // the last level.
    bool TryGetNextLevelData(std::string_view id, LevelData*& next);
    // Zero-based position of the first level with `id`; 0 when none has it.
    int GetCurrentLevelIndex(std::string_view id) const;
    // The first level with `id`, or none; never logs (for checks that handle the miss).
    LevelData* FindLevelData(std::string_view id);

    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace Game
