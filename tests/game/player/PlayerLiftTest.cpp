/*
 * Checks how a diver is brought into a lift and let out again. PrepareToMoveInLift parents the
 * diver to the lift and, on the ground or in water, gives the matching logic a target; frames then
 * run until the arrival callback fires. EndMoveInLift undoes the parenting, switches the mover
 * back on and picks walking or swimming from the depth gauge's floor. The fixture counts callbacks
 * instead of setting a flag, so a repeated call shows up.
 */
#include "PlayerTestSupport.h"
#include "game/player/PlayerSwimLogic.h"
#include "game/player/RegisterAirTypes.h"

using namespace sq;
using namespace sq::test;

namespace {

struct IntoLift : PlayerTest {
    void SetUp() override {
        PlayerTest::SetUp();
        lift = &GameObject::Create("Lift")->transform();
        lift->SetPosition({6, 0, 0});
    }
    // Ticks until the callback ran, at most `limit` frames; the frames it took.
    int UntilArrived(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames();
            if (arrived > 0) return i;
        }
        return -1;
    }
    std::function<void()> Count() {
        return [this] { ++arrived; };
    }
    Transform* lift = nullptr;
    int arrived = 0;
};

}  // namespace

TEST_F(IntoLift, WalkingInArrivesOnceSwitchesTheMoverOffAndTurnsToTheCamera) {
    MakeGround();
    MakeDiver({0, 0, 0});
    Frames(2);
    Vector3 point{4, -0.5f, 0};  // a little below the feet: the walk stays on the ground
    diver->PrepareToMoveInLift(lift, point, Count());
    EXPECT_EQ(diver->transform().parent(), lift);
    Frames(20);
    EXPECT_EQ(AnimBool(), "Run");
    EXPECT_NEAR(ModelOff(0, 90), 0, 2.0f) << "turned toward the walk";
    // 4 units at 5 units/s: 48 frames.
    int took = UntilArrived(120);
    // The 20 frames already run above belong to the walk, so they are added to the count.
    EXPECT_NEAR(took + 20, 48, 2);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(AnimBool(), "Idle");
    Vector3 at = model->position();
    // Compared on the ground plane only, because the target lies 0.5 below a floor that the diver
    // can't pass.
    EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, {point.x, 0, point.z}), 0.05f);
    EXPECT_NEAR(diver->transform().position().y, 0, 0.1f) << "still standing on the ground";
    Frames(60);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(ModelOff(0, 180), 0, 1.0f) << "faces the camera in the cabin";

    diver->EndMoveInLift();
    EXPECT_EQ(diver->transform().parent(), nullptr);
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(diver->MotionState(), State::InGround) << "floor 0";
    EXPECT_FALSE(diver->MoveOnGroundLogic().HasTarget());
    // Push runs 3 frames and a walking frame covers 5 / 60 = 0.083, so passing 0.1 takes at least
    // two of them.
    Push({0, 1});
    EXPECT_GT(diver->transform().position().z, 0.1f) << "the stick walks again";
    EXPECT_EQ(arrived, 1);
}

TEST_F(IntoLift, SwimmingInStopsWithinReachCallsOnceAndPullsBackAtTwiceTheSpeed) {
    MakeDiver({0, 0, 0});
    diver->ChangeMotion(State::InWater);
    Vector3 point{6, 0, 0};
    diver->PrepareToMoveInLift(lift, point, Count());
    Frames(2);
    EXPECT_EQ(AnimBool(), "SwimRun");
    EXPECT_TRUE(diver->SwimLogic().IsMoving());
    // Stops as soon as the capsule's surface (radius 1 in water) comes within 0.3.
    int took = UntilArrived(120);
    EXPECT_GT(took, 0);
    EXPECT_EQ(arrived, 1);
    float gap = Vector3::Distance(mover->ClosestPoint(point), point);
    EXPECT_LE(gap, Game::PlayerSwimLogic::MoveToTargetDelta);
    // One frame covers 5 / 60 = 0.083, so a gap above 0.3 - 0.083 = 0.217 proves that the swim
    // stopped in the first frame within reach.
    EXPECT_GT(gap, Game::PlayerSwimLogic::MoveToTargetDelta - 5 * kDt);
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(diver->SwimLogic().IsMoving());
    Frames(7);
    EXPECT_EQ(AnimBool(), "Idle") << "stands in the lift instead of floating";

    // Drifted away with the mover on: pulled back at 2 x 5 units/s, without a second call.
    mover->SetEnabled(true);
    diver->transform().SetPosition({2, 0, 0});
    Frames();
    EXPECT_NEAR(diver->transform().position().x, 2 + 10 * kDt, 1e-3f);
    // The pull covers the 4 units in about 24 frames, so 60 leave time to see that the diver then
    // stays put.
    Frames(60);
    // Measured from the diver's position this time, not from the capsule's surface as at arrival.
    EXPECT_LE(Vector3::Distance(diver->transform().position(), point), 0.3f + 1e-4f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(ModelOff(0, 180), 0, 1.0f);

    diver->EndMoveInLift();
    EXPECT_FALSE(diver->SwimLogic().HasTarget());
    EXPECT_EQ(diver->MotionState(), State::InGround) << "without a depth gauge the floor reads 0";
}

TEST_F(IntoLift, OtherStatesDoNotMoveButStillRideInTheCabin) {
    MakeDiver({0, 0, 0});
    // Sinking has no way of travelling to the cabin: the diver is parented, but neither logic gets
    // a target and the callback never comes.
    diver->StartSinking();
    diver->PrepareToMoveInLift(lift, {6, 0, 0}, Count());
    EXPECT_EQ(diver->transform().parent(), lift);
    Frames(60);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(diver->SwimLogic().HasTarget());
    EXPECT_FALSE(diver->MoveOnGroundLogic().HasTarget());
}

TEST_F(IntoLift, ArrivingOnFloorZeroWalksAndBelowItSwims) {
    // Makes the gauge type known to the template parser, so it has to come before ParseTemplate.
    Game::RegisterAirTypes();
    auto level = Resources::ParseTemplate("Level", R"({
      "name": "Level",
      "components": [{"$type": "Game.Scripts.Player.DivingDepthGauge", "_floorDummy": [{"$ref": "floor1"}]}],
      "children": [{"name": "Floor1", "id": "floor1", "transform": {"localPosition": [0, -5, 0]}}]
    })");
    struct Case {
        // The only floor marker is at y = -5, so a diver at 0 is on floor 0 and one at -10 is on
        // floor 1.
        const char* name;
        float y;
        State start, arrived;
    };
    const Case cases[] = {
        {"up to the island", 0, State::InWater, State::InGround},
        {"down to floor 1", -10, State::InGround, State::InWater},
        {"staying in the water", -10, State::InWater, State::InWater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gauge = Resources::Instantiate<Game::DivingDepthGauge>(level.get());
        ASSERT_NE(gauge, nullptr);
        MakeDiver({0, c.y, 0}, true, nullptr, gauge);
        // The diver is created with the gauge, and the gauge then needs the diver's transform. The
        // update by hand gives it a reading of the diver's height before the ride starts.
        gauge->Init(&diver->transform());
        gauge->DoUpdate(kDt);
        diver->ChangeMotion(c.start);
        // The target is the diver's own place, so the case tests the choice of state and not the
        // travel.
        diver->PrepareToMoveInLift(lift, {0, c.y, 0}, Count());
        Frames(2);
        // Drops the changes from the set-up, leaving only what EndMoveInLift raises: one event, or
        // none when the state stays the same.
        changes.clear();
        diver->EndMoveInLift();
        EXPECT_EQ(diver->MotionState(), c.arrived);
        EXPECT_EQ(changes.size(), c.start == c.arrived ? 0u : 1u);
        EXPECT_TRUE(mover->enabled());
        EXPECT_EQ(diver->transform().parent(), nullptr);
        // The next case builds its own gauge and diver, so neither may stay in the world.
        Engine::DestroyImmediate(&gauge->gameObject());
        Engine::DestroyImmediate(&diver->gameObject());
    }
}

// Reached is measured from the capsule's surface: swimming up into the cabin from below, the
// diver must still ride on the cabin floor, not under it (it would arrive inside the ground).
TEST_F(IntoLift, SwimmingUpFromBelowRidesOnTheCabinFloor) {
    MakeDiver({6, -3, 0});
    diver->ChangeMotion(State::InWater);
    const Vector3 point{6, 0, 0};
    diver->PrepareToMoveInLift(lift, point, Count());
    ASSERT_GT(UntilArrived(120), 0);
    // In water the capsule's centre is 1 above the feet and its radius is 1, so its top comes
    // within 0.3 of the point while the feet are still at -2.3 or lower. The tight bound shows
    // that the diver is put on the floor, not left where reach began.
    EXPECT_NEAR(diver->transform().position().y, point.y, 1e-4f) << "feet on the cabin floor";
    EXPECT_NEAR(diver->transform().position().x, point.x, 0.05f);
}
