#pragma once

namespace Game {

// Touches every component and asset type of the game, so content can name them.
void RegisterGameTypes();

}  // namespace Game
