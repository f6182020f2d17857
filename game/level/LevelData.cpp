/*
 * Exposes one level's authored values to a field visitor; the unlock condition goes through the
 * polymorphic helper because it is held by base pointer.
 */
#include "game/level/LevelData.h"

#include "engine/resources/Polymorphic.h"

namespace Game {

void LevelData::Visit(sq::FieldVisitor& v) {
    v("Id", Id);
    v("Cost", Cost);
    v("PrefabLevel", PrefabLevel);
    v("IslandPrefab", IslandPrefab);
    sq::VisitPolymorphic(v, "UnlockConditionData", UnlockConditionData);
}

}  // namespace Game
