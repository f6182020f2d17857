#pragma once
// Touches the component types of the air tank, the lose panel, the statistics and the dive
// displays, so that content can name them.
namespace Game {
void RegisterAirTypes();
}  // namespace Game
