/*
 * Walks a diver into the purchase zones of a full lift scene and checks that the zone, its window,
 * the inventory and the saved floors agree. SetUp builds the scene first, because the points need
 * the finished controller and window factory. Entering a zone opens a window; leaving it or buying
 * the floor makes the point drop that window, and the popup count is read one tick later.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "tests/game/level/LiftSceneSupport.h"

namespace sq::test {
namespace {

class BuyLiftFloorTest : public LiftScene {
protected:
    void SetUp() override {
        LiftScene::SetUp();
        Build();
        for (int i : {1, 2}) {
            // Slot 0 stays null because floor 0 is open from the start and has nothing to sell;
            // three slots keep a point's index equal to its floor's.
            points_[i] = area_->GetLiftData().FloorDatas[i].HidingBuyLiftFloor.Get();
            ASSERT_NE(points_[i], nullptr);
            points_[i]->Init(controller_.get(), factory_.get());
        }
    }
    void WalkTo(Vector3 position) {
        player_->transform().SetPosition(position);
        // The move is a teleport, so a frame has to run before the zone can react to the new
        // position.
        Tick();
    }
    void EnterPoint(int i) { WalkTo(points_[i]->transform().position()); }
    void Leave() { WalkTo({0, 0, -20}); }
    std::string Label(Game::BuyLiftFloorWindow* w) {
        return w->transform().Find("BuyView/Label")->gameObject().GetComponent<Text>()->text;
    }

    Game::HidingBuyLiftFloor* points_[3] = {};
};

TEST_F(BuyLiftFloorTest, ZoneOpensOneWindowAndLeavingClosesIt) {
    EnterPoint(1);
    Game::BuyLiftFloorWindow* window = points_[1]->GetWindow();
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_EQ(window->transform().parent(), &uiData_->transform());
    EXPECT_EQ(Label(window), "层: 1");
    EXPECT_EQ(window->transform().Find("BuyView/Cost/Price")->gameObject().GetComponent<Text>()->text, "50");
    EXPECT_EQ(popups_.WindowCount(), 1u);

    Leave();
    EXPECT_EQ(points_[1]->GetWindow(), nullptr);
    Tick();
    EXPECT_EQ(popups_.WindowCount(), 0u);
}

TEST_F(BuyLiftFloorTest, BuyingHidesThePointClosesItsWindowAndFreesTheFloor) {
    Game::InventoryManager::AddToItem("MiningItem", 60);
    EnterPoint(1);
    Game::BuyLiftFloorWindow* window = points_[1]->GetWindow();
    ASSERT_NE(window, nullptr);
    // No tick runs before the popup count below, so the press itself must complete the sale: 60
    // items less the price of 50 leaves 10.
    window->transform().Find("BuyView/Buy")->gameObject().GetComponent<Button>()->Press();
    EXPECT_FALSE(points_[1]->gameObject().activeSelf());
    EXPECT_EQ(points_[1]->GetWindow(), nullptr);
    EXPECT_FALSE(area_->GetLiftData().FloorDatas[1].Obstacle->activeSelf());
    EXPECT_EQ(state_.OpenFloorIndices, (std::vector<int32_t>{1}));
    EXPECT_EQ(Game::InventoryManager::GetItemCount("MiningItem"), 10);
    EXPECT_TRUE(controller_->CanMoveToFloor(1));
    Tick();
    EXPECT_EQ(popups_.WindowCount(), 0u);

    // The next point sells the next floor.
    EnterPoint(2);
    ASSERT_NE(points_[2]->GetWindow(), nullptr);
    EXPECT_EQ(Label(points_[2]->GetWindow()), "层: 2");
}

}  // namespace
}  // namespace sq::test
