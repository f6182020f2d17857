/*
 * Exposes one floor stop's authored values to a field visitor under the members' own names.
 */
#include "game/level/LiftData.h"

#include "game/level/HidingBuyLiftFloor.h"

namespace Game {

void LiftFloorData::Visit(sq::FieldVisitor& v) {
    v("Dummy", Dummy);
    v("IsOpenInStart", IsOpenInStart);
    v("Cost", Cost);
    v("Obstacle", Obstacle);
    v("HidingBuyLiftFloor", HidingBuyLiftFloor);
}

}  // namespace Game
