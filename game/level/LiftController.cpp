/*
 * Decides which floors are open and sells the locked ones, keeping the scene and the saved state
 * in step. IsFloorUnlocked works the lock out from the authored flag and the saved index list, and
 * the other queries build on it. The constructor applies the result to obstacles and purchase
 * points, and a sale does the same for the bought floor before asking for a save.
 */
#include "game/level/LiftController.h"

#include <algorithm>

#include "game/core/AutoSaveController.h"
#include "game/economy/InventoryManager.h"
#include "game/level/HidingBuyLiftFloor.h"

namespace Game {

LiftController::LiftController(LiftData& liftData, SaveManagerPackage::LevelState& levelState)
    : _liftData(&liftData), _levelState(&levelState) {
    for (int i = 0; i < FloorCount(); ++i) {
        bool unlocked = IsFloorUnlocked(i);
        // Set both ways, so it does not matter whether the template was authored with the obstacle
        // on or off.
        if (sq::GameObject* obstacle = _liftData->FloorDatas[i].Obstacle.Get())
            obstacle->SetActive(!unlocked);
        if (unlocked) ApplyUnlocked(i);
    }
    ShowFirstLockedPurchasePoint();
}

bool LiftController::CanMoveToFloor(int index) const {
    return index >= 0 && index < FloorCount() && IsFloorUnlocked(index);
}

bool LiftController::IsFloorUnlocked(int index) const {
    // The range check guards the indexing below; a saved index beyond the floor list is simply
    // never asked about.
    if (index < 0 || index >= FloorCount()) return false;
    if (_liftData->FloorDatas[index].IsOpenInStart) return true;
    const std::vector<int32_t>& open = _levelState->OpenFloorIndices;
    return std::find(open.begin(), open.end(), index) != open.end();
}

bool LiftController::IsAllFloorBought() const {
    // An empty floor list counts as all bought.
    for (int i = 0; i < FloorCount(); ++i)
        if (!IsFloorUnlocked(i)) return false;
    return true;
}

bool LiftController::TryGetLockFloorData(BuyLiftFloorData& data) const {
    for (int i = 0; i < FloorCount(); ++i) {
        // With floor 0 open from the start, 1 bought and 2 and 3 locked, the result is index 2.
        // When false is returned, data is left unchanged.
        if (IsFloorUnlocked(i)) continue;
        data.Index = i;
        data.Cost = _liftData->FloorDatas[i].Cost;
        return true;
    }
    return false;
}

bool LiftController::TryBuyFloorData(const BuyLiftFloorData& data) {
    if (data.Index < 0 || data.Index >= FloorCount()) return false;
    std::vector<int32_t>& open = _levelState->OpenFloorIndices;
    if (std::find(open.begin(), open.end(), data.Index) != open.end()) return true;
    // A floor open from the start is never sold, so it never lands in the saved list.
    if (_liftData->FloorDatas[data.Index].IsOpenInStart) return true;
    // The price charged is the one in data, not read again from the floor, so callers pass on what
    // TryGetLockFloorData filled in. It is checked before anything is withdrawn or stored.
    if (!InventoryManager::HasEnough(data.Cost)) return false;
    InventoryManager::Withdraw(data.Cost);
    // Stored before the purchase points are refreshed, because they depend on this list; the save
    // request comes last so that it follows the whole change.
    open.push_back(data.Index);
    ApplyUnlocked(data.Index);
    ShowFirstLockedPurchasePoint();
    SaveManagerPackage::AutoSaveController::RequestProgressSave();
    return true;
}

void LiftController::ApplyUnlocked(int index) {
    if (index < 0 || index >= FloorCount()) return;
    LiftFloorData& floor = _liftData->FloorDatas[index];
    if (sq::GameObject* obstacle = floor.Obstacle.Get()) obstacle->SetActive(false);
    if (HidingBuyLiftFloor* point = floor.HidingBuyLiftFloor.Get()) point->gameObject().SetActive(false);
}

void LiftController::ShowFirstLockedPurchasePoint() {
    BuyLiftFloorData first;
    // -1 matches no floor, so all points are switched off once everything is unlocked. With 2 as
    // the first locked floor, only the point of floor 2 is on.
    const int firstLocked = TryGetLockFloorData(first) ? first.Index : -1;
    for (int i = 0; i < FloorCount(); ++i)
        if (HidingBuyLiftFloor* point = _liftData->FloorDatas[i].HidingBuyLiftFloor.Get())
            point->gameObject().SetActive(i == firstLocked);
}

}  // namespace Game
