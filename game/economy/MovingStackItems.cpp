/*
 * Turns the held count of one item kind into a number of visible models. An inventory event for
 * that kind leads to a fresh read of the count, TargetModelCount scales it to the list of views,
 * and UpdateStack shows or hides views one by one until the target is met. The visible views are
 * tracked by a single counter, which works because they are filled from index 0 upwards.
 */
#include "game/economy/MovingStackItems.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/economy/InventoryManager.h"

namespace Game {

void MovingStackItems::VisitFields(sq::FieldVisitor& v) {
    v("_maxValueForStack", _maxValueForStack);
    v("_itemAsset", _itemAsset);
    v("_itemViews", _itemViews);
    v("_scaleItemViewTime", _scaleItemViewTime);
}

void MovingStackItems::Awake() {
    for (const sq::Ref<sq::GameObject>& view : _itemViews)
        if (sq::GameObject* go = view.Get()) go->SetActive(false);
    // Matches the views just hidden; UpdateStack trusts this counter rather than looking at the
    // views.
    _currentNumberVisibleResources = 0;
    ItemAsset* asset = _itemAsset.Get();
    if (!asset) return;
    _inventoryChanged = InventoryManager::OnInventoryChanged().Connect(
        [this](const std::string& itemId, double) { OnInventoryChanged(itemId); });
    OnInventoryChanged(asset->Id);
}

void MovingStackItems::OnDestroy() {
    _inventoryChanged.Disconnect();
}

void MovingStackItems::OnInventoryChanged(const std::string& itemId) {
    ItemAsset* asset = _itemAsset.Get();
    if (!asset || itemId != asset->Id) return;
    double held = std::trunc(InventoryManager::GetItemCount(asset->Id));
    // Converting a double outside the int range is undefined, so the count is clamped first.
    UpdateStack(
        static_cast<int>(std::clamp(held, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

int MovingStackItems::TargetModelCount(int value, int maxValue, int modelCount) {
    if (modelCount <= 0 || value <= 0) return 0;
    // Also keeps a maximum of 0 away from the division below.
    if (maxValue <= 0 || value >= maxValue) return modelCount;
    // Whole-number ceiling: a float ratio would round 15/50 × 10 up to 4.
    const int64_t scaled = static_cast<int64_t>(value) * modelCount;
    // 15 of 50 with 10 models: (150 + 49) / 50 = 3. A count of 1 gives 59 / 50 = 1, so one model
    // shows.
    return static_cast<int>((scaled + maxValue - 1) / maxValue);
}

void MovingStackItems::UpdateStack(int value) {
    const int target = TargetModelCount(value, _maxValueForStack, static_cast<int>(_itemViews.size()));
    // The counter is also the index of the next hidden view: going from 3 to 5 shows views 3 and
    // 4, and going back hides 4, then 3.
    while (_currentNumberVisibleResources < target)
        ShowView(_currentNumberVisibleResources++);
    while (_currentNumberVisibleResources > target)
        HideView(--_currentNumberVisibleResources);
}

void MovingStackItems::ShowView(int index) {
    sq::GameObject* view = _itemViews[static_cast<size_t>(index)].Get();
    if (!view || view->activeSelf()) return;
    sq::Transform* t = &view->transform();
    sq::Tween::Kill(t);
    view->SetActive(true);
    t->SetLocalScale(sq::Vector3::zero());
    sq::Tween::Scale(t, sq::Vector3::one(), _scaleItemViewTime);
}

void MovingStackItems::HideView(int index) {
    sq::GameObject* view = _itemViews[static_cast<size_t>(index)].Get();
    if (!view) return;
    // Stops a pop-in that is still running, so it does not go on scaling a hidden model.
    sq::Tween::Kill(&view->transform());
    view->SetActive(false);
}

}  // namespace Game
