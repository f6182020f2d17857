#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SaveManager.h"
#include "game/economy/ExchangerResources.h"
#include "game/level/WellDonePanel.h"
#include "game/mining/PlayerToolController.h"
#include "game/mining/TestMiningObject.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

constexpr const char* kRockId = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

class MineTradeScene : public ReefScene {
protected:
    void SetUp() override {
        ReefScene::SetUp();
        Open();
        ASSERT_TRUE(controller->IsCreated()) << Errors();
        rock = Engine::FindObjectOfType<Game::TestMiningObject>();
        ASSERT_NE(rock, nullptr);
        tools = diver->GetPlayerToolController();
        // As the upgrade handler does once the mining upgrade is bought: the pickaxe.
        tools->SetMiningTool(&tools->Data().PickaxeMiningToolHandler);
        exchanges_ = Game::ExchangerResources::OnExchange().Connect([this] { ++exchanged; });
        paid_ = Game::InventoryManager::OnInventoryChanged().Connect(
            [this](const std::string& id, double change) {
                if (id == "MiningItem" && change > 0) payouts.push_back(change);
            });
        died_ = rock->OnEndMining().Connect(
            [this](Game::IMining&) { diedAt = WallClock::NowMilliseconds() / 1000; });
    }
    static double Count(const char* id) { return Game::InventoryManager::GetItemCount(id); }

    Game::TestMiningObject* rock = nullptr;
    Game::PlayerToolController* tools = nullptr;
    std::vector<double> payouts;  // mined items credited, hit by hit
    int exchanged = 0;
    int64_t diedAt = 0;

private:
    ScopedConnection exchanges_;
    ScopedConnection paid_;
    ScopedConnection died_;
};

TEST_F(MineTradeScene, DiveMineToDeathCarryUpExchangeAndTheSaveHoldsItAll) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoLift());
    ASSERT_NO_FATAL_FAILURE(Ride("Down", 1));

    // Swim at the rock until it blocks the way; the pickaxe (2 a swing) then breaks it in 3 swings.
    float lastX = diver->transform().position().x;
    ASSERT_TRUE(SteerUntil({1, 0},
                           [&] {
                               const float x = diver->transform().position().x;
                               const bool blocked = x > 1 && x - lastX < 1e-4f;
                               lastX = x;
                               return blocked;
                           }))
        << "the diver never reached the rock; it is at " << Where();
    EXPECT_TRUE(tools->IsMiningObjectNear());
    ASSERT_TRUE(FramesUntil([this] { return !rock->gameObject().activeSelf(); }, 60 * 8))
        << "the rock still has " << rock->CurrentHp() << " hit points";
    EXPECT_EQ(payouts, (std::vector<double>{4, 4, 2})) << "2 items a hit point; the last swing finds 1 left";
    EXPECT_EQ(Count("MiningItem"), 10);
    EXPECT_GT(diedAt, kStart) << "died after the dive began";
    EXPECT_FALSE(tools->IsMiningObjectNear());

    // Back into the cabin and up: the load rides along and the dive ends on the island.
    ASSERT_TRUE(SteerUntil({-1, 0}, [this] { return lift->GetLiftWindow() != nullptr; }))
        << "the diver never swam back into the cabin; it is at " << Where();
    ASSERT_NO_FATAL_FAILURE(Ride("Up", 0));
    EXPECT_EQ(endDiving, 1);
    EXPECT_EQ(Count("MiningItem"), 10);

    // The well-done panel's button, then a walk onto the exchanger.
    Game::WellDonePanel* wellDone = Engine::FindObjectOfType<Game::WellDonePanel>();
    ASSERT_TRUE(wellDone->IsShown());
    GameObject* ok = Hud("WellDone/Panel/Ok");  // authored as the panel's button
    Frames(20);                                 // the panel scales in
    Tap(ok);
    Frames(20);  // and fades out, giving the joystick back
    ASSERT_FALSE(wellDone->IsShown());
    ASSERT_TRUE(SteerUntil({1, 0}, [this] { return exchanged > 0; }))
        << "the diver never reached the exchanger; it is at " << Where();
    EXPECT_EQ(exchanged, 1);
    EXPECT_EQ(Count("MiningItem"), 0);
    EXPECT_EQ(Count("Money"), 30) << "10 items at the rate 3";

    // Pausing the app saves the whole tree at once.
    Engine::SetApplicationPause(true);
    const std::string saved = PlayerPrefs::GetString(SaveManagerPackage::SaveManager::GameStateSaveKey);
    const std::string rockState = std::string("\"") + kRockId + "\":{\"Id\":\"" + kRockId +
                                  "\",\"DamageReceived\":5.0,\"DieTime\":" + std::to_string(diedAt) +
                                  ",\"WasDie\":true}";
    EXPECT_EQ(
        saved,
        "{\"GeneralState\":{\"CurrentSaveVersion\":0,\"IsGDPRAccepted\":false},"
        "\"MapSwitchState\":{\"CurrentScene\":\"Reef\"},"
        "\"TutorialState\":{\"CompletedTutorialSequenceNames\":[]},"
        "\"InventoryState\":{\"inventoryItemDatas\":{\"MiningItem\":0.0,\"Money\":30.0},"
        "\"WasGiveStartItems\":true},"
        "\"SettingsState\":{\"IsMusicActive\":true,\"IsSoundActive\":true},"
        "\"StatisticState\":{\"TotalTimeInGameInSeconds\":0.0,\"PlayerDieCount\":0,\"WasLevels\":[],"
        "\"EndAllWallsLevels\":{\"LevelWithFloorsStates\":{}},\"EndAllCrystalsLevels\":{"
        "\"LevelWithFloorsStates\":{}}},"
        "\"LevelStates\":{\"States\":{\"Reef\":{\"Id\":\"Reef\",\"IsPurchased\":true,\"OpenFloorIndices\":[],"
        "\"MiningObjectStates\":{\"States\":{" +
            rockState +
            "}}},"
            // The next level's record, unbought, made by its purchase point.
            "\"Bare\":{\"Id\":\"Bare\",\"IsPurchased\":false,\"OpenFloorIndices\":[],"
            "\"MiningObjectStates\":{\"States\":{}}}},\"CurrentLevelStateId\":\"Reef\"},"
            "\"UpgradesState\":{\"UpgradeStates\":{}},"
            // The exchanger is a building with no price: complete, and saved as such.
            "\"ConstructionStates\":{\"States\":{\"ReefExchanger\":{\"Id\":\"ReefExchanger\","
            "\"NumberItemsToBuild\":0.0,\"IsBuilt\":true}}}}");
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

}  // namespace
}  // namespace sq::test
