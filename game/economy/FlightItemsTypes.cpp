/*
 * Calls StaticType on five component types so that content can refer to them by name; a new flight
 * component that content names needs a line here too.
 */
#include "game/economy/FlightItemsTypes.h"

#include "game/economy/FlightItem.h"
#include "game/economy/FlightItemsController.h"
#include "game/economy/MovingStackItems.h"
#include "game/economy/StackItemsMovement.h"
#include "game/economy/WiggleController.h"

namespace Game {

void RegisterFlightItemsTypes() {
    FlightItem::StaticType();
    FlightItemsController::StaticType();
    MovingStackItems::StaticType();
    StackItemsMovement::StaticType();
    WiggleController::StaticType();
}

}  // namespace Game
