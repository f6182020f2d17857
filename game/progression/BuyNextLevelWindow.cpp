/*
 * Sells the next level offered by a BuyNextLevel point, then lets the player travel there.
 * SetContent stores the point and fills in the price, and UpdateViews picks the view from the next
 * level, the window's own condition and the purchase flag. Buying withdraws the cost, sets the
 * flag in the saved record and refreshes the view. The click handlers fetch the level and its
 * record from the point again instead of relying on the view shown.
 */
#include "game/progression/BuyNextLevelWindow.h"

#include "engine/resources/Polymorphic.h"
#include "game/core/AutoSaveController.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/NumberFormatUtils.h"
#include "game/level/LevelData.h"
#include "game/progression/RewardItemCell.h"
#include "game/upgrades/ToolTip.h"

namespace Game {

void BuyNextLevelWindow::VisitFields(sq::FieldVisitor& v) {
    PopupWindow::VisitFields(v);
    v("_buyButton", _buyButton);
    v("_moveToNextLevelButton", _moveToNextLevelButton);
    v("_okButton", _okButton);
    v("_costCell", _costCell);
    v("_notEnoughItemsToBuy", _notEnoughItemsToBuy);
    v("_buyNextLevelView", _buyNextLevelView);
    v("_moveToNextLevelView", _moveToNextLevelView);
    v("_noLevelsToBuyView", _noLevelsToBuyView);
    // ConditionData is abstract, so the slot needs the polymorphic visit, where "$type" selects
    // the concrete kind.
    sq::VisitPolymorphic(v, "_unlockNextBuyConditionData", _unlockNextBuyConditionData);
    v("_text", _text);
    v("_lockText", _lockText);
    v("_noLevelsToBuyText", _noLevelsToBuyText);
    v("_priceText", _priceText);
    v("_defaultPriceColor", _defaultPriceColor);
    v("_notEnoughPriceColor", _notEnoughPriceColor);
}

void BuyNextLevelWindow::Init() {
    InitPurchase({{_buyButton, [this] { OnBuyButtonClicked(); }},
                  {_moveToNextLevelButton, [this] { OnMoveToNextLevelButtonClicked(); }},
                  {_okButton, [this] { Close(); }}});
}

void BuyNextLevelWindow::SetContent(BuyNextLevel* buyNextLevel) {
    _buyNextLevel = buyNextLevel;
    LevelData* next = buyNextLevel ? buyNextLevel->NextLevelData() : nullptr;
    if (next) {
        // The cost cell takes precedence; the plain text receives the count only when no cell is
        // set.
        if (RewardItemCell* cell = _costCell.Get())
            cell->Init(next->Cost);
        else if (sq::Text* price = _priceText.Get())
            price->text = Utils::NumberFormat::NumberFormatUtils::GetStringFromDouble(next->Cost.Count);
    }
    UpdateViews();
}

void BuyNextLevelWindow::UpdateViews() {
    BuyNextLevel* point = _buyNextLevel.Get();
    LevelData* next = point ? point->NextLevelData() : nullptr;
    // The gate is tested before the purchase flag, so even a bought level shows as locked while
    // the window's condition is not ready. The label tells the two locked reasons apart.
    if (!next || !Conditions::ConditionExtensions::IsSafeReady(_unlockNextBuyConditionData)) {
        ShowOnly(View::Locked);
        if (sq::Text* label = _text.Get()) label->text = next ? _lockText : _noLevelsToBuyText;
        return;
    }
    // A missing saved record counts as not bought and falls through to the sale view.
    if (point->NextLevelState() && point->NextLevelState()->IsPurchased) return ShowOnly(View::Bought);
    ShowOnly(View::ForSale);
    // With a cost of 50 and 30 held, the price takes the not-enough colour; from 50 upwards it
    // takes the default one.
    if (sq::Text* price = _priceText.Get())
        price->color = InventoryManager::HasEnough(next->Cost) ? _defaultPriceColor : _notEnoughPriceColor;
}

// An unset view object is skipped, but _view still records the choice.
void BuyNextLevelWindow::ShowOnly(View view) {
    _view = view;
    if (sq::GameObject* o = _noLevelsToBuyView.Get()) o->SetActive(view == View::Locked);
    if (sq::GameObject* o = _buyNextLevelView.Get()) o->SetActive(view == View::ForSale);
    if (sq::GameObject* o = _moveToNextLevelView.Get()) o->SetActive(view == View::Bought);
}

void BuyNextLevelWindow::OnBuyButtonClicked() {
    BuyNextLevel* point = _buyNextLevel.Get();
    LevelData* next = point ? point->NextLevelData() : nullptr;
    SaveManagerPackage::LevelState* state = point ? point->NextLevelState() : nullptr;
    // A second click after the purchase stops here, so the cost is withdrawn only once.
    if (!next || !state || state->IsPurchased) return;
    // The window's own gate also guards the button, not only the view.
    if (!Conditions::ConditionExtensions::IsSafeReady(_unlockNextBuyConditionData)) return;
    if (!InventoryManager::HasEnough(next->Cost)) {
        if (ToolTip* tip = _notEnoughItemsToBuy.Get()) tip->Show();
        return;
    }
    InventoryManager::Withdraw(next->Cost);
    state->IsPurchased = true;
    // Requested after both the withdrawal and the flag, so the payment and the purchase are both
    // in the state by then.
    SaveManagerPackage::AutoSaveController::RequestProgressSave();
    UpdateViews();
}

void BuyNextLevelWindow::OnMoveToNextLevelButtonClicked() {
    BuyNextLevel* point = _buyNextLevel.Get();
    // The ride needs a recorded purchase; repeated clicks are stopped by the point itself.
    if (!point || !point->NextLevelData() || !point->NextLevelState() ||
        !point->NextLevelState()->IsPurchased)
        return;
    point->ShowMoveToNextLevel();
}

}  // namespace Game
