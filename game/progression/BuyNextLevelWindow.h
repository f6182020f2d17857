#pragma once
// The popup window that sells the next level and then offers the move to it.
//
// Stand-in: until the next-level purchase is integrated the window behaves as a plain popup
// window (close button, priority) and only remembers the point SetContent hands it.
#include "engine/core/Ref.h"
#include "game/progression/BuyNextLevel.h"
#include "game/upgrades/PopupWindow.h"

namespace Game {

class BuyNextLevelWindow : public PopupWindow {
    SQ_COMPONENT(BuyNextLevelWindow, "Game.Scripts.Progression.BuyNextLevelWindow")
public:
    void SetContent(BuyNextLevel* buyNextLevel) { _buyNextLevel = buyNextLevel; }
    BuyNextLevel* GetBuyNextLevel() const { return _buyNextLevel.Get(); }

private:
    sq::Ref<BuyNextLevel> _buyNextLevel;
};

}  // namespace Game
