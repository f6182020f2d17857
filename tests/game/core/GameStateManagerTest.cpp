// Loading the tree at start, saving it into the store, unreadable saves and version updates.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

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
    // The first call loads the tree and sets up the autosave; later calls return the same object,
    // so references to it can be kept during a run.
    GameState& state = GameStateManager::GameState();
    EXPECT_EQ(&GameStateManager::GameState(), &state) << "one tree for the whole run";
    EXPECT_EQ(sq::Engine::CountComponentsOfExactType<AutoSaveController>(), 1);
    sq::GameObject* holder = sq::GameObject::Find("AutoSaveController");
    ASSERT_NE(holder, nullptr);
    // The holder sits in the persistent scene and not in the current one, so loading another scene
    // does not take the autosave away.
    EXPECT_EQ(holder->scene(), sq::SceneManager::PersistentScene());
    EXPECT_FALSE(sq::PlayerPrefs::HasKey(SaveManager::GameStateSaveKey)) << "loading writes nothing";

    // Losing the focus makes the autosave controller save, even though nothing in the tree has
    // changed.
    sq::Engine::SetApplicationFocus(false);  // the first save request of the run
    EXPECT_EQ(SaveCount(), 1u);
    Relaunch();
    // Read after a relaunch, so the text comes from what reached the disk.
    EXPECT_EQ(Stored(), ReadTestData("first-launch.json"));
}

TEST_F(SaveTest, AStoredSaveLoadsAndIsWrittenBackFlushedWithTheLogLine) {
    StoreSave(ReadTestData("filled.json"));
    Relaunch();
    GameState& state = GameStateManager::GameState();
    EXPECT_EQ(state.LevelStates.CurrentLevelStateId, "Level_2");
    EXPECT_EQ(state.InventoryState.inventoryItemDatas["Money"], 100000.0);

    // The change goes through the returned reference; SaveAll takes no tree and writes the one the
    // manager holds.
    state.StatisticState.PlayerDieCount = 4;
    SaveManager::SaveAll();
    EXPECT_TRUE(log_->Contains(sq::test::kSaveLogLine, sq::LogType::Log));
    // Writes have to be finished before the dirty flag is looked at, or the answer would depend on
    // timing.
    sq::PlayerPrefs::WaitForWrites();
    EXPECT_FALSE(sq::PlayerPrefs::IsDirty()) << "a game save commits the store at once";
    Relaunch();
    EXPECT_EQ(GameStateManager::GameState().StatisticState.PlayerDieCount, 4);
}

// The backup keys in the store, oldest first (keys of one second sort by their number).
std::vector<std::string> Backups() {
    return sq::PlayerPrefs::KeysWithPrefix(GameStateManager::BackupKeyPrefix);
}

// The mended fault: a second damaged save overwrote the one backup, which held real progress.
TEST_F(SaveTest, EveryUnreadableSaveIsBackedUpBesideTheOthersAndTheLogNamesItsKey) {
    StoreSave("legacy backup");  // what an earlier build kept aside stays as it was
    sq::PlayerPrefs::SetString(GameStateManager::UnreadableSaveKey, "legacy backup");
    ASSERT_TRUE(sq::PlayerPrefs::Save());
    std::vector<std::string> texts;
    // Two rounds more than the limit, so that exactly the two oldest backups have to make room.
    for (int i = 0; i < GameStateManager::MaxBackups + 2; ++i) {
        // The text breaks off in the middle of a key, so it cannot be parsed, and the number at
        // its end makes each round's text different: round 0 ends in IsGDPR0, round 1 in IsGDPR1.
        texts.push_back(R"({"GeneralState":{"CurrentSaveVersion":0,"IsGDPR)" + std::to_string(i));
        StoreSave(texts.back());
        Relaunch();
        GameState& state = GameStateManager::GameState();
        EXPECT_TRUE(state.LevelStates.States.empty());
        const std::vector<std::string> backups = Backups();
        ASSERT_FALSE(backups.empty());
        EXPECT_TRUE(log_->Contains("could not be read", sq::LogType::Error));
        EXPECT_TRUE(log_->Contains("kept under \"" + backups.back() + "\"", sq::LogType::Error)) << i;
        // The keys come oldest first, so the last one belongs to this round.
        EXPECT_EQ(Stored(backups.back()), texts.back()) << "byte for byte";
        EXPECT_EQ(sq::Engine::CountComponentsOfExactType<AutoSaveController>(), 1)
            << "the game goes on saving";
        sq::Engine::SetApplicationPause(true);  // the new game's save replaces the damaged text
    }
    Relaunch();
    EXPECT_EQ(log_->Count(sq::LogType::Error), 0u);
    const std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), size_t(GameStateManager::MaxBackups)) << "bounded: the oldest go first";
    // The first two texts are gone, so backup 0 holds texts[2], backup 1 holds texts[3] and so on.
    for (int i = 0; i < GameStateManager::MaxBackups; ++i)
        EXPECT_EQ(Stored(backups[i]), texts[i + 2]) << "side by side, none overwritten";
    EXPECT_EQ(Stored(GameStateManager::UnreadableSaveKey), "legacy backup");
}

// The mended fault: one member of the wrong kind wiped every other part of the progress.
TEST_F(SaveTest, AMemberOfTheWrongKindKeepsItsDefaultTheRestLoadsAndTheOriginalIsBackedUp) {
    std::string damaged = ReadTestData("filled.json");
    const std::string from = "\"PlayerDieCount\":3", to = "\"PlayerDieCount\":\"0\"";
    damaged.replace(damaged.find(from), from.size(), to);
    StoreSave(damaged);
    Relaunch();
    GameState& state = GameStateManager::GameState();
    EXPECT_EQ(state.StatisticState.PlayerDieCount, 0);
    EXPECT_EQ(state.InventoryState.inventoryItemDatas["Money"], 100000.0);
    EXPECT_EQ(state.LevelStates.CurrentLevelStateId, "Level_2");
    // A warning and not an error, because the save as a whole could be read.
    EXPECT_TRUE(log_->Contains("StatisticState.PlayerDieCount: expected an integer", sq::LogType::Warning));
    ASSERT_EQ(Backups().size(), 1u);
    // The backup holds the text as it was stored, damaged member included, since the next save
    // would write the default 0 over it.
    EXPECT_EQ(Stored(Backups()[0]), damaged);
    EXPECT_TRUE(log_->Contains("kept under \"" + Backups()[0] + "\"", sq::LogType::Warning));
}

// The mended fault: a save row of another type was overwritten by the new game, unkept.
TEST_F(SaveTest, ASaveRowThatIsNotTextIsBackedUpRawBeforeTheNewGameSaves) {
    const std::string key(SaveManager::GameStateSaveKey);
    // Stored as an integer, so the save key exists but has no text to parse. Its backup is the
    // number written out as text.
    sq::PlayerPrefs::SetInt(key, 1234);
    ASSERT_TRUE(sq::PlayerPrefs::Save());
    Relaunch();
    EXPECT_TRUE(GameStateManager::GameState().LevelStates.States.empty());
    EXPECT_TRUE(log_->Contains("is not text in the store", sq::LogType::Error));
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_EQ(Stored(Backups()[0]), "1234");

    // A row no type reads (another tool wrote type 9): kept as its raw bytes.
    sq::PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // The key is spelled out in the statement and must match GameStateSaveKey: an UPDATE that
        // finds no row also returns SQLITE_OK. The three bytes 7b 22 21 are the characters the
        // backup is compared with below.
        ASSERT_EQ(
            sqlite3_exec(db, "UPDATE prefs SET type = 9, value = x'7b2221' WHERE key = 'game_state_save'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    Relaunch();
    // Called for its effect: loading finds the unreadable row and backs it up, and only then does
    // the pause save the new game over it.
    GameStateManager::GameState();
    sq::Engine::SetApplicationPause(true);
    Relaunch();
    ASSERT_EQ(Backups().size(), 2u);
    EXPECT_EQ(Stored(Backups()[1]), "{\"!");
    EXPECT_EQ(Stored(), ReadTestData("first-launch.json")) << "the new game saved after the backup";
}

TEST_F(SaveTest, VersionUpdateStepsFromZeroOrLessToOneAndReportsWhatItCannotUpdate) {
    struct Case {
        int stored;
        int after;
        bool error;
    };
    // Versions 0 and 2 stay as stored, but 2 is reported as an error. Version -1 is reported too
    // and still ends at 1.
    for (const Case c : {Case{0, 0, false}, Case{2, 2, true}, Case{-1, 1, true}}) {
        // The save holds nothing but its version, and all other members take their defaults.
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
