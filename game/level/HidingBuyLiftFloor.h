#pragma once
// A floor purchase point that goes away once its floor is bought (the lift controller also
// switches it off for floors already unlocked when the level loads).
#include "game/level/BuyLiftFloor.h"

namespace Game {

class HidingBuyLiftFloor : public BuyLiftFloor {
    SQ_COMPONENT(HidingBuyLiftFloor, "Game.Scripts.Level.HidingBuyLiftFloor")
public:
    // Deactivates the point's scene object and closes its window.
    void OnBuy() override;
};

}  // namespace Game
