/*
 * Maps the level root's fields to the names under which a field visitor sees them.
 */
#include "game/level/LevelContainer.h"

#include "game/player/DivingDepthGauge.h"

namespace Game {

void LevelContainer::VisitFields(sq::FieldVisitor& v) {
    v("_divingDepthGauge", _divingDepthGauge);
    v("_liftData", _liftData);
    v("_tutorialData", _tutorialData);
    v("_spawnPoint", _spawnPoint);
}

}  // namespace Game
