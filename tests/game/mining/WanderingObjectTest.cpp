// Wandering mining objects: patrol order, moving to a point and idling there, hiding from the
// diver and picking a random state again when the diver leaves.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/mining/MiningObjectMovement.h"
#include "game/mining/PatrolPath.h"
#include "game/mining/RandomUtils.h"
#include "game/mining/TransformRotator.h"
#include "game/mining/WanderingTypes.h"
#include "game/player/PlayerChecker.h"

namespace sq::test {
namespace {

using Game::MiningObjectMovement;
using Type = Game::MiningObjectMovementType;

// 60 frames make one second; at the crab's speed of 2 a frame moves it 1/30 of a unit.
constexpr float kFrame = 1.0f / 60.0f;

// A crab with speed 2 and 1 s of idling, a patrol of three points and a separate zone.
constexpr const char* kReef = R"({"name": "Reef", "children": [
  {"name": "Path", "components": [{"$type": "Game.Scripts.Mining.PatrolPath", "id": "path",
      "_data": {"PatrolPoints": [{"$ref": "p0"}, {"$ref": "p1"}, {"$ref": "p2"}]}}],
   "children": [
     {"name": "P0", "transform": {"localPosition": [0, 0, 3]}, "components": [], "id": "p0"},
     {"name": "P1", "transform": {"localPosition": [3, 0, 3]}, "id": "p1"},
     {"name": "P2", "transform": {"localPosition": [3, 0, 0]}, "id": "p2"}]},
  {"name": "Zone", "components": [{"$type": "Game.Scripts.Player.PlayerChecker", "id": "zone"}]},
  {"name": "Crab", "components": [
     {"$type": "Animator", "id": "anim"},
     {"$type": "Game.Scripts.Mining.TransformRotator", "id": "rot", "_speed": 4},
     {"$type": "Game.Scripts.Mining.MiningObjectMovement", "_animator": {"$ref": "anim"},
      "_hideAnimName": "Hide", "_moveAnimName": "Walk", "_idleAnimName": "Rest",
      "_playerChecker": {"$ref": "zone"}, "_patrolPath": {"$ref": "path"}, "_maxIdleTime": 1,
      "_speed": 2, "_transformRotator": {"$ref": "rot"}}]}]})";

// The state names must match the `_hideAnimName`, `_moveAnimName` and `_idleAnimName` values in
// kReef, as the tests read the animator's current state by these names.
std::unique_ptr<AnimatorController> CrabController() {
    auto c = std::make_unique<AnimatorController>();
    c->SetName("Crab");
    c->clips = {{"Rest", 1, true, {}}, {"Walk", 1, true, {}}, {"Hide", 1, false, {}}};
    AnimatorLayerData base;
    base.name = "Base";
    for (const char* s : {"Rest", "Walk", "Hide"})
        base.states.push_back({s, s, 1, {}});
    c->layers = {base};
    return c;
}

// Builds the reef from kReef for each test and keeps raw pointers into it. The template and the
// animator controller belong to the fixture, the scene objects to the engine.
class WanderingObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Debug::AddSink(log_);
        // The types are made known before ParseTemplate, because the JSON names its components by
        // type string.
        Game::RegisterWanderingTypes();
        Game::PlayerChecker::StaticType();
        Animator::StaticType();
        // A fixed seed makes the random choices of the movement repeatable from run to run.
        Game::RandomUtils::SetSeed(7);
        reefTemplate_ = Resources::ParseTemplate("Reef", kReef);
        ASSERT_NE(reefTemplate_, nullptr);
        GameObject* reef = Resources::Instantiate(reefTemplate_.get());
        ASSERT_NE(reef, nullptr);
        crab_ = &reef->transform().Find("Crab")->gameObject();
        zone_ = reef->transform().Find("Zone")->gameObject().GetComponent<Game::PlayerChecker>();
        path_ = reef->transform().Find("Path")->gameObject().GetComponent<Game::PatrolPath>();
        movement_ = crab_->GetComponent<MiningObjectMovement>();
        ASSERT_NE(movement_, nullptr);
        controller_ = CrabController();
        // The animator gets a raw pointer, so controller_ has to outlive its use by the crab.
        crab_->GetComponent<Animator>()->SetRuntimeAnimatorController(controller_.get());
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        // gtest destroys the fixture after TearDown, so the engine lets go of the scene before the
        // controller and the template are freed.
        Engine::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kFrame);
    }
    std::string State() const { return crab_->GetComponent<Animator>()->GetCurrentStateName(0); }
    Vector3 Position() const { return crab_->transform().position(); }
    // Puts the crab back to a known state: idling at the origin, patrol from its first point.
    void StartIdleAtOrigin() {
        // Changing to the type already current does nothing, so going through Hide first makes
        // sure that Idle is entered anew with a full idle time.
        movement_->ChangeType(Type::Hide);
        crab_->transform().SetPosition({0, 0, 0});
        // Without this the patrol would go on from wherever an earlier move left it.
        path_->Clear();
        movement_->ChangeType(Type::Idle);
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    std::unique_ptr<Template> reefTemplate_;
    std::unique_ptr<AnimatorController> controller_;
    GameObject* crab_ = nullptr;
    Game::PlayerChecker* zone_ = nullptr;
    Game::PatrolPath* path_ = nullptr;
    MiningObjectMovement* movement_ = nullptr;
};

TEST_F(WanderingObjectTest, PatrolPathVisitsItsPointsInListOrderCyclically) {
    path_->Clear();
    const Vector3 expected[] = {{0, 0, 3}, {3, 0, 3}, {3, 0, 0}, {0, 0, 3}, {3, 0, 3}};
    for (int i = 0; i < 5; ++i) {
        int index = -1;
        EXPECT_EQ(path_->GetPositionAndUpdate(index), expected[i]) << "visit " << i;
        // The index wraps with the list: visits 0 to 4 give 0, 1, 2, 0, 1.
        EXPECT_EQ(index, i % 3);
    }
    // The next visit would have been index 2; after Clear() it is the first point again.
    path_->Clear();
    EXPECT_EQ(path_->GetPositionAndUpdate(), expected[0]);
}

TEST_F(WanderingObjectTest, PatrolPathWithoutPointsSaysSoAndKeepsThePathPosition) {
    GameObject* empty = GameObject::Create("Empty path");
    empty->transform().SetPosition({5, 1, 5});
    auto* path = empty->AddComponent<Game::PatrolPath>();
    // With no points the path answers with its own position, leaves its index at 0 and logs an
    // error instead of failing.
    EXPECT_EQ(path->GetPositionAndUpdate(), Vector3(5, 1, 5));
    EXPECT_EQ(path->CurrentPointIndex(), 0);
    EXPECT_TRUE(log_->Contains("at least one", LogType::Error));
}

TEST_F(WanderingObjectTest, MovesAtItsSpeedStopsWithinReachIdlesThenGoesOnToTheNextPoint) {
    StartIdleAtOrigin();
    EXPECT_EQ(State(), "Rest");
    Frames(30);
    EXPECT_EQ(movement_->Type(), Type::Idle) << "idles for _maxIdleTime = 1 s";
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    // 30 + 31 = 61 frames, one more than the idle second, so that rounding in the sum of 1/60
    // steps cannot hold the change back.
    Frames(31);
    ASSERT_EQ(movement_->Type(), Type::Move);
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(movement_->NextMovePosition(), Vector3(0, 0, 3));

    Frames(30);  // 2 units/s for 0.5 s
    EXPECT_NEAR(Position().z, 1.0f, 0.05f);
    EXPECT_NEAR(Vector3::Angle(crab_->transform().forward(), Vector3::forward()), 0.0f, 0.5f)
        << "turned towards the point it walks to";

    // Stops once within a squared distance of 0.1 (0.316 units), short of the point.
    Frames(60);
    EXPECT_EQ(movement_->Type(), Type::Idle);
    EXPECT_EQ(State(), "Rest");
    const Vector3 stop = Position();
    EXPECT_LE((Vector3(0, 0, 3) - stop).sqrMagnitude(), 0.1f);
    // Steps of 1/30 from the origin give z = 2.667 after 80 frames, a squared distance of 0.111
    // and still too far. Frame 81 gives z = 2.7 and 0.09, which is within reach; one frame more
    // would give 0.071 and fail here.
    EXPECT_GT((Vector3(0, 0, 3) - stop).sqrMagnitude(), 0.08f) << "stopped at the first frame within reach";
    Frames(20);
    EXPECT_EQ(Position(), stop) << "idling stands still";

    // About 9 of the 60 frames above were already idle, so 9 + 20 + 45 = 74 frames pass the idle
    // second and the crab is walking again.
    Frames(45);
    ASSERT_EQ(movement_->Type(), Type::Move);
    EXPECT_EQ(movement_->NextMovePosition(), Vector3(3, 0, 3));
    Frames(60);
    // The heading is taken from the place where the crab stopped, not from the patrol point: from
    // z = 2.7 the way to (3, 0, 3) lies at about 84° from forward, not 90°. It needs some 80
    // frames, so the crab is still walking when this is checked.
    const Vector3 heading = (Vector3(3, 0, 3) - stop).normalized();
    EXPECT_NEAR(Vector3::Angle(crab_->transform().forward(), heading), 0.0f, 0.5f)
        << "turned towards the next point";
}

TEST_F(WanderingObjectTest, HidesWhileTheDiverIsNearAndPicksIdleOrMoveWhenTheDiverLeaves) {
    std::set<Type> picked;
    // One seed yields one pick, so several are tried until both outcomes have had a chance; fixed
    // seeds keep the result the same on each run.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Game::RandomUtils::SetSeed(seed);
        StartIdleAtOrigin();
        movement_->ChangeType(Type::Move);
        // Ten frames cover about a third of a unit of the three to the first point, so the crab is
        // interrupted in mid-walk and not on arrival.
        Frames(10);
        // The zone's event is raised directly, so the test needs neither a diver nor a collider.
        zone_->OnPlayerEnter().Invoke();
        EXPECT_EQ(movement_->Type(), Type::Hide);
        EXPECT_EQ(State(), "Hide");
        EXPECT_FALSE(movement_->IsMove());
        const Vector3 hiding = Position();
        Frames(30);
        EXPECT_EQ(Position(), hiding) << "a hiding object stays put";

        zone_->OnPlayerExit().Invoke();
        // No frame runs after the exit event, so the new state has to be picked inside the event
        // itself.
        ASSERT_TRUE(movement_->Type() == Type::Idle || movement_->Type() == Type::Move);
        picked.insert(movement_->Type());
    }
    EXPECT_EQ(picked.size(), 2u) << "both Idle and Move come up";
}

TEST_F(WanderingObjectTest, ChangeTypeRejectsValuesOutsideTheEnumerationAndKeepsItsState) {
    StartIdleAtOrigin();
    // The cast gets a value past the compiler that the movement must refuse by throwing before it
    // touches its state; the next check still finds Idle.
    EXPECT_THROW(movement_->ChangeType(static_cast<Type>(7)), std::out_of_range);
    EXPECT_EQ(movement_->Type(), Type::Idle);
    movement_->ChangeType(Type::Idle);  // already current: the idle timer keeps running
    Frames(61);
    EXPECT_EQ(movement_->Type(), Type::Move);
}

TEST_F(WanderingObjectTest, ADestroyedObjectStopsListeningToItsZone) {
    EXPECT_EQ(zone_->OnPlayerEnter().ListenerCount(), 1u);
    Engine::Destroy(crab_);
    // The listeners are counted after a frame, which lets the destruction take effect.
    Frames(1);
    EXPECT_EQ(zone_->OnPlayerEnter().ListenerCount(), 0u);
    EXPECT_EQ(zone_->OnPlayerExit().ListenerCount(), 0u);
    // The zone is a separate object and outlives the crab; raising its event must no longer reach
    // the destroyed movement.
    zone_->OnPlayerEnter().Invoke();
}

}  // namespace
}  // namespace sq::test
