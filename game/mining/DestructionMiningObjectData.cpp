/*
 * Hands each destruction setting to a field visitor under a fixed string key; the keys are
 * separate from the member names, so renaming a member must leave its key alone.
 */
#include "game/mining/DestructionMiningObjectData.h"

#include "game/mining/PartDestructableObject.h"

namespace Game {

void DestructionMiningObjectData::Visit(sq::FieldVisitor& v) {
    v("ForceExplosion", ForceExplosion);
    v("RadiusExplosion", RadiusExplosion);
    v("LifeTimeParticleAfterLaunch", LifeTimeParticleAfterLaunch);
    v("DummyExplosion", DummyExplosion);
    v("TimeMoveToCollector", TimeMoveToCollector);
    v("HeightMoveToCollector", HeightMoveToCollector);
    v("ItemInPart", ItemInPart);
    v("Parts", Parts);
}

}  // namespace Game
