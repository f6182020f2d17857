#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/GameStateManager.h"
#include "game/level/WellDonePanel.h"
#include "game/player/LosePanel.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

using Motion = Game::Player::PlayerMotionStateType;

class DiveScene : public ReefScene {
protected:
    void SetUp() override {
        ReefScene::SetUp();
        Open();
        ASSERT_TRUE(controller->IsCreated()) << Errors();
        ASSERT_NE(tank, nullptr);
        losePanel = Engine::FindObjectOfType<Game::LosePanel>();
        ASSERT_NE(losePanel, nullptr);
    }

    float Air() const { return tank->CurrentCapacity(); }
    // Waits `frames` frames at the current floor; each frame must change the air by exactly
    // `perSecond` x frame time (drain below zero, refill above), within the tank's bounds.
    void ExpectAirRate(float perSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            const float before = Air();
            Frames(1);
            const float expected = std::clamp(before + perSecond * kDt, 0.0f, tank->MaxCapacity());
            ASSERT_NEAR(Air(), expected, 1e-5f) << "frame " << i << " at floor " << tank->GetCurrentFloor();
        }
    }
    // A ride leaves the air as it was: it neither drains nor refills while the lift prepares or moves.
    void RideKeepingTheAir(const char* button, int toFloor) {
        TapLiftButton(button);
        ASSERT_FALSE(lift->IsWaiting()) << button << " did not start a ride";
        const float before = Air();
        ASSERT_TRUE(FramesUntil([&] {
            EXPECT_EQ(Air(), before) << "the ride to floor " << toFloor << " changed the air";
            return lift->IsWaiting();
        }));
        ASSERT_EQ(lift->CurrentFloorIndex(), toFloor);
        EXPECT_EQ(Air(), before);
    }
    // The air runs out at the floor the diver waits on; the lose panel comes up.
    void WaitForTheEmptyTank() {
        ASSERT_TRUE(FramesUntil([this] { return endAir > 0; }, 60 * 30)) << "the air never ran out";
        EXPECT_EQ(Air(), 0);
        EXPECT_TRUE(losePanel->IsShown());
        EXPECT_EQ(diver->MotionState(), Motion::Sinking);
        Frames(30);  // the panel scales in; nothing more is announced meanwhile
        EXPECT_EQ(endAir, 1);
    }
    GameObject* LoseButton(const char* name) { return Hud((std::string("LosePanel/Panel/") + name).c_str()); }
    static SaveManagerPackage::StatisticState& Statistics() {
        return SaveManagerPackage::GameStateManager::GameState().StatisticState;
    }
    static double Carried() {
        return Game::InventoryManager::GetItemCount(Game::InventoryManager::TestItemId);
    }

    Game::LosePanel* losePanel = nullptr;
};

TEST_F(DiveScene, WalkInRideTwoFloorsDownAndBackWhileTheAirDrainsByFloorAndRefillsOnTheIsland) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoLift());
    EXPECT_EQ(diver->MotionState(), Motion::InGround);
    EXPECT_EQ(Air(), 10);

    ASSERT_NO_FATAL_FAILURE(RideKeepingTheAir("Down", 1));
    EXPECT_EQ(startDiving, 1) << "leaving floor 0 starts the dive";
    EXPECT_EQ(diver->MotionState(), Motion::InWater);
    EXPECT_EQ(tank->GetCurrentFloor(), 1);
    ExpectAirRate(-1, 60);

    ASSERT_NO_FATAL_FAILURE(RideKeepingTheAir("Down", 2));
    EXPECT_EQ(tank->GetCurrentFloor(), 2);
    EXPECT_NEAR(diver->transform().position().y, -25, 0.11f) << "the diver rode along";
    ExpectAirRate(-2, 60);

    ASSERT_NO_FATAL_FAILURE(RideKeepingTheAir("Up", 1));
    ExpectAirRate(-1, 30);
    EXPECT_EQ(endDiving, 0) << "not back on the island yet";

    ASSERT_NO_FATAL_FAILURE(RideKeepingTheAir("Up", 0));
    EXPECT_EQ(endDiving, 1) << "arriving at floor 0 ends the dive";
    EXPECT_EQ(startDiving, 1);
    EXPECT_EQ(diver->MotionState(), Motion::InGround);
    EXPECT_TRUE(Engine::FindObjectOfType<Game::WellDonePanel>()->IsShown());
    const float left = Air();
    EXPECT_NEAR(left, 10 - 1 - 2 - 0.5f, 0.2f) << "what the three waits took, and the frames of the taps";
    ExpectAirRate(+2, 30);  // a full tank of 10 refills in 5 s
    EXPECT_TRUE(FramesUntil([this] { return Air() == 10; }, 60 * 3));
    EXPECT_EQ(endDiving, 1);
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

// Down to floor 2 with 7 mined items and let the air run out there: the drain halves once 30 %
// is left, and the lose panel comes up once.
class EmptyTank : public DiveScene {
protected:
    void DiveUntilTheAirIsOut() {
        Game::InventoryManager::AddToItem(Game::InventoryManager::TestItemId, 7);
        ASSERT_NO_FATAL_FAILURE(WalkIntoLift());
        ASSERT_NO_FATAL_FAILURE(Ride("Down", 1));
        ASSERT_NO_FATAL_FAILURE(Ride("Down", 2));
        ASSERT_EQ(startDiving, 1);
        int slowFrames = 0;
        for (int i = 0; i < 60 * 30 && Air() > 0; ++i) {
            const float before = Air();
            const bool slow = before / tank->MaxCapacity() <= 0.3f;
            slowFrames += slow;
            Frames(1);
            ASSERT_NEAR(Air(), std::max(0.0f, before - (slow ? 1.0f : 2.0f) * kDt), 1e-5f)
                << "floor 2 drains 2 a second, half of it once 30 % or less is left";
        }
        EXPECT_GT(slowFrames, 60 * 2) << "3 units at 1 a second";
        WaitForTheEmptyTank();
    }
};

TEST_F(EmptyTank, GivingUpTakesTheLoadAndPutsTheDiverBackOnTheIslandAtItsReturnPoint) {
    ASSERT_NO_FATAL_FAILURE(DiveUntilTheAirIsOut());
    Tap(LoseButton("GiveUp"));
    EXPECT_EQ(Carried(), 0) << "the carried resource is taken";
    EXPECT_EQ(Statistics().PlayerDieCount, 1);
    EXPECT_EQ(endDiving, 0) << "the sinking is shown first";

    Frames(30);  // the 0.5 s sinking shot
    EXPECT_EQ(endDiving, 1);
    EXPECT_EQ(diver->transform().position(), Vector3(-6, 0, -6)) << "where it stood before the spawn point";
    EXPECT_EQ(diver->MotionState(), Motion::InGround);
    EXPECT_EQ(lift->CurrentFloorIndex(), 0);
    EXPECT_TRUE(lift->IsWaiting());
    EXPECT_EQ(lift->transform().position(), Vector3(0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectAirRate(+2, 30)) << "back on the island the tank refills";
    Frames(30);
    EXPECT_FALSE(losePanel->IsShown());

    // The next dive starts once more; what the lost dive set aside is forfeited then.
    ASSERT_TRUE(SteerUntil({0.7f, 0.7f}, [this] { return lift->GetLiftWindow() != nullptr; }))
        << "the diver never walked from its return point into the cabin; it is at " << Where();
    ASSERT_NO_FATAL_FAILURE(Ride("Down", 1));
    EXPECT_EQ(startDiving, 2);
    EXPECT_EQ(endDiving, 1);
    EXPECT_EQ(Statistics().PlayerDieCount, 1);
    EXPECT_EQ(Carried(), 0);
    EXPECT_EQ(Game::InventoryManager::ClosedItemCount(), 0);
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

TEST_F(EmptyTank, ContinuingAfterTheRewardedAdRefillsTheTankAndTheDiveGoesOn) {
    ASSERT_NO_FATAL_FAILURE(DiveUntilTheAirIsOut());
    Tap(LoseButton("Continue"));
    const Vector3 before = diver->transform().position();
    EXPECT_TRUE(diver->IsSinking()) << "sinking while the ad plays";
    ASSERT_TRUE(FramesUntil([this] { return !diver->IsSinking(); }, 120)) << "the rewarded ad never answered";
    EXPECT_EQ(Air(), tank->MaxCapacity());
    EXPECT_EQ(diver->MotionState(), Motion::InWater);
    EXPECT_LE(diver->transform().position().y, before.y) << "it swims on from where it sank to";
    EXPECT_EQ(Carried(), 7) << "the carried items stay";
    EXPECT_EQ(Statistics().PlayerDieCount, 0) << "a continued dive is no death";
    EXPECT_EQ(endDiving, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectAirRate(-2, 10)) << "full again, and draining";

    // Swim back up into the cabin and ride home: the dive ends once.
    Frames(30);  // the panel fades out and gives the joystick back
    ASSERT_TRUE(SteerUntil({0, 1}, [this] { return lift->GetLiftWindow() != nullptr; }))
        << "the diver never swam back into the cabin; it is at " << Where();
    ASSERT_NO_FATAL_FAILURE(Ride("Up", 1));
    ASSERT_NO_FATAL_FAILURE(Ride("Up", 0));
    EXPECT_EQ(startDiving, 1);
    EXPECT_EQ(endDiving, 1);
    EXPECT_EQ(endAir, 1);
    EXPECT_EQ(Carried(), 7);
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

}  // namespace
}  // namespace sq::test
