#pragma once

namespace Game {

// Touches the wandering object, patrol path, rotator, fish and scale pulse types, so content
// can name them.
void RegisterWanderingTypes();

}  // namespace Game
