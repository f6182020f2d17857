#pragma once
// The panel shown when the lift brings the diver back to the island. Its button asks for an
// interstitial ad and hides the panel.
#include "game/player/DivingPanel.h"

namespace Game {

class WellDonePanel : public DivingPanel {
    SQ_COMPONENT(WellDonePanel, "Game.Scripts.Level.WellDonePanel")
public:
    // The panel's button.
    void Complete();
};

}  // namespace Game
