/*
 * Calls StaticType on the mining components one by one, then leaves the wandering types to their
 * own function. The results are dropped, as the calls are made for their effect. A new mining
 * component that content must name needs a line here.
 */
#include "game/mining/RegisterMiningTypes.h"

#include "game/mining/DefaultTool.h"
#include "game/mining/Guid.h"
#include "game/mining/InstrumentForMining.h"
#include "game/mining/MiningHpSetter.h"
#include "game/mining/MiningObjectChecker.h"
#include "game/mining/PartDestructableObject.h"
#include "game/mining/TestMiningObject.h"
#include "game/mining/WanderingTypes.h"
#include "game/mining/WithItemsPartDestructableObject.h"

namespace Game {

void RegisterMiningTypes() {
    Guid::StaticType();
    TestMiningObject::StaticType();
    MiningHpSetter::StaticType();
    PartDestructableObject::StaticType();
    WithItemsPartDestructableObject::StaticType();
    AbstractTool::StaticType();
    DefaultTool::StaticType();
    InstrumentForMining::StaticType();
    MiningObjectChecker::StaticType();
    RegisterWanderingTypes();
}

}  // namespace Game
