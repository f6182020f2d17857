/*
 * Drives the diver's air tank through draining, slowing near empty, refilling at the surface and
 * holding still while the lift rides. The first fixture moves a bare transform and ticks the tank
 * by hand or through the shared frame step, in which the gauge must read the height before the
 * tank asks it for the floor. The second puts a diver into a lift cabin, so that floor and lift
 * status change together. Expected drain rates are floor times level multiplier times factor, in
 * units per second.
 */
#include <string>
#include <vector>

#include "AirTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerChecker.h"
#include "game/upgrades/GameFactoryUI.h"
#include "game/upgrades/PopupWindowsController.h"

using namespace sq;
using namespace sq::test;
using Game::DivingAirTank;

namespace {

struct AirTank : AirTest {
    void SetUp() override {
        AirTest::SetUp();
        diverTransform = &GameObject::Create("Diver")->transform();
        MakeGauge(diverTransform);
        MakeLift();
        // The signal is static and so shared by tanks; the scoped connection keeps this counter
        // from being called after the fixture is gone.
        endAir_ = DivingAirTank::OnEndAir().Connect([this] { ++endAirCount; });
    }
    // A tank of 10 with the default tuning (fill in 5 s, factor 1, slower at 30% by half).
    void MakeTank(int levelMultiplier, Game::Lift* withLift = nullptr) {
        Game::DivingAirTankData data;
        // Assigning a new tank drops the former one, so a test that loops over cases starts each
        // from a full 10 units.
        tank = std::make_unique<DivingAirTank>(gauge, withLift ? withLift : lift, data, 0.3f, 0.5f,
                                               levelMultiplier);
    }
    void GoToFloor(int floor) {
        // Heights lie 5 units under a marker, so floor 2 is y = -25. The gauge has to be updated
        // by hand here, because the tank takes its floor from the gauge and not from the
        // transform.
        diverTransform->SetPosition({0, HeightOfFloor(floor), 0});
        gauge->DoUpdate(kDt);
        ASSERT_EQ(gauge->CurrentFloor(), floor);
    }
    // Air used per second over a short step.
    float DrainRate() {
        float before = tank->CurrentCapacity();
        // The step is short enough not to cross the threshold: from 3.1 units at 1 per second it
        // ends at 3.09, still above 3.
        tank->DoUpdate(0.01f);
        return (before - tank->CurrentCapacity()) / 0.01f;
    }

    Transform* diverTransform = nullptr;
    int endAirCount = 0;
    ScopedConnection endAir_;
};

}  // namespace

TEST_F(AirTank, DrainsByFloorAndLevelAndSlowsAtTheThreshold) {
    struct Case {
        const char* name;
        int floor;
        int levelMultiplier;
        float drainFirst;  // seconds at full rate before measuring
        float rate;
    };
    // The full rate is floor times level, so floor 3 of level 2 gives 6 per second and half of
    // that when low. At that rate 8/6 s is worth 8 of the 10 units, which leaves 20%. The 7.0 s
    // case lands on the threshold itself, which already counts as low.
    const std::vector<Case> cases = {
        {"31% on floor 1 of level 1", 1, 1, 6.9f, 1.0f},
        {"exactly 30% on floor 1 of level 1", 1, 1, 7.0f, 0.5f},
        {"full on floor 3 of level 2", 3, 2, 0, 6.0f},
        {"20% on floor 3 of level 2", 3, 2, 8.0f / 6.0f, 3.0f},
        {"full on floor 2 of level 3", 2, 3, 0, 6.0f},
    };
    for (const Case& c : cases) {
        MakeTank(c.levelMultiplier);
        GoToFloor(c.floor);
        if (c.drainFirst > 0) tank->DoUpdate(c.drainFirst);
        EXPECT_NEAR(DrainRate(), c.rate, 1e-3f) << c.name;
    }
}

TEST_F(AirTank, FullTankOnFloor3OfLevel2EmptiesAfterSixThenThreePerSecond) {
    MakeTank(2);
    // No gauge update is needed here, since Step runs the gauge before the tank in every frame.
    diverTransform->SetPosition({0, HeightOfFloor(3), 0});
    int frames = 0;
    // The cap of 600 frames, 10 s, ends the loop if the tank never announces that it is empty.
    while (endAirCount == 0 && frames < 600) {
        Step();
        ++frames;
    }
    // 7 units at 6/s, then 3 at 3/s: 7/6 + 1 seconds.
    EXPECT_NEAR(frames, (7.0f / 6.0f + 1.0f) * 60, 2);
    EXPECT_EQ(tank->CurrentCapacity(), 0);
    EXPECT_EQ(endAirCount, 1);
    Step(120);
    EXPECT_EQ(endAirCount, 1) << "an empty tank announces nothing more";
    EXPECT_EQ(tank->CurrentCapacity(), 0);
}

TEST_F(AirTank, RefillsAtTheSurfaceInTheFillTimeAndStopsAtFull) {
    MakeTank(1);
    GoToFloor(2);
    tank->DoUpdate(2.5f);  // 5 of 10 left
    // Floor 0 is above the first marker, where the same update call adds air instead of taking it.
    GoToFloor(0);
    Step(75);  // 1.25 s at 2 per second
    EXPECT_NEAR(tank->CurrentCapacity(), 7.5f, 0.05f);
    // The missing 2.5 units need another 1.25 s. Two seconds overshoot that, so the exact 10 below
    // shows the clamp at the maximum.
    Step(120);
    EXPECT_EQ(tank->CurrentCapacity(), 10);
    EXPECT_EQ(tank->GetProgress(), 1);
}

TEST_F(AirTank, AirStaysPutWhileTheLiftIsNotWaitingOrWithoutAGauge) {
    // MakeLift overwrites the fixture's lift, so the waiting one is kept aside for the second tank
    // below.
    Game::Lift* waiting = lift;
    Game::Lift* riding = MakeLift(false);
    ASSERT_NE(riding->Status(), Game::Lift::LiftStatusType::WaitStartMove);
    MakeTank(1, riding);
    GoToFloor(1);
    tank->DoUpdate(3);
    EXPECT_EQ(tank->CurrentCapacity(), 10) << "no drain while the lift is not waiting";

    // This lift is waiting, which leaves the missing gauge as the reason why 100 s take nothing
    // from a tank of 10.
    DivingAirTank noGauge(nullptr, waiting, Game::DivingAirTankData{}, 0.3f, 0.5f, 1);
    noGauge.DoUpdate(100);
    EXPECT_EQ(noGauge.CurrentCapacity(), 10);
    EXPECT_EQ(noGauge.GetCurrentFloor(), 0);
    EXPECT_EQ(endAirCount, 0);
}

TEST_F(AirTank, CapacityRefillAndProgress) {
    MakeTank(1);
    GoToFloor(1);
    tank->DoUpdate(5);
    EXPECT_FLOAT_EQ(tank->GetProgress(), 0.5f);
    EXPECT_EQ(tank->GetCurrentFloor(), 1);
    tank->SetMaxCapacity(25);  // an air-capacity upgrade: full at the new size
    EXPECT_EQ(tank->MaxCapacity(), 25);
    EXPECT_EQ(tank->CurrentCapacity(), 25);
    // Takes some air out first, so that Refill has something to restore.
    tank->DoUpdate(5);
    tank->Refill();
    EXPECT_EQ(tank->CurrentCapacity(), 25);
    tank->SetMaxCapacity(0);
    EXPECT_EQ(tank->GetProgress(), 0) << "no division by a zero capacity";
}

TEST_F(AirTank, TakesItsTuningFromTheGeneralSettings) {
    // GeneralSettings.json: capacity 20, fill in 4 s, factor 2, slower at or below 50% by a quarter.
    DivingAirTank fromSettings(gauge, lift);
    EXPECT_EQ(fromSettings.MaxCapacity(), 20);
    EXPECT_EQ(fromSettings.LevelMultiplier(), 1) << "no gameplay controller: the first level";
    // On floor 1 of level 1 the factor of 2 alone sets the rate: one second takes 2 units, 20 to
    // 18.
    GoToFloor(1);
    float before = fromSettings.CurrentCapacity();
    fromSettings.DoUpdate(1);
    EXPECT_FLOAT_EQ(before - fromSettings.CurrentCapacity(), 2);
    // Four seconds at 2 per second take 8 more units, 18 to 10, exactly 50%. The next second then
    // costs 0.5, a quarter of the full rate.
    fromSettings.DoUpdate(4);  // 10 of 20 left: now at the threshold
    before = fromSettings.CurrentCapacity();
    fromSettings.DoUpdate(1);
    EXPECT_FLOAT_EQ(before - fromSettings.CurrentCapacity(), 0.5f);
}

namespace {

// The diver standing in the cabin of a lift at floor 0, on the island.
struct AirRide : AirTest {
    void SetUp() override {
        AirTest::SetUp();
        MakeGround();
        // Created without Init, so that the cabin's fields can be filled in before the lift starts
        // to use them.
        MakeLift(false);
        {
            // Holds back Awake of the components added in this block until their fields are set.
            Engine::ConstructionScope scope;
            auto* cabin = lift->gameObject().AddComponent<BoxCollider>();
            cabin->SetIsTrigger(true);
            cabin->SetSize({4, 4, 4});
            auto* checker = lift->gameObject().AddComponent<Game::PlayerChecker>();
            // Where the diver stands in the cabin: at its own height above the floor.
            Transform* point = &GameObject::Create("LiftPoint", &lift->transform())->transform();
            point->SetLocalPosition({0, 1, 0});
            SetFields(lift, R"({"_playerChecker": {"$ref": "cabin"}, "_liftPoint": {"$ref": "point"}})",
                      {{"cabin", checker}, {"point", point}});
        }
        factory_ = std::make_unique<Game::GameFactoryUI>(Ref<Game::GameFactoryUIData>(), &popups_);
        lift->Init(LiftControllerForTests(), factory_.get());
        MakeDiver(lift->transform().position() + Vector3{0, 1, -0.5f}, false);
        // The gauge follows the diver and not the lift, so the floor changes only if the lift
        // really carries him.
        MakeGauge(&diver->transform());
        tank = std::make_unique<DivingAirTank>(gauge, lift, Game::DivingAirTankData{}, 0.3f, 0.5f, 1);
        diver->Init(joystick, tank.get(), gauge, nullptr);
        Step(2);
    }
    void TearDown() override {
        // The tank was built on the gauge and lift, so it goes before the scene does. The factory
        // goes last, because the lift was handed a plain pointer to it.
        tank.reset();
        AirTest::TearDown();
        factory_.reset();
    }
    // Ticks through a whole ride; the air must not change on the way. False when it never ends.
    bool RideAndWatchTheAir(float& air, int& deepestFloor) {
        air = tank->CurrentCapacity();
        bool started = false;
        // At most 900 frames, 15 s, so a lift that gets stuck fails the test instead of hanging
        // it.
        for (int i = 0; i < 900; ++i) {
            Step();
            // Read before the arrival check, so the floor reached on the last frame is included.
            // The value is only ever raised, so the caller must start it at 0.
            deepestFloor = std::max(deepestFloor, gauge->CurrentFloor());
            // Waiting again after at least one moving frame means arrival; waiting on the very
            // first frame means the ride never began.
            if (lift->IsWaiting()) {
                if (!started) ADD_FAILURE() << "the ride never started";
                return started;
            }
            started = true;
            // An exact comparison is right here: an untouched value has no rounding to allow for.
            if (tank->CurrentCapacity() != air) {
                ADD_FAILURE() << "air " << tank->CurrentCapacity() << " != " << air << " at frame " << i
                              << " on floor " << gauge->CurrentFloor();
                return false;
            }
        }
        ADD_FAILURE() << "the ride never ended; lift status " << static_cast<int>(lift->Status())
                      << ", diver at " << diver->transform().position().y;
        return false;
    }
    Game::PopupWindowsController popups_;
    std::unique_ptr<Game::GameFactoryUI> factory_;
};

}  // namespace

TEST_F(AirRide, AirNeitherDrainsNorRefillsDuringARide) {
    ASSERT_TRUE(lift->IsWaiting());
    lift->StartMoveDown();
    ASSERT_TRUE(lift->IsPrepare()) << "the diver stands in the cabin";
    float air = 0;
    int deepest = 0;
    ASSERT_TRUE(RideAndWatchTheAir(air, deepest));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(lift->CurrentFloorIndex(), 1);
    // One second at 1 per second on floor 1 takes the full 10 down to 9.
    Step(60);
    EXPECT_NEAR(tank->CurrentCapacity(), 9, 0.05f) << "waiting at floor 1: drains";

    lift->StartMoveUp();
    ASSERT_TRUE(lift->IsPrepare());
    ASSERT_TRUE(RideAndWatchTheAir(air, deepest)) << "no refill on the way up";
    EXPECT_EQ(gauge->CurrentFloor(), 0);
    Step(15);
    // The second ride stored its own starting value in air, about 9; 15 frames are 0.25 s, worth
    // 0.5 units.
    EXPECT_NEAR(tank->CurrentCapacity(), air + 0.5f, 0.05f) << "back at the surface: refills at 2 per second";
}
