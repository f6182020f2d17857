#pragma once
namespace Game {
// Touches the loading scene's component types.
void RegisterLoadingTypes();
}  // namespace Game
