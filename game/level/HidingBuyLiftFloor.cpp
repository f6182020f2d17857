#include "game/level/HidingBuyLiftFloor.h"

#include "engine/core/GameObject.h"

namespace Game {

void HidingBuyLiftFloor::OnBuy() {
    gameObject().SetActive(false);
    // Deactivation reports no exit from the zone, so the window is closed here.
    CloseWindow();
}

}  // namespace Game
