#pragma once
// The popup window of the next-island purchase point. Exactly one of three views shows:
// locked (no next level, or the window's own gate is not ready), for sale (the price, red when
// the items are short, and a buy button), or bought (the button that starts the ride).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/ConditionData.h"
#include "game/upgrades/PurchaseWindow.h"

namespace Game {

class ToolTip;
class RewardItemCell;

class BuyNextLevelWindow : public PurchaseWindow {
    SQ_COMPONENT(BuyNextLevelWindow, "Game.Scripts.Progression.BuyNextLevelWindow")
public:
    enum class View { Locked, ForSale, Bought };

    // Hides the small banner and binds the three buttons.
    void Init() override;
    // The point whose next level the window offers; shows its price and the matching view.
    void SetContent(BuyNextLevel* buyNextLevel);
    void UpdateViews();
    View CurrentView() const { return _view; }
    BuyNextLevel* GetBuyNextLevel() const { return _buyNextLevel.Get(); }

    // The buttons' actions.
    void OnBuyButtonClicked();
    void OnMoveToNextLevelButtonClicked();

    void VisitFields(sq::FieldVisitor& v) override;

private:
    void ShowOnly(View view);

    sq::Ref<sq::Button> _buyButton, _moveToNextLevelButton, _okButton;
    sq::Ref<RewardItemCell> _costCell;
    sq::Ref<ToolTip> _notEnoughItemsToBuy;
    sq::Ref<sq::GameObject> _buyNextLevelView, _moveToNextLevelView, _noLevelsToBuyView;
    std::unique_ptr<Conditions::ConditionData> _unlockNextBuyConditionData;
    sq::Ref<sq::Text> _text;
    std::string _lockText, _noLevelsToBuyText;
    sq::Ref<sq::Text> _priceText;
    sq::Color _defaultPriceColor = sq::Color::white();
    sq::Color _notEnoughPriceColor = sq::Color::red();

    sq::Ref<BuyNextLevel> _buyNextLevel;
    View _view = View::Locked;
};

}  // namespace Game
