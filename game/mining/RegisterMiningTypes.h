#pragma once

namespace Game {

// Touches the mining object, piece, hit-point group and tool types, so content can name them.
void RegisterMiningTypes();

}  // namespace Game
