/*
 * Checks an exchanger that turns the mining items a diver carries into money. SetUp creates the
 * island from a stored template, and StepOn and StepOff move the diver onto the exchanger and
 * away, with one frame each. The inventory changes within the step, whereas the flying items
 * appear over later frames, so tests read amounts at once and count flights after more ticks. One
 * entry makes one exchange, however long the diver stays.
 */
#include "game/economy/ExchangerResources.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITypes.h"
#include "game/economy/FlightItem.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/economy/ResourceCounter.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::ExchangerResources;
using Game::InventoryManager;
constexpr std::string_view kMining = InventoryManager::TestItemId;

class ExchangerResourcesTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Physics::ResetState();
        RegisterUITypes();
        RegisterPhysicsTypes();
        Game::RegisterEconomyTypes();
        Game::Player::StaticType();
        Game::PlayerChecker::StaticType();
        Game::FlightItem::StaticType();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        island_ = Resources::Instantiate(Resources::Load<Template>("Templates/Exchange"));
        ASSERT_NE(island_, nullptr);
        diver_ = island_->transform().Find("Diver");
        exchanger_ = island_->transform().Find("Exchanger")->gameObject().GetComponent<ExchangerResources>();
        counter_ = diver_->gameObject().GetComponent<Game::Player>()->GetResourceCounter();
        ASSERT_NE(counter_, nullptr);
        // Connected before the first tick, so an exchange during start-up would be counted as
        // well.
        exchanges_ = ExchangerResources::OnExchange().Connect([this] { ++exchangeCount_; });
        Engine::Tick(1.0f / 60.0f);
    }
    void TearDown() override {
        EconomyTest::TearDown();
        Physics::ResetState();
        // Comes after the engine reset in the base TearDown, since the island was created from a
        // template loaded through this cache.
        Resources::ClearCache();
    }
    void StepOn() {
        diver_->SetPosition(Vector3(0, 1, 0));
        Engine::Tick(1.0f / 60.0f);
    }
    void StepOff() {
        diver_->SetPosition(Vector3(10, 1, 0));
        Engine::Tick(1.0f / 60.0f);
    }

    // Compares whole names, so callers must include the "(Clone)" suffix of instantiated objects.
    static int FlightsNamed(std::string_view name) {
        int n = 0;
        for (Game::FlightItem* item : Engine::FindObjectsOfType<Game::FlightItem>())
            n += item->gameObject().name() == name;
        return n;
    }

    GameObject* island_ = nullptr;
    Transform* diver_ = nullptr;
    ExchangerResources* exchanger_ = nullptr;
    Game::ResourceCounter* counter_ = nullptr;
    ScopedConnection exchanges_;
    int exchangeCount_ = 0;
};

TEST_F(ExchangerResourcesTest, SteppingOnExchangesTheWholeCarriedAmountOnce) {
    EXPECT_EQ(ExchangerResources::TutorialArrowTarget().Get(), island_->transform().Find("Exchanger/Arrow"));
    InventoryManager::AddToItem(kMining, 17);
    InventoryManager::AddToItem("Money", 4);
    StepOn();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0);
    // The template's rate is 3, so 17 items bring 51 on top of the 4 already held.
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 4 + 51);
    EXPECT_EQ(exchangeCount_, 1);
    // The counter shows the 51 just received, not the 55 now held, and has no entry for the mining
    // items that were used up.
    ASSERT_EQ(counter_->GetItemCounterDatas().size(), 1u);
    EXPECT_EQ(counter_->GetItemCounterDatas()[0].itemAsset->Id, "Money");
    EXPECT_EQ(counter_->GetItemCounterDatas()[0].value, 51);
    // 17 and 51 items fly as at most 5 each way, one every 0.1 s.
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1.0f / 60.0f);
    // After 0.5 s the fifth flight, due at 0.4 s, is out and the first has not yet ended, so all
    // five are alive together.
    EXPECT_EQ(FlightsNamed("MiningItemFlight(Clone)"), 5);
    EXPECT_EQ(FlightsNamed("MoneyFlight(Clone)"), 5);

    // Standing there does not repeat it; only stepping on again does.
    InventoryManager::AddToItem(kMining, 2);
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 2);
    StepOff();
    StepOn();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0);
    // The second entry exchanges the 2 new items for 2 * 3 = 6.
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 4 + 51 + 6);
    EXPECT_EQ(exchangeCount_, 2);
}

TEST_F(ExchangerResourcesTest, NothingCarriedIsANoOpWithoutMessages) {
    StepOn();
    // Half a second gives a flight with a delayed start time to show up.
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1.0f / 60.0f);
    EXPECT_TRUE(Engine::FindObjectsOfType<Game::FlightItem>().empty());
    EXPECT_EQ(exchangeCount_, 0);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0);
    EXPECT_TRUE(counter_->GetItemCounterDatas().empty());
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Warning), 0u);
}

TEST_F(ExchangerResourcesTest, AnUnbuiltExchangerWaitsAndServesTheDiverOnCompletion) {
    exchanger_->ChangeStatus(ExchangerResources::BuildingStatus::NotBuild);
    InventoryManager::AddToItem(kMining, 5);
    StepOn();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 5);
    EXPECT_EQ(exchangeCount_, 0);

    // The diver already stands there, so completion itself has to serve him: no tick or new entry
    // lies between this call and the checks.
    exchanger_->OnBuildingComplete();
    EXPECT_EQ(exchanger_->Status(), ExchangerResources::BuildingStatus::Build);
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 15);
    EXPECT_EQ(exchangeCount_, 1);
}

TEST_F(ExchangerResourcesTest, RateMultipliesWholeAmounts) {
    // A rate of 0 still takes the 9 carried items and pays nothing for them.
    for (auto [rate, carried, money] :
         {std::tuple{1, 9.0, 9.0}, std::tuple{0, 9.0, 0.0}, std::tuple{7, 1.0, 7.0}}) {
        exchanger_->_costReceivedItem = rate;
        // Written directly into the inventory so that each rate starts from no money.
        InventoryManager::GetAllItems()["Money"] = 0;
        InventoryManager::AddToItem(kMining, carried);
        StepOn();
        EXPECT_EQ(InventoryManager::GetItemCount("Money"), money) << "rate " << rate;
        EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0) << "rate " << rate;
        // Without leaving, the next StepOn would not count as a new entry.
        StepOff();
    }
}

}  // namespace
}  // namespace sq::test
