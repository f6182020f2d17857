// Loading the tree at start, saving it into the store, unreadable saves and version updates.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AutoSaveController.h"
#include "game/core/SaveUpdater.h"
#include "tests/game/core/SaveTestSupport.h"

namespace SaveManagerPackage {
namespace {

using sq::test::ReadTestData;
using sq::test::SaveTest;

TEST_F(SaveTest, FirstLaunchHasTheDefaultsAndItsFirstSaveIsTheGoldenTextOnDisk) {
    GameState& state = GameStateManager::GameState();
    EXPECT_EQ(&GameStateManager::GameState(), &state) << "one tree for the whole run";
    EXPECT_EQ(sq::Engine::CountComponentsOfExactType<AutoSaveController>(), 1);
    sq::GameObject* holder = sq::GameObject::Find("AutoSaveController");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->scene(), sq::SceneManager::PersistentScene());
    EXPECT_FALSE(sq::PlayerPrefs::HasKey(SaveManager::GameStateSaveKey)) << "loading writes nothing";

    sq::Engine::SetApplicationFocus(false);  // the first save request of the run
    EXPECT_EQ(SaveCount(), 1u);
    Relaunch();
    EXPECT_EQ(Stored(), ReadTestData("first-launch.json"));
}

TEST_F(SaveTest, AStoredSaveLoadsAndIsWrittenBackFlushedWithTheLogLine) {
    StoreSave(ReadTestData("filled.json"));
    Relaunch();
    GameState& state = GameStateManager::GameState();
    EXPECT_EQ(state.LevelStates.CurrentLevelStateId, "Level_2");
    EXPECT_EQ(state.InventoryState.inventoryItemDatas["Money"], 100000.0);

    state.StatisticState.PlayerDieCount = 4;
    SaveManager::SaveAll();
    EXPECT_TRUE(log_->Contains(sq::test::kSaveLogLine, sq::LogType::Log));
    EXPECT_FALSE(sq::PlayerPrefs::IsDirty()) << "a game save flushes the store at once";
    Relaunch();
    EXPECT_EQ(GameStateManager::GameState().StatisticState.PlayerDieCount, 4);
}

TEST_F(SaveTest, AnUnreadableSaveIsKeptAsideAndLaterLaunchesGoOn) {
    const std::string broken = R"({"GeneralState":{"CurrentSaveVersion":0,"IsGDPR)";
    StoreSave(broken);
    Relaunch();

    GameState& state = GameStateManager::GameState();
    EXPECT_FALSE(state.GeneralState.IsGDPRAccepted);
    EXPECT_TRUE(state.LevelStates.States.empty());
    EXPECT_TRUE(log_->Contains("could not be read", sq::LogType::Error));
    EXPECT_TRUE(log_->Contains("game_state_save_backup", sq::LogType::Error));
    EXPECT_EQ(sq::Engine::CountComponentsOfExactType<AutoSaveController>(), 1) << "the game goes on saving";

    state.GeneralState.IsGDPRAccepted = true;
    sq::Engine::SetApplicationPause(true);
    Relaunch();
    EXPECT_EQ(Stored(GameStateManager::UnreadableSaveKey), broken) << "kept on disk, byte for byte";
    EXPECT_TRUE(GameStateManager::GameState().GeneralState.IsGDPRAccepted);
    EXPECT_EQ(log_->Count(sq::LogType::Error), 0u);
}

TEST_F(SaveTest, VersionUpdateStepsFromZeroOrLessToOneAndReportsWhatItCannotUpdate) {
    struct Case {
        int stored;
        int after;
        bool error;
    };
    for (const Case c : {Case{0, 0, false}, Case{2, 2, true}, Case{-1, 1, true}}) {
        StoreSave(R"({"GeneralState":{"CurrentSaveVersion":)" + std::to_string(c.stored) + "}}");
        Relaunch();
        SaveUpdater::TryUpdateSave();
        EXPECT_EQ(GameStateManager::GameState().GeneralState.CurrentSaveVersion, c.after) << c.stored;
        EXPECT_EQ(log_->Contains("Need realize Updater to new version", sq::LogType::Error), c.error)
            << c.stored;
    }
}

}  // namespace
}  // namespace SaveManagerPackage
