#pragma once
// The saved game state: one tree of plain records, rooted at GameState, that the whole run
// changes in place and AutoSaveController writes whole. Each record lists its members once, in
// saved order, in `Visit(v)`; the JSON writer and reader both walk that list, so the member
// names below are the saved names and must not change (old saves would lose the value).
//
// Value kinds: std::optional<std::string> is a string that may be unset (saved as null); a
// GameStateDictionary keeps insertion order and never moves its entries, so references into
// the tree stay valid for the whole run. Every collection starts empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameStateDictionary.h"
#include "game/core/SaveUpdater.h"

namespace SaveManagerPackage {

struct GeneralState {
    int32_t CurrentSaveVersion = SaveUpdater::CurrentSaveVersion;
    bool IsGDPRAccepted = false;

    template <class V>
    void Visit(V& v) {
        v("CurrentSaveVersion", CurrentSaveVersion);
        v("IsGDPRAccepted", IsGDPRAccepted);
    }
};

struct MapSwitchState {
    std::optional<std::string> CurrentScene;

    template <class V>
    void Visit(V& v) {
        v("CurrentScene", CurrentScene);
    }
};

struct TutorialState {
    std::vector<std::string> CompletedTutorialSequenceNames;

    template <class V>
    void Visit(V& v) {
        v("CompletedTutorialSequenceNames", CompletedTutorialSequenceNames);
    }
};

struct InventoryState {
    GameStateDictionary<double> inventoryItemDatas;  // the saved name starts in lower case
    bool WasGiveStartItems = false;

    template <class V>
    void Visit(V& v) {
        v("inventoryItemDatas", inventoryItemDatas);
        v("WasGiveStartItems", WasGiveStartItems);
    }
};

struct SettingsState {
    bool IsMusicActive = true;
    bool IsSoundActive = true;

    template <class V>
    void Visit(V& v) {
        v("IsMusicActive", IsMusicActive);
        v("IsSoundActive", IsSoundActive);
    }
};

struct StatisticLevelWithFloorsState {
    std::optional<std::string> LevelId;
    std::vector<int32_t> Floors;

    template <class V>
    void Visit(V& v) {
        v("LevelId", LevelId);
        v("Floors", Floors);
    }
};

struct MiningAnalyticsState {
    GameStateDictionary<StatisticLevelWithFloorsState> LevelWithFloorsStates;

    // The entry for `id`, added with its LevelId set when absent.
    StatisticLevelWithFloorsState& GetStateOrCreateNew(std::string_view id) {
        bool isNew = false;
        StatisticLevelWithFloorsState& state = LevelWithFloorsStates.GetOrAdd(id, isNew);
        if (isNew) state.LevelId = std::string(id);
        return state;
    }

    template <class V>
    void Visit(V& v) {
        v("LevelWithFloorsStates", LevelWithFloorsStates);
    }
};

struct StatisticState {
    float TotalTimeInGameInSeconds = 0;
    int32_t PlayerDieCount = 0;
    std::vector<std::string> WasLevels;
    MiningAnalyticsState EndAllWallsLevels;
    MiningAnalyticsState EndAllCrystalsLevels;

    template <class V>
    void Visit(V& v) {
        v("TotalTimeInGameInSeconds", TotalTimeInGameInSeconds);
        v("PlayerDieCount", PlayerDieCount);
        v("WasLevels", WasLevels);
        v("EndAllWallsLevels", EndAllWallsLevels);
        v("EndAllCrystalsLevels", EndAllCrystalsLevels);
    }
};

struct MiningObjectState {
    std::optional<std::string> Id;
    float DamageReceived = 0;
    int64_t DieTime = 0;  // seconds since 1970 (UTC) while a respawn waits; 0 otherwise
    bool WasDie = false;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("DamageReceived", DamageReceived);
        v("DieTime", DieTime);
        v("WasDie", WasDie);
    }
};

struct MiningObjectStates {
    GameStateDictionary<MiningObjectState> States;

    // The entry for `id`, added with its Id set when absent; isNew tells which.
    MiningObjectState& GetMiningObjectStateOrCreateNew(std::string_view id, bool& isNew) {
        MiningObjectState& state = States.GetOrAdd(id, isNew);
        if (isNew) state.Id = std::string(id);
        return state;
    }

    template <class V>
    void Visit(V& v) {
        v("States", States);
    }
};

struct LevelState {
    std::optional<std::string> Id;
    bool IsPurchased = false;
    std::vector<int32_t> OpenFloorIndices;  // in buying order
    SaveManagerPackage::MiningObjectStates MiningObjectStates;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("IsPurchased", IsPurchased);
        v("OpenFloorIndices", OpenFloorIndices);
        v("MiningObjectStates", MiningObjectStates);
    }
};

struct LevelStates {
    GameStateDictionary<LevelState> States;
    std::optional<std::string> CurrentLevelStateId;

    // The entry for `id`, added with its Id set when absent; isNew tells which.
    LevelState& GetLevelStateOrCreateNew(std::string_view id, bool& isNew) {
        LevelState& state = States.GetOrAdd(id, isNew);
        if (isNew) state.Id = std::string(id);
        return state;
    }

    template <class V>
    void Visit(V& v) {
        v("States", States);
        v("CurrentLevelStateId", CurrentLevelStateId);
    }
};

struct UpgradeState {
    std::optional<std::string> Id;
    int32_t Level = 0;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Level", Level);
    }
};

struct UpgradesState {
    GameStateDictionary<UpgradeState> UpgradeStates;

    // False, with `state` null, when there is no entry for `id`.
    bool TryGetUpgradeState(std::string_view id, UpgradeState*& state) {
        state = UpgradeStates.Find(id);
        return state != nullptr;
    }
    // The entry for `id`, added at level 0 when absent.
    UpgradeState& TryGetUpgradeStateOrCreateNew(std::string_view id) {
        bool isNew = false;
        UpgradeState& state = UpgradeStates.GetOrAdd(id, isNew);
        if (isNew) state.Id = std::string(id);
        return state;
    }

    template <class V>
    void Visit(V& v) {
        v("UpgradeStates", UpgradeStates);
    }
};

struct ConstructionState {
    std::optional<std::string> Id;
    double NumberItemsToBuild = 0;  // items already delivered, a whole number
    bool IsBuilt = false;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("NumberItemsToBuild", NumberItemsToBuild);
        v("IsBuilt", IsBuilt);
    }
};

struct ConstructionStates {
    GameStateDictionary<ConstructionState> States;

    // The entry for `id`, added with its Id set when absent; isNew tells which.
    ConstructionState& GetConstructionStateOrCreateNew(std::string_view id, bool& isNew) {
        ConstructionState& state = States.GetOrAdd(id, isNew);
        if (isNew) state.Id = std::string(id);
        return state;
    }

    template <class V>
    void Visit(V& v) {
        v("States", States);
    }
};

struct GameState {
    // The name the save log line gives the tree.
    static constexpr std::string_view FullTypeName = "SaveManagerPackage.Scripts.SaveStates.GameState";

    SaveManagerPackage::GeneralState GeneralState;
    SaveManagerPackage::MapSwitchState MapSwitchState;
    SaveManagerPackage::TutorialState TutorialState;
    SaveManagerPackage::InventoryState InventoryState;
    SaveManagerPackage::SettingsState SettingsState;
    SaveManagerPackage::StatisticState StatisticState;
    SaveManagerPackage::LevelStates LevelStates;
    SaveManagerPackage::UpgradesState UpgradesState;
    SaveManagerPackage::ConstructionStates ConstructionStates;

    template <class V>
    void Visit(V& v) {
        v("GeneralState", GeneralState);
        v("MapSwitchState", MapSwitchState);
        v("TutorialState", TutorialState);
        v("InventoryState", InventoryState);
        v("SettingsState", SettingsState);
        v("StatisticState", StatisticState);
        v("LevelStates", LevelStates);
        v("UpgradesState", UpgradesState);
        v("ConstructionStates", ConstructionStates);
    }
};

}  // namespace SaveManagerPackage
