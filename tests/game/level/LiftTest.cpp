/*
 * Drives the lift through its statuses: None until Init, WaitStartMove at a floor, PrepareToMove
 * while the diver settles and the delay runs, Moving, then WaitStartMove again. A ride needs a
 * diver in the cabin and an unlocked floor in the chosen direction. The tests follow doors,
 * window, number display, events and the diver's parent along that path, and also cover empty
 * floor data, unusable speeds, resets in mid-ride and the panel shown on the return to floor 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/NextFrameCall.h"
#include "game/level/WellDonePanel.h"
#include "game/progression/ConditionManager.h"
#include "tests/game/level/LiftSceneSupport.h"

namespace sq::test {
namespace {

using Status = Game::Lift::LiftStatusType;

class LiftTest : public LiftScene {
protected:
    std::string Number() { return Child(lift_, "Number")->GetComponent<TextMesh>()->text; }
    Game::LiftWindow* Window() { return lift_->GetLiftWindow(); }
    Game::WellDonePanel* WellDone() { return Child(lift_, "WellDone")->GetComponent<Game::WellDonePanel>(); }
    bool Shown(const char* path) { return Child(Window(), path)->activeSelf(); }
    void Press(const char* path) { Child(Window(), path)->GetComponent<Button>()->Press(); }
    // Seconds from the diver settling in the cabin (mover switched off) to the ride's start.
    float WaitBeforeRide() {
        // Call it after a ride has been requested. EXPECT is used because the ASSERT macros need a
        // function returning void. Both moments are seen at frame boundaries, so callers allow an
        // error of one and a half frames, or 0.025 s.
        EXPECT_TRUE(TickUntil([&] { return !MoverOn(); })) << "the diver never reached the lift point";
        float settled = Time::time();
        EXPECT_EQ(lift_->Status(), Status::PrepareToMove);
        EXPECT_TRUE(TickUntil([&] { return lift_->IsMoving(); }));
        return Time::time() - settled;
    }
};

TEST_F(LiftTest, InitStandsAtFloorZeroWithOpenDoors) {
    // Instantiating the lift is not enough: it stays in None until Build calls Init.
    EXPECT_EQ(lift_->Status(), Status::None);
    Build();
    EXPECT_EQ(lift_->Status(), Status::WaitStartMove);
    EXPECT_EQ(lift_->transform().position(), FloorPosition(0));
    EXPECT_EQ(lift_->CurrentFloorIndex(), 0);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_EQ(Number(), "0");
    EXPECT_EQ(Window(), nullptr) << "nobody in the cabin";
    EXPECT_EQ(lift_->TutorialArrowTarget(), &lift_->transform().Find("Arrow")->gameObject().transform());
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(LiftTest, LiftWithoutFloorsLogsAndStaysInNone) {
    // Must happen before Build, since Init is where the lift looks at its floors.
    area_->GetLiftData().FloorDatas.clear();
    Build();
    EXPECT_TRUE(log_->Contains("Lift Lift(Clone): FloorDatas is empty", LogType::Error)) << Errors();
    EXPECT_EQ(lift_->Status(), Status::None);
    // A diver in the cabin and a request to move are what normally start a ride; without floors
    // neither may bring the lift out of None.
    StepIntoCabin();
    lift_->StartMoveDown();
    Tick(5);
    EXPECT_EQ(lift_->Status(), Status::None);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(startDiving_, 0);
}

TEST_F(LiftTest, CabinZoneOpensAndClosesTheWindowWhileWaiting) {
    Build();
    StepIntoCabin();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(windowsShown_, 1);
    EXPECT_EQ(Window()->GetLift(), lift_);
    // Floor 0: never up; floor 1 is locked.
    EXPECT_FALSE(Shown("Up"));
    EXPECT_TRUE(Shown("UpBlackout"));
    EXPECT_FALSE(Shown("Down"));
    EXPECT_TRUE(Shown("DownBlackout"));

    StepOutOfCabin();
    EXPECT_EQ(Window(), nullptr);
    StepIntoCabin();
    EXPECT_EQ(windowsShown_, 2);
    ASSERT_NE(Window(), nullptr);
    // The window's own close button: the lift forgets it and opens a new one next time.
    Window()->Close();
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(LiftTest, LockedDirectionOrEmptyCabinIgnoresTheRide) {
    Build();
    lift_->StartMoveDown();  // floor 1 is open below, but nobody is in the cabin
    StepIntoCabin();
    lift_->StartMoveDown();  // now in the cabin, but floor 1 is locked
    lift_->StartMoveUp();    // nothing above floor 0
    // Half a second is twice the 0.25 s delay used at the island, so a ride accepted by mistake
    // would show in the status, the event count or the diver's mover.
    Tick(30);
    EXPECT_EQ(lift_->Status(), Status::WaitStartMove);
    EXPECT_EQ(startDiving_, 0);
    EXPECT_TRUE(MoverOn());
}

TEST_F(LiftTest, DiveDownAndBackRaisesEachEventOnce) {
    // Unlocks floor 1 before Build, because the controller applies the saved floors when it is
    // constructed.
    state_.OpenFloorIndices = {1};
    Build();
    StepIntoCabin();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Shown("Down"));
    EXPECT_FALSE(Shown("DownBlackout"));

    int conditionUpdates = 0;
    ScopedConnection conditions =
        Conditions::ConditionManager::OnConditionUpdated().Connect([&] { ++conditionUpdates; });
    Press("Down");
    // The first press has already moved the status to PrepareToMove. If the second were accepted,
    // startDiving_ would be 2 below.
    lift_->StartMoveDown();  // a second press while the doors close changes nothing
    EXPECT_EQ(lift_->Status(), Status::PrepareToMove);
    EXPECT_FALSE(DoorsOpen());
    // Raised at the press, before the lift moves; startMoving_ is checked after the delay.
    EXPECT_EQ(startDiving_, 1);
    EXPECT_EQ(Window(), nullptr);
    // Parented to the lift, the diver is carried along by the lift's own movement until arrival
    // clears the parent.
    EXPECT_EQ(player_->transform().parent(), &lift_->transform());

    EXPECT_NEAR(WaitBeforeRide(), 0.25f, 1.5f / 60) << "below the island: the camera's framing time";
    EXPECT_EQ(startMoving_, 1);
    // Covers the 10 units to floor 1. The height is compared within 0.1, while floor index and
    // number must match exactly.
    ASSERT_TRUE(TickUntil([&] { return lift_->IsWaiting(); }));
    EXPECT_NEAR(lift_->transform().position().y, FloorPosition(1).y, 0.1f);
    EXPECT_EQ(lift_->CurrentFloorIndex(), 1);
    EXPECT_EQ(Number(), "1");
    EXPECT_EQ(endMoving_, 1);
    EXPECT_EQ(endDiving_, 0) << "not at floor 0";
    EXPECT_FALSE(WellDone()->IsShown());
    EXPECT_TRUE(DoorsOpen());
    EXPECT_EQ(player_->transform().parent(), nullptr) << "the diver is released";
    EXPECT_TRUE(MoverOn());
    // The counter was connected just before the press, so the whole ride down accounts for exactly
    // one update.
    EXPECT_EQ(conditionUpdates, 1);
    ASSERT_NE(Window(), nullptr) << "the diver still stands in the cabin";
    EXPECT_TRUE(Shown("Up"));
    EXPECT_FALSE(Shown("Down")) << "floor 2 is locked";

    Press("Up");
    EXPECT_NEAR(WaitBeforeRide(), 1.0f, 1.5f / 60) << "in the sea: one second";
    ASSERT_TRUE(TickUntil([&] { return lift_->IsWaiting(); }));
    EXPECT_EQ(lift_->CurrentFloorIndex(), 0);
    EXPECT_EQ(Number(), "0");
    EXPECT_TRUE(WellDone()->IsShown());
    // Still 1: this ride began at floor 1, and a dive starts when the lift leaves floor 0. Its end
    // is raised on arriving at floor 0, so the two events pair up once per round trip, while the
    // moving events count both rides.
    EXPECT_EQ(startDiving_, 1);
    EXPECT_EQ(endDiving_, 1);
    EXPECT_EQ(startMoving_, 2);
    EXPECT_EQ(endMoving_, 2);
    // Two seconds exceed both delays, 0.25 s and 1 s, so a leftover timer would have fired by now.
    Tick(120);
    EXPECT_EQ(startDiving_ + endDiving_, 2) << "nothing more while standing";
}

// The lift moved away from its floor for ever with a negative authored speed.
TEST_F(LiftTest, NonPositiveSpeedStillReachesTheFloor) {
    for (float speed : {-10.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        // Set before Build, since the speed is judged there. Zero would leave the lift standing
        // and -10 would drive it the wrong way, so both are replaced by 10.
        area_->GetLiftData().Speed = speed;
        state_.OpenFloorIndices = {1};
        log_->Clear();
        Build();
        // Build clears the log before it initialises the lift, so each speed has to produce its
        // own warning.
        EXPECT_TRUE(log_->Contains("is not positive; the lift travels at 10", LogType::Warning)) << Errors();
        StepIntoCabin();
        lift_->StartMoveDown();
        ASSERT_TRUE(TickUntil([&] { return lift_->IsMoving(); }));
        float startY = lift_->transform().position().y;
        Tick();
        EXPECT_LT(lift_->transform().position().y, startY) << "heading for floor 1 below";
        // 10 units at speed 10 take one second, or about 60 frames; the limit of 120 leaves room
        // without hiding a much slower lift.
        ASSERT_TRUE(TickUntil([&] { return lift_->IsWaiting(); }, 120));
        EXPECT_EQ(lift_->CurrentFloorIndex(), 1);
        // Brings the lift back to floor 0, so the next speed is tested on the same ride down.
        lift_->ResetToDefault();
    }
}

TEST_F(LiftTest, ResetReturnsToFloorZeroFromAnyStatus) {
    struct Case {
        const char* name;
        std::function<bool(Game::Lift&)> reached;
    };
    // One state for each stage of a ride down: during the delay, under way, and arrived. A height
    // below -3 means that almost a third of the 10 units is behind the lift, so the reset has a
    // real distance to undo.
    const Case cases[] = {
        {"PrepareToMove", [](Game::Lift& l) { return l.IsPrepare(); }},
        {"Moving", [](Game::Lift& l) { return l.IsMoving() && l.transform().position().y < -3; }},
        {"WaitStartMove at floor 1",
         [](Game::Lift& l) { return l.IsWaiting() && l.CurrentFloorIndex() == 1; }},
    };
    state_.OpenFloorIndices = {1};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepIntoCabin();
        lift_->StartMoveDown();
        ASSERT_TRUE(TickUntil([&] { return c.reached(*lift_); }));
        // The checks that follow run without a tick, so the reset must finish in this call and not
        // glide back over several frames.
        lift_->ResetToDefault();
        EXPECT_EQ(lift_->Status(), Status::WaitStartMove);
        EXPECT_EQ(lift_->CurrentFloorIndex(), 0);
        EXPECT_EQ(lift_->transform().position(), FloorPosition(0));
        EXPECT_EQ(Number(), "0");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_FALSE(Cabin()->HasPlayer()) << "the cabin forgets the diver";
        // The sinking flow puts the diver back on the island itself.
        player_->transform().SetParent(nullptr);
        player_->EndMoveInLift();
        // Two seconds outlast both ride delays. This matters most for the PrepareToMove case,
        // where a start was pending when the reset came.
        Tick(120);
        EXPECT_EQ(lift_->Status(), Status::WaitStartMove) << "no delayed ride start survives the reset";
        EXPECT_EQ(lift_->transform().position(), FloorPosition(0));
    }
}

TEST_F(LiftTest, WellDonePanelButtonAsksForAnInterstitialAndHides) {
    Build();
    int token = 0, closed = 0;
    // The address of token identifies this handler; the Remove at the end passes the same address
    // with an empty lambda. The handler captures locals, so it must be gone before the test
    // returns.
    ZUV::ADS::AdsManager::OnInterstitialClosed.Add({&token, [&] { ++closed; }});
    Game::WellDonePanel* panel = WellDone();
    panel->Show();
    // Gives the panel half a second to reach full scale; the same time is allowed for shrinking to
    // zero after Complete.
    Tick(30);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(Child(lift_, "WellDone/Panel")->transform().localScale(), Vector3::one());
    panel->Complete();
    // Runs the calls queued for the next frame at once, so closed can be checked without an engine
    // tick.
    ZUV::Utility::NextFrameCall::RunPending();
    EXPECT_EQ(closed, 1) << "the interstitial was asked for (the stand-in closes it at once)";
    Tick(30);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Child(lift_, "WellDone/Panel")->transform().localScale(), Vector3::zero());
    ZUV::ADS::AdsManager::OnInterstitialClosed.Remove({&token, [] {}});
}

}  // namespace
}  // namespace sq::test
