#pragma once

namespace Game {

// Touches the item, inventory display, exchange and spending types, so content can name them.
void RegisterEconomyTypes();

}  // namespace Game
