#pragma once

namespace Game {

// Touches the flying item, flight controller, carried stack and wiggle types, so content can
// name them.
void RegisterFlightItemsTypes();

}  // namespace Game
