/*
 * Finds levels by scanning the authored list from the front, whose order also gives each level its
 * successor. The pointers handed out point into Levels, so they hold only while that vector is not
 * resized.
 */
#include "game/level/LevelDB.h"

#include <string>

#include "engine/core/Log.h"

namespace Game {

LevelData* LevelDB::FindLevelData(std::string_view id) {
    for (LevelData& level : Levels)
        if (level.Id == id) return &level;
    return nullptr;
}

bool LevelDB::TryGetLevelData(std::string_view id, LevelData*& data) {
    data = FindLevelData(id);
    if (!data) sq::Debug::LogError("LevelDB: not contains level with id " + std::string(id));
    return data != nullptr;
}

bool LevelDB::TryGetNextLevelData(std::string_view id, LevelData*& next) {
    next = nullptr;
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i].Id != id) continue;
        if (i + 1 < Levels.size()) next = &Levels[i + 1];
        // Stops at the first match even if it is the last level: with ids A, B, A, asking for what
        // follows A gives B.
        break;
    }
    return next != nullptr;
}

int LevelDB::GetCurrentLevelIndex(std::string_view id) const {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Id == id) return static_cast<int>(i);
    return 0;
}

void LevelDB::VisitFields(sq::FieldVisitor& v) {
    v("Levels", Levels);
}

}  // namespace Game
