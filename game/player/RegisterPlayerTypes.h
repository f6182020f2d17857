#pragma once

namespace Game {

// Touches every component type of the diver, its contact zone and the camera, so content
// can name them.
void RegisterPlayerTypes();

}  // namespace Game
