/*
 * Puts the first locked floor on offer and carries out the sale. SetContent stores the controller
 * and the callback, then Refresh asks the controller which floor is locked and fills the views
 * from the answer. A click asks again, lets the controller take the payment and, on success,
 * redraws for the next floor before the callback and the conditions run. The offered floor is not
 * remembered between calls, so display and sale both follow the controller's current state.
 */
#include "game/level/BuyLiftFloorWindow.h"

#include "framework/localization/LocalizationManager.h"

#include <string>

#include "game/economy/InventoryManager.h"
#include "game/level/LiftController.h"
#include "game/progression/ConditionManager.h"
#include "game/upgrades/ToolTip.h"
#include "game/upgrades/UpgradeManager.h"

#include "game/progression/RewardItemCell.h"

namespace Game {

void BuyLiftFloorWindow::VisitFields(sq::FieldVisitor& v) {
    PopupWindow::VisitFields(v);
    v("_prefixFloorLevelText", _prefixFloorLevelText);
    v("_floorLevelText", _floorLevelText);
    v("_costCell", _costCell);
    v("_buyButton", _buyButton);
    v("_buyView", _buyView);
    v("_noFloorsToBuyView", _noFloorsToBuyView);
    v("_colorText", _colorText);
    v("_defaultColor", _defaultColor);
    v("_notEnoughItemsColor", _notEnoughItemsColor);
    v("_notEnoughItemsToBuy", _notEnoughItemsToBuy);
}

void BuyLiftFloorWindow::Init() {
    InitPurchase({{_buyButton, [this] { BuyClick(); }}});
}

void BuyLiftFloorWindow::SetContent(LiftController* liftController, std::function<void()> onBuy) {
    _liftController = liftController;
    _onBuy = std::move(onBuy);
    Refresh();
}

void BuyLiftFloorWindow::Refresh() {
    BuyLiftFloorData floor;
    bool hasLocked = _liftController && _liftController->TryGetLockFloorData(floor);
    if (sq::GameObject* view = _buyView.Get()) view->SetActive(hasLocked);
    if (sq::GameObject* view = _noFloorsToBuyView.Get()) view->SetActive(!hasLocked);
    // With nothing locked, floor still holds its defaults, so cost, number and colour are left
    // untouched.
    if (!hasLocked) return;
    if (RewardItemCell* cell = _costCell.Get()) cell->Init(floor.Cost);
    // The serialized prefix is the fallback for the localized one. The number is the zero-based
    // list index, so index 2 shows as the prefix followed by 2.
    if (sq::Text* label = _floorLevelText.Get())
        label->text =
            ZUV::LocalizationManager::GetStringOrDefault("lift_floor_prefix", _prefixFloorLevelText) +
            std::to_string(floor.Index);
    if (sq::Text* price = _colorText.Get())
        price->color = InventoryManager::HasEnough(floor.Cost) ? _defaultColor : _notEnoughItemsColor;
}

void BuyLiftFloorWindow::BuyClick() {
    BuyLiftFloorData floor;
    if (!_liftController || !_liftController->TryGetLockFloorData(floor)) return;
    if (_liftController->TryBuyFloorData(floor)) {
        // The purchase name joins index and price: index 2 gives "F_2_" followed by the price
        // text.
        UpgradeManager::AddPurchase("F_" + std::to_string(floor.Index) + "_" + floor.Cost.ToString());
        Refresh();
        // Copied: the handler may close this window.
        if (std::function<void()> onBuy = _onBuy) onBuy();
        // Runs after the handler and uses no member of the window, so it does not matter whether
        // the handler closed it.
        Conditions::ConditionManager::UpdateCondition();
        return;
    }
    // The index came from the controller and is in range, so a refusal here comes from the price.
    if (!InventoryManager::HasEnough(floor.Cost))
        if (ToolTip* tip = _notEnoughItemsToBuy.Get()) tip->Show();
}

}  // namespace Game
