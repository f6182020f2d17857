#pragma once
// The popup window that sells the first locked lift floor of the level: its number and price,
// the price coloured by whether the inventory holds enough, and a buy button that pays and
// moves on to the next locked floor. With every floor unlocked it shows the no-floors view.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/upgrades/PurchaseWindow.h"

namespace Game {

class LiftController;
class RewardItemCell;
class ToolTip;

class BuyLiftFloorWindow : public PurchaseWindow {
    SQ_COMPONENT(BuyLiftFloorWindow, "Game.Scripts.Level.BuyLiftFloorWindow")
public:
    // Hides the small banner and binds the buy button.
    void Init() override;
    // What the window sells and whom it tells after a sale; refreshes the content.
    void SetContent(LiftController* liftController, std::function<void()> onBuy);
    void Refresh();
    // The buy button's action.
    void BuyClick();

    void VisitFields(sq::FieldVisitor& v) override;

private:
    std::string _prefixFloorLevelText = "层: ";
    sq::Ref<sq::Text> _floorLevelText;
    sq::Ref<RewardItemCell> _costCell;
    sq::Ref<sq::Button> _buyButton;
    sq::Ref<sq::GameObject> _buyView;
    sq::Ref<sq::GameObject> _noFloorsToBuyView;
    sq::Ref<sq::Text> _colorText;
    sq::Color _defaultColor = sq::Color::white();
    sq::Color _notEnoughItemsColor = sq::Color::red();
    sq::Ref<ToolTip> _notEnoughItemsToBuy;

    LiftController* _liftController = nullptr;
    std::function<void()> _onBuy;
};

}  // namespace Game
