#pragma once

namespace Game {

// Touches every component type of the tutorial, so content can name them.
void RegisterTutorialTypes();

}  // namespace Game
