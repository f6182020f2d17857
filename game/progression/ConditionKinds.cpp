/*
 * Answers whether each kind of condition holds right now, storing no result, so callers must ask
 * again after a change. The floor, level and lift kinds follow a chain of pointers from the
 * gameplay controller and report false at the first missing link. The building and upgrade kinds
 * look up saved records by id, and the item kind asks the inventory.
 */
#include "game/progression/ConditionKinds.h"

#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "game/level/LevelDB.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LoaderLevel.h"
#include "game/upgrades/UpgradeAsset.h"

namespace Conditions {

namespace {

// The live controller, or none. IsAwake never builds one, unlike Instance().
Game::GameController* Controller() {
    return Game::GameController::IsAwake() ? Game::GameController::Instance() : nullptr;
}

Game::LiftController* Lifts() {
    Game::GameController* gc = Controller();
    return gc ? gc->GetLiftController() : nullptr;
}

}  // namespace

bool ChangeFloorConditionData::IsReady() {
    Game::GameController* gc = Controller();
    Game::Lift* lift = gc ? gc->GetLift() : nullptr;
    // An exact match, not a minimum: with _floor 2 the condition stops holding once the lift is at
    // floor 3.
    return lift && lift->CurrentFloorIndex() == _floor;
}

bool ChangeLevelConditionData::IsReady() {
    Game::GameController* gc = Controller();
    Game::LoaderLevel* loader = gc ? gc->GetLoaderLevel() : nullptr;
    Game::LevelDB* db = loader ? loader->GetLevelDB() : nullptr;
    // Also an exact match, so it holds for a single position and not for later levels.
    return db && db->GetCurrentLevelIndex(loader->CurrentLevelId()) == _level;
}

bool BuildBuildingConditionData::IsReady() {
    // Checked before the lookup, which would otherwise create a saved record under an empty id.
    if (_id.empty()) {
        sq::Debug::LogError("BuildBuildingConditionData: id is empty");
        return false;
    }
    bool isNew = false;
    auto& states = SaveManagerPackage::GameStateManager::GameState().ConstructionStates;
    return states.GetConstructionStateOrCreateNew(_id, isNew).IsBuilt;
}

void HasUpgradeConditionData::VisitFields(sq::FieldVisitor& v) {
    v("_upgradeAsset", _upgradeAsset);
    v("_level", _level);
}

bool HasUpgradeConditionData::IsReady() {
    Game::UpgradeAsset* upgrade = _upgradeAsset.Get();
    if (!upgrade || upgrade->Id.empty()) {
        // Without this a missing asset would read as an upgrade that was never bought.
        sq::Debug::LogError("HasUpgradeConditionData: upgrade asset is empty");
        return false;
    }
    auto& states = SaveManagerPackage::GameStateManager::GameState().UpgradesState;
    // With _level 2, saved levels 2 and 3 pass and 1 fails. With _level 0 a newly created record
    // already passes.
    return states.TryGetUpgradeStateOrCreateNew(upgrade->Id).Level >= _level;
}

bool BuyFloorConditionData::IsReady() {
    Game::LiftController* lifts = Lifts();
    return lifts && lifts->IsFloorUnlocked(_floor);
}

bool HasResourcesConditionData::IsReady() {
    // Two entries of 5 of the same item are both met by 5 held. An empty list is ready.
    for (const Game::ItemInstance& item : _items)
        if (!Game::InventoryManager::HasEnough(item)) return false;
    return true;
}

bool AllFloorBoughtConditionData::IsReady() {
    Game::LiftController* lifts = Lifts();
    // Without a lift controller the answer is false, not an empty success.
    return lifts && lifts->IsAllFloorBought();
}

}  // namespace Conditions
