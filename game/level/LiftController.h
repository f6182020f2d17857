#pragma once
// Which lift floors of the current level may be used, and buying the locked ones. Built by the
// gameplay controller from the level's LiftData and its saved LevelState (both outlive it);
// construction applies the saved purchases to the scene: obstacles of unlocked floors off,
// their purchase points gone.
//   BuyLiftFloorData floor;
//   if (controller.TryGetLockFloorData(floor) && controller.TryBuyFloorData(floor)) ...
#include "game/core/GameState.h"
#include "game/level/LiftData.h"

namespace Game {

class LiftController {
public:
    LiftController(LiftData& liftData, SaveManagerPackage::LevelState& levelState);

    LiftData& GetLiftData() const { return *_liftData; }
    SaveManagerPackage::LevelState& GetLevelState() const { return *_levelState; }
    int FloorCount() const { return static_cast<int>(_liftData->FloorDatas.size()); }

    // False outside the floor list, else whether the floor is unlocked.
    bool CanMoveToFloor(int index) const;
    // Open from the start or bought on this level (false outside the floor list).
    bool IsFloorUnlocked(int index) const;
    bool IsAllFloorBought() const;
    // The first locked floor in list order with its price; false when all are unlocked.
    bool TryGetLockFloorData(BuyLiftFloorData& data) const;
    // Buys the floor: true without charging when it is already stored; false, changing
    // nothing, when the inventory lacks the price; else pays, stores the index and clears the
    // floor's obstacle and purchase point; the next locked floor's point appears.
    bool TryBuyFloorData(const BuyLiftFloorData& data);

private:
    void ApplyUnlocked(int index);
    // Only the first locked floor's point is shown: every window sells that floor, so a point
    // of a later floor would be labelled with a floor it does not sell.
    void ShowFirstLockedPurchasePoint();

    LiftData* _liftData;
    SaveManagerPackage::LevelState* _levelState;
};

}  // namespace Game
