/*
 * Calls StaticType on the level module's asset and component types, one after another.
 */
#include "game/level/RegisterLevelTypes.h"

#include "game/level/BuyLiftFloor.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/level/LevelContainer.h"
#include "game/level/LevelDB.h"
#include "game/level/Lift.h"
#include "game/level/LiftWindow.h"
#include "game/level/WellDonePanel.h"

namespace Game {

// Nothing here discovers types by itself: a new type of this module needs its own line.
void RegisterLevelTypes() {
    LevelDB::StaticType();
    LevelContainer::StaticType();
    Lift::StaticType();
    LiftWindow::StaticType();
    BuyLiftFloor::StaticType();
    HidingBuyLiftFloor::StaticType();
    BuyLiftFloorWindow::StaticType();
    WellDonePanel::StaticType();
}

}  // namespace Game
