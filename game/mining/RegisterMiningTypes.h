#pragma once

namespace Game {

// Touches the mining object, piece, hit-point group and tool types, and the wandering-motion
// types beside them, so content can name them.
void RegisterMiningTypes();

}  // namespace Game
