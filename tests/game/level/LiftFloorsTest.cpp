/*
 * Checks the rules for unlocking lift floors, first on the controller alone and then through the
 * purchase window. The controller is built from the area's floor data and a saved state; building
 * it applies the saved floors to the obstacles and purchase points, and a sale writes the new
 * index back to that same state. The window fixture adds a window fed by the controller and counts
 * its sale callbacks. Tests that need saved floors must fill state_ before they call
 * MakeController.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/level/LevelContainer.h"
#include "game/level/LiftController.h"
#include "game/progression/ConditionManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/level/LevelTestSupport.h"

namespace sq::test {
namespace {

constexpr std::string_view kMining = "MiningItem";

// The playing area with floors [open, locked for 50, locked for 150], each locked floor with an
// obstacle and a hiding purchase point.
class LiftFloorsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Game::UpgradeManager::Log("");
        GameObject* area = Resources::Instantiate(Resources::Load<Template>("Levels/LiftArea"));
        ASSERT_NE(area, nullptr) << Errors();
        container_ = area->GetComponent<Game::LevelContainer>();
        ASSERT_NE(container_, nullptr);
        // Floor(i) indexes without a bounds check, so a template with fewer floors has to stop the
        // test here.
        ASSERT_EQ(container_->GetLiftData().FloorDatas.size(), 3u) << Errors();
    }
    void TearDown() override {
        Game::UpgradeManager::Log("");
        LevelTest::TearDown();
    }
    // A reference into the container's own data, so changes made through it reach the scene
    // objects and later controllers.
    Game::LiftFloorData& Floor(int i) { return container_->GetLiftData().FloorDatas[i]; }
    bool ObstacleActive(int i) { return Floor(i).Obstacle->activeSelf(); }
    bool PointActive(int i) { return Floor(i).HidingBuyLiftFloor->gameObject().activeSelf(); }
    std::unique_ptr<Game::LiftController> MakeController() {
        // The controller writes purchases into state_, so state_ has to outlive it; as a fixture
        // member it does, both for local controllers and for one held by a derived fixture.
        return std::make_unique<Game::LiftController>(container_->GetLiftData(), state_);
    }

    Game::LevelContainer* container_ = nullptr;
    SaveManagerPackage::LevelState state_;
};

TEST_F(LiftFloorsTest, ConstructionRestoresSavedFloorsInTheScene) {
    struct Case {
        std::vector<int32_t> saved;
        bool unlocked1, unlocked2;
        bool point1, point2;  // only the first locked floor's point shows
    };
    // With nothing saved, both floors are locked but just point 1 shows. With {2} saved, floor 1
    // is the first locked floor, so point 1 still shows and point 2 is hidden because its floor is
    // sold. {2, 1} shows that the saved order does not matter.
    const Case cases[] = {
        {{}, false, false, true, false}, {{2}, false, true, true, false}, {{2, 1}, true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.saved));
        // One scene serves all the cases, and an earlier controller may have hidden these objects;
        // without switching them back on, a later case could pass on leftovers.
        for (int i : {1, 2}) {  // as authored
            Floor(i).Obstacle->SetActive(true);
            Floor(i).HidingBuyLiftFloor->gameObject().SetActive(true);
        }
        // Has to come before MakeController, since the saved floors are applied during
        // construction.
        state_.OpenFloorIndices = c.saved;
        auto controller = MakeController();
        EXPECT_EQ(controller->IsFloorUnlocked(1), c.unlocked1);
        EXPECT_EQ(controller->IsFloorUnlocked(2), c.unlocked2);
        EXPECT_EQ(ObstacleActive(1), !c.unlocked1);
        EXPECT_EQ(ObstacleActive(2), !c.unlocked2);
        EXPECT_EQ(PointActive(1), c.point1);
        EXPECT_EQ(PointActive(2), c.point2);
        EXPECT_EQ(controller->IsAllFloorBought(), c.unlocked1 && c.unlocked2);
    }
}

TEST_F(LiftFloorsTest, LockedFloorsAreOfferedInOrderAndPaidOnce) {
    Game::InventoryManager::AddToItem(kMining, 300);
    auto controller = MakeController();
    Game::BuyLiftFloorData offer;
    ASSERT_TRUE(controller->TryGetLockFloorData(offer));
    EXPECT_EQ(offer.Index, 1);
    EXPECT_EQ(offer.Cost.Count, 50);
    EXPECT_EQ(offer.Cost.Id(), kMining);

    // 300 less 50 leaves 250. The sale also moves the offer on: point 1 is hidden and point 2
    // takes its place, while the obstacle of floor 2 stays.
    ASSERT_TRUE(controller->TryBuyFloorData(offer));
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 250);
    EXPECT_EQ(state_.OpenFloorIndices, (std::vector<int32_t>{1}));
    EXPECT_FALSE(ObstacleActive(1));
    EXPECT_FALSE(PointActive(1));
    EXPECT_TRUE(ObstacleActive(2));
    EXPECT_TRUE(PointActive(2)) << "the next floor's point appears";

    // Already stored: true, nothing charged, not stored twice.
    EXPECT_TRUE(controller->TryBuyFloorData(offer));
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 250);
    EXPECT_EQ(state_.OpenFloorIndices.size(), 1u);

    // Floor 1 is stored now, so the same call offers floor 2; its price of 150 takes the count
    // from 250 to 100, and after that no offer is left.
    ASSERT_TRUE(controller->TryGetLockFloorData(offer));
    EXPECT_EQ(offer.Index, 2);
    ASSERT_TRUE(controller->TryBuyFloorData(offer));
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 100);
    EXPECT_FALSE(controller->TryGetLockFloorData(offer));
    EXPECT_TRUE(controller->IsAllFloorBought());
    EXPECT_EQ(state_.OpenFloorIndices, (std::vector<int32_t>{1, 2}));
}

TEST_F(LiftFloorsTest, FloorsOpenFromTheStartOrOutsideTheListAreNeverStored) {
    Game::InventoryManager::AddToItem(kMining, 300);
    auto controller = MakeController();
    // Floor 0 has no sale of its own, so it borrows floor 1's price of 50: a wrong charge would
    // show as 250 instead of 300.
    Game::BuyLiftFloorData floor0{0, Floor(1).Cost};
    EXPECT_TRUE(controller->TryBuyFloorData(floor0));
    // Index 3 is the first one past floors 0 to 2. It is refused with false, whereas floor 0 gives
    // true because it is already open; neither is charged or stored.
    Game::BuyLiftFloorData outside{3, Floor(1).Cost};
    EXPECT_FALSE(controller->TryBuyFloorData(outside));
    EXPECT_TRUE(state_.OpenFloorIndices.empty());
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 300);
}

TEST_F(LiftFloorsTest, ShortPriceChangesNothing) {
    Game::InventoryManager::AddToItem(kMining, 30);
    auto controller = MakeController();
    Game::BuyLiftFloorData offer;
    ASSERT_TRUE(controller->TryGetLockFloorData(offer));
    // 30 items do not cover the price of 50. A refused sale must be complete in its refusal: no
    // partial charge, no stored index, and obstacle and point still in place.
    EXPECT_FALSE(controller->TryBuyFloorData(offer));
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 30);
    EXPECT_TRUE(state_.OpenFloorIndices.empty());
    EXPECT_TRUE(ObstacleActive(1));
    EXPECT_TRUE(PointActive(1));
}

TEST_F(LiftFloorsTest, MovesOnlyToUnlockedFloorsInsideTheList) {
    state_.OpenFloorIndices = {2};  // bought out of order: 2 without 1
    auto controller = MakeController();
    // -1 and 3 lie just outside the list and 1 is locked. Floor 2 is allowed although floor 1
    // below the start is not, so each floor is judged by its own lock and not by those on the way.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, false}};
    for (auto [floor, allowed] : cases)
        EXPECT_EQ(controller->CanMoveToFloor(floor), allowed) << floor;
}

// Puts a real window on top of the controller. The window gets a raw pointer to controller_, which
// lives until the fixture is destroyed, after TearDown has reset the engine.
class BuyLiftFloorWindowTest : public LiftFloorsTest {
protected:
    void SetUp() override {
        LiftFloorsTest::SetUp();
        controller_ = MakeController();
        GameObject* go = Resources::Instantiate(Resources::Load<Template>("Windows/BuyLiftFloorWindow"));
        ASSERT_NE(go, nullptr) << Errors();
        window_ = go->GetComponent<Game::BuyLiftFloorWindow>();
        ASSERT_NE(window_, nullptr);
        window_->Init();
        window_->SetContent(controller_.get(), [this] { ++bought_; });
        // The handler captures this, so the connection must not outlive the fixture.
        // conditionUpdates_ is declared after updates_ and is therefore destroyed before the
        // counter it increments.
        conditionUpdates_ =
            Conditions::ConditionManager::OnConditionUpdated().Connect([this] { ++updates_; });
    }
    // The helpers below dereference the result unchecked, so a path has to name a child that
    // exists in the window template.
    Transform* Child(std::string_view path) { return window_->transform().Find(path); }
    Text* TextAt(std::string_view path) { return Child(path)->gameObject().GetComponent<Text>(); }
    void PressBuy() { Child("BuyView/Buy")->gameObject().GetComponent<Button>()->Press(); }
    float TipAlpha() { return Child("Tip")->gameObject().GetComponent<CanvasGroup>()->GetAlpha(); }

    std::unique_ptr<Game::LiftController> controller_;
    Game::BuyLiftFloorWindow* window_ = nullptr;
    int bought_ = 0;
    int updates_ = 0;
    ScopedConnection conditionUpdates_;
};

TEST_F(BuyLiftFloorWindowTest, ShortItemsColourThePriceAndBuyOnlyShowsTheTooltip) {
    Game::InventoryManager::AddToItem(kMining, 30);
    // SetContent ran in SetUp, before these 30 items were added; Refresh makes the window compare
    // the price with the current count.
    window_->Refresh();
    EXPECT_EQ(TextAt("BuyView/Label")->text, "层: 1");
    EXPECT_EQ(TextAt("BuyView/Cost/Price")->color, Color::red());
    EXPECT_FLOAT_EQ(TipAlpha(), 0);

    PressBuy();
    // The tooltip's alpha is read after one frame; the test asks for a value above 0, not for full
    // opacity.
    Engine::Tick(1 / 60.f);
    EXPECT_GT(TipAlpha(), 0) << "the not-enough tooltip shows";
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 30);
    EXPECT_EQ(bought_, 0);
    EXPECT_TRUE(state_.OpenFloorIndices.empty());
}

TEST_F(BuyLiftFloorWindowTest, EachSaleMovesToTheNextLockedFloorThenToTheNoFloorsView) {
    Game::InventoryManager::AddToItem(kMining, 200);
    window_->Refresh();
    EXPECT_EQ(TextAt("BuyView/Cost/Price")->color, Color::white());
    EXPECT_TRUE(Child("BuyView")->gameObject().activeSelf());
    EXPECT_FALSE(Child("NoFloors")->gameObject().activeSelf());

    // Adding items and refreshing may already have raised the event, so the counter restarts here
    // and covers the press alone.
    updates_ = 0;
    PressBuy();
    EXPECT_EQ(bought_, 1);
    EXPECT_GE(updates_, 1);
    // 200 less 50 leaves exactly the 150 that floor 2 costs. This is the boundary case: an equal
    // count is enough, so the price stays white and the next press succeeds.
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 150);
    EXPECT_EQ(TextAt("BuyView/Label")->text, "层: 2");
    EXPECT_EQ(TextAt("BuyView/Cost/Price")->text, "150");
    EXPECT_EQ(TextAt("BuyView/Cost/Price")->color, Color::white()) << "150 left for a floor of 150";

    PressBuy();
    EXPECT_EQ(bought_, 2);
    EXPECT_EQ(Game::InventoryManager::GetItemCount(kMining), 0);
    EXPECT_FALSE(Child("BuyView")->gameObject().activeSelf());
    EXPECT_TRUE(Child("NoFloors")->gameObject().activeSelf());
    // One entry for each sale, in order, with floor index, price and item. The whole string is
    // compared, so an extra or repeated entry would fail.
    EXPECT_EQ(Game::UpgradeManager::PurchasedUpgrades(), "F_1_50 MiningItem;F_2_150 MiningItem;");

    // The Buy button now sits under the hidden BuyView, but Press is called on it directly, so the
    // handler has to cope with having no floor to offer.
    PressBuy();
    EXPECT_EQ(bought_, 2) << "nothing left to sell";
}

}  // namespace
}  // namespace sq::test
