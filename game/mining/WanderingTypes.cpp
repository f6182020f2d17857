/*
 * Asks each class for its StaticType and drops the result, so the calls matter only for what they
 * set up.
 */
#include "game/mining/WanderingTypes.h"

#include "game/mining/Fish.h"
#include "game/mining/MiningObjectMovement.h"
#include "game/mining/PatrolPath.h"
#include "game/mining/ScaleUpObject.h"
#include "game/mining/TransformRotator.h"

namespace Game {

void RegisterWanderingTypes() {
    MiningObjectMovement::StaticType();
    PatrolPath::StaticType();
    TransformRotator::StaticType();
    Fish::StaticType();
    ScaleUpObject::StaticType();
}

}  // namespace Game
