#pragma once
// The counts of every item kind, kept inside the saved game state and changed in place (the
// auto-save writes them). Counts are doubles holding whole numbers: every change is truncated
// toward zero first. Every change raises OnInventoryChanged and then re-evaluates the
// progression conditions; a listener may change the inventory again from inside the raise.
//
//   InventoryManager::AddToItem(InventoryManager::TestItemId, 12);
//   if (InventoryManager::HasEnough(price)) InventoryManager::Withdraw(price);
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/GameState.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class InventoryManager {
public:
    // The carried mined resource.
    static constexpr std::string_view TestItemId = "MiningItem";

    // (item id, applied truncated change), raised inside AddToItem.
    static sq::Event<const std::string&, double>& OnInventoryChanged();

    // Binds to the inventory of the loaded game state (GameStateManager) and gives the start
    // items. Called once by the loading scene after the state is read.
    static void Load();
    // Binds to the given record instead (tools, tests); it must outlive its use.
    static void Load(SaveManagerPackage::InventoryState& state);
    // The bound record. Used before Load() it binds to the loaded game state and warns.
    static SaveManagerPackage::InventoryState& inventoryState();

    // Sets WasGiveStartItems; the game has no start items.
    static void TryGiveStartItems();

    // The only way counts change: the change is truncated toward zero (2.9 -> 2, -2.9 -> -2),
    // added (a new id starts at 0), announced, then conditions are re-evaluated.
    static void AddToItem(std::string_view itemId, double count);
    static void Withdraw(const ItemInstance& itemInstance);
    static void Withdraw(std::string_view itemId, double count);

    // The held count; a new id is first created with 0 through AddToItem (and announced).
    static double GetItemCount(std::string_view itemId);
    static SaveManagerPackage::GameStateDictionary<double>& GetAllItems();

    static bool HasEnough(const ItemInstance& itemInstance);
    static bool HasEnough(std::string_view itemId, double count);
    // True when every entry passes; true for an empty list.
    static bool HasEnough(const std::vector<ItemInstance>& items);
    // False and 0 when less than 1 is held; else true and min(needCount, held).
    static bool TryGetMaxEnough(std::string_view itemId, double needCount, double& maxCount);

    // The lose panel takes the carried resource away while it shows and gives it back on
    // focus loss. Close() sets the held "MiningItem" aside (adding to what is already set
    // aside); Resume() gives back what is set aside, once, and forgets it. The next dive
    // start (GameController::OnStartDiving) forfeits whatever is still set aside.
    static void Close();
    static void Resume();
    // The amount Close() has set aside and Resume() has not given back yet.
    static double ClosedItemCount();

    // Tests: unbinds, forgets the set-aside amount and drops every listener.
    static void ResetForTests();
};

}  // namespace Game
