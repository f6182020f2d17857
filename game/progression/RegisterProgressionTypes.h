#pragma once

namespace Game {

// Touches every component and condition type of progression, so content can name them.
void RegisterProgressionTypes();

}  // namespace Game
