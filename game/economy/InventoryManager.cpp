#include "game/economy/InventoryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/progression/ConditionManager.h"

namespace Game {

namespace {

using SaveManagerPackage::InventoryState;

struct Binding {
    InventoryState* state = nullptr;  // a record given by Load(state)
    bool toGameState = false;         // the loaded game state's record
};

Binding& binding() {
    static Binding b;
    return b;
}

// The "MiningItem" amount Close() has set aside and Resume() not yet given back.
double& closedItemCount() {
    static double _itemCount = 0.0;
    return _itemCount;
}

// What a lost dive set aside is gone for good once the next dive starts; giving it back
// later (a focus loss during another lose panel) would create items.
sq::ScopedConnection& forfeitAtDiveStart() {
    static sq::ScopedConnection connection;
    return connection;
}

void ListenForDiveStart() {
    forfeitAtDiveStart() = GameController::OnStartDiving().Connect([] { closedItemCount() = 0.0; });
}

}  // namespace

sq::Event<const std::string&, double>& InventoryManager::OnInventoryChanged() {
    static sq::Event<const std::string&, double> event;
    return event;
}

void InventoryManager::Load() {
    binding() = Binding{nullptr, true};
    ListenForDiveStart();
    TryGiveStartItems();
}

void InventoryManager::Load(InventoryState& state) {
    binding() = Binding{&state, false};
    ListenForDiveStart();
    TryGiveStartItems();
}

InventoryState& InventoryManager::inventoryState() {
    Binding& b = binding();
    if (b.state) return *b.state;
    if (!b.toGameState) {
        sq::Debug::LogWarning(
            "InventoryManager: used before Load(); binding to the loaded game state. Call "
            "InventoryManager::Load() once the game state is read");
        b.toGameState = true;
    }
    // Resolved at each use: the manager keeps one tree for the run, and tests may replace it.
    return SaveManagerPackage::GameStateManager::GameState().InventoryState;
}

void InventoryManager::TryGiveStartItems() {
    InventoryState& state = inventoryState();
    if (!state.WasGiveStartItems) state.WasGiveStartItems = true;
}

void InventoryManager::AddToItem(std::string_view itemId, double count) {
    if (!std::isfinite(count)) {
        sq::Debug::LogError("InventoryManager: change of " + std::string(itemId) +
                            " is not a finite number; the count stays as it is");
        return;
    }
    bool isNew = false;
    double& held = inventoryState().inventoryItemDatas.GetOrAdd(itemId, isNew);
    const double change = std::trunc(count) + 0.0;  // + 0.0 turns -0 into 0
    held += change;
    // A copy: a listener may add ids, and the caller's view may point anywhere.
    const std::string id(itemId);
    OnInventoryChanged().Invoke(id, change);
    Conditions::ConditionManager::UpdateCondition();
}

void InventoryManager::Withdraw(const ItemInstance& itemInstance) {
    if (!itemInstance.ItemAsset) {
        sq::Debug::LogError("InventoryManager: Withdraw of " + itemInstance.ToString() +
                            " without an item kind; set its ItemAsset");
        return;
    }
    AddToItem(itemInstance.Id(), -itemInstance.Count);
}

void InventoryManager::Withdraw(std::string_view itemId, double count) {
    AddToItem(itemId, -count);
}

double InventoryManager::GetItemCount(std::string_view itemId) {
    auto& items = inventoryState().inventoryItemDatas;
    if (const double* held = items.Find(itemId)) return *held;
    AddToItem(itemId, 0.0);
    const double* held = items.Find(itemId);
    return held ? *held : 0.0;
}

SaveManagerPackage::GameStateDictionary<double>& InventoryManager::GetAllItems() {
    return inventoryState().inventoryItemDatas;
}

bool InventoryManager::HasEnough(const ItemInstance& itemInstance) {
    if (!itemInstance.ItemAsset) {
        sq::Debug::LogError("InventoryManager: price " + itemInstance.ToString() +
                            " without an item kind; set its ItemAsset");
        return false;
    }
    return HasEnough(itemInstance.Id(), itemInstance.Count);
}

bool InventoryManager::HasEnough(std::string_view itemId, double count) {
    return count <= GetItemCount(itemId);
}

bool InventoryManager::HasEnough(const std::vector<ItemInstance>& items) {
    return std::all_of(items.begin(), items.end(), [](const ItemInstance& i) { return HasEnough(i); });
}

bool InventoryManager::TryGetMaxEnough(std::string_view itemId, double needCount, double& maxCount) {
    const double held = GetItemCount(itemId);
    if (held < 1.0) {
        maxCount = 0.0;
        return false;
    }
    maxCount = std::min(needCount, held);
    return true;
}

void InventoryManager::Close() {
    const double held = GetItemCount(TestItemId);
    if (held <= 0.0) return;  // nothing carried: nothing to set aside
    closedItemCount() += held;
    AddToItem(TestItemId, -held);
}

void InventoryManager::Resume() {
    // Given back at most once per Close: a repeated focus loss must not create items.
    const double amount = closedItemCount();
    if (amount <= 0.0) return;
    closedItemCount() = 0.0;  // before the raise, so a listener's Resume() gives nothing
    AddToItem(TestItemId, amount);
}

double InventoryManager::ClosedItemCount() {
    return closedItemCount();
}

void InventoryManager::ResetForTests() {
    binding() = Binding{};
    closedItemCount() = 0.0;
    forfeitAtDiveStart().Disconnect();
    OnInventoryChanged().Clear();
}

}  // namespace Game
