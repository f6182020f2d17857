#pragma once
#include <cstdint>

namespace Game {

// Which kind of world flight a payout shows.
enum class ShowFlightType : int32_t { Mining = 0, Exchange = 1 };

}  // namespace Game
