#pragma once
// The upgrades popup window made by the UI factory. No game flow opens it; it behaves as any
// popup window.
#include "game/upgrades/PopupWindow.h"

namespace Game {

class UpgradesWindow : public PopupWindow {
    SQ_COMPONENT(UpgradesWindow, "Game.Scripts.Upgrades.UpgradesWindow")
};

}  // namespace Game
