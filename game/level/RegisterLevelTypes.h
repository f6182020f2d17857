#pragma once

namespace Game {

// Touches every component and asset type of the level module, so content can name them.
void RegisterLevelTypes();

}  // namespace Game
