/*
 * Keeps a panel's text and icon in step with the held count of one item kind. Inventory events are
 * filtered by item id, then Refresh reads the count anew instead of taking it from the event.
 * _isReady gates all drawing: Awake sets it from the condition, and if the condition is not met
 * yet, OnConditionUpdated sets it later and nothing here clears it again.
 */
#include "game/economy/InventoryPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Polymorphic.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/NumberFormatUtils.h"
#include "game/progression/ConditionManager.h"

namespace Game {

void InventoryPanelUI::VisitFields(sq::FieldVisitor& v) {
    PanelUI::VisitFields(v);
    v("_itemAsset", _itemAsset);
    v("_icon", _icon);
    sq::VisitPolymorphic(v, "_conditionData", _conditionData);
}

void InventoryPanelUI::Awake() {
    _inventoryChanged = InventoryManager::OnInventoryChanged().Connect(
        [this](const std::string& itemId, double) { OnInventoryChanged(itemId); });
    _isReady = Conditions::ConditionExtensions::IsSafeReady(_conditionData);
    if (!_isReady) {
        gameObject().SetActive(false);
        // The hidden panel relies on this event to be switched on again.
        _conditionHandler =
            Conditions::ConditionManager::OnConditionUpdated().Connect([this] { OnConditionUpdated(); });
        _conditionRefresh = Conditions::ConditionManager::OnConditionUpdated().Connect([this] { Refresh(); });
    }
    Refresh();
}

void InventoryPanelUI::OnDestroy() {
    _inventoryChanged.Disconnect();
    _conditionHandler.Disconnect();
    _conditionRefresh.Disconnect();
}

void InventoryPanelUI::Refresh() {
    // Inventory events may arrive while the condition is pending; they draw nothing, and
    // OnConditionUpdated catches up with the current count.
    if (!_isReady) return;
    const Game::ItemAsset* asset = _itemAsset.Get();
    if (!asset) return;
    const double held = InventoryManager::GetItemCount(asset->Id);
    SetText(Utils::NumberFormat::NumberFormatUtils::ToDefaultString(held));
    if (sq::Image* icon = _icon.Get()) icon->sprite = asset->Sprite.name;
}

void InventoryPanelUI::OnInventoryChanged(const std::string& itemId) {
    const Game::ItemAsset* asset = _itemAsset.Get();
    if (asset && asset->Id == itemId) Refresh();
}

void InventoryPanelUI::OnConditionUpdated() {
    if (_isReady || !Conditions::ConditionExtensions::IsSafeReady(_conditionData)) return;
    // Must precede Refresh, which returns at once while this is false.
    _isReady = true;
    _conditionHandler.Disconnect();
    gameObject().SetActive(true);
    Refresh();
}

}  // namespace Game
