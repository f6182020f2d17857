#pragma once

namespace Game {

// Touches every component type of the windows and widgets, so content can name them.
void RegisterUpgradesTypes();

}  // namespace Game
