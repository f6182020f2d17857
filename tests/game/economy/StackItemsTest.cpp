// The carried stack: how many models show for the held amount, and how it trails the diver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/GameController.h"
#include "game/economy/FlightItemsTypes.h"
#include "game/economy/MovingStackItems.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/economy/StackItemsMovement.h"
#include "game/level/Lift.h"
#include "game/mining/TransformRotator.h"
#include "game/mining/WanderingTypes.h"
#include "game/player/Player.h"
#include "game/progression/ShowMoveToNextLevelController.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::InventoryManager;

constexpr float kFrame = 1.0f / 60.0f;

// Builds the prefab JSON for a stack of any size. Child Mi carries the id "mi" and _itemViews
// refers to those ids in the same order, so for two models the views are m0, m1 and the children
// M0, M1. Shown() relies on this match: its digit i speaks for view i. The separator is left out
// for i = 0, as JSON allows no leading comma.
std::string StackTemplate(int models) {
    std::string refs, children;
    for (int i = 0; i < models; ++i) {
        refs += std::string(i ? ", " : "") + "{\"$ref\": \"m" + std::to_string(i) + "\"}";
        children += std::string(i ? ", " : "") + "{\"name\": \"M" + std::to_string(i) + "\", \"id\": \"m" +
                    std::to_string(i) + "\"}";
    }
    return R"({"name": "Stack", "components": [{"$type": "Game.Scripts.Economy.MovingStackItems",
        "_itemAsset": {"$asset": "ItemAssets/MiningItem"}, "_itemViews": [)" +
           refs + "]}], \"children\": [" + children + "]}";
}

// Fixture for the visible count. The held amount lives in InventoryManager, Hold() changes it, and
// the stack answers through the inventory's change event, so the tests compare Shown() right after
// Hold() without a tick between.
class StackItemsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The types are registered before the template is parsed and instantiated because its JSON
        // names components by type string.
        Game::RegisterEconomyTypes();
        Game::RegisterFlightItemsTypes();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        template_ = Resources::ParseTemplate("Stack", StackTemplate(10));
        ASSERT_NE(template_, nullptr);
    }
    void TearDown() override {
        EconomyTest::TearDown();
        Resources::ClearCache();
    }
    // Replaces stack_ with a fresh instance, which Shown() then reads. Returns null when
    // instantiation fails or the component is missing.
    Game::MovingStackItems* MakeStack() {
        stack_ = Resources::Instantiate(template_.get());
        return stack_ ? stack_->GetComponent<Game::MovingStackItems>() : nullptr;
    }
    // Sets an absolute amount through an interface that only adds, so going from 25 to 15 adds
    // -10. The count is read as "MiningItem" but changed through TestItemId; the helper works only
    // while both mean the same item.
    static void Hold(double count) {
        InventoryManager::AddToItem(InventoryManager::TestItemId,
                                    count - InventoryManager::GetItemCount("MiningItem"));
    }
    // "1111100000" for the first five models shown.
    std::string Shown() const {
        std::string s;
        for (Transform* model : stack_->transform().children())
            s += model->gameObject().activeSelf() ? '1' : '0';
        return s;
    }

    // The fixture owns the template; stack_ is a plain pointer to the instance and must not be
    // used once a test has destroyed that object.
    std::unique_ptr<Template> template_;
    GameObject* stack_ = nullptr;
};

TEST_F(StackItemsTest, ShowsModelsInProportionToTheHeldAmountRoundingUp) {
    Game::MovingStackItems* stack = MakeStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(Shown(), "0000000000") << "all hidden at creation with nothing held";
    // Ten models stand for 50 items, five each, rounded up and capped at ten: 1 / 5 = 0.2 shows
    // one, 49 / 5 = 9.8 shows ten, and 80 still shows ten. The cases share one stack, so the
    // amount moves both up and down between them.
    struct Case {
        double held;
        const char* shown;
    } cases[] = {{1, "1000000000"},  {25, "1111100000"}, {15, "1110000000"}, {30, "1111110000"},
                 {49, "1111111111"}, {50, "1111111111"}, {80, "1111111111"}, {0, "0000000000"}};
    for (const Case& c : cases) {
        Hold(c.held);
        EXPECT_EQ(Shown(), c.shown) << "holding " << c.held;
        // The index of the first '0' equals the number of leading shown models, for example 3 in
        // "1110000000". With no '0' in the string, find returns npos, which stands for all ten.
        EXPECT_EQ(stack->CurrentNumberVisibleResources(),
                  static_cast<int>(std::string(c.shown).find('0') == std::string::npos
                                       ? 10
                                       : std::string(c.shown).find('0')));
    }
}

TEST_F(StackItemsTest, ShowsTheHeldCountAtCreationAndListensToItsOwnKindOnly) {
    // Held before the stack exists, so no change event can reach it: the five models prove that
    // the count is also read at creation.
    Hold(25);
    Game::MovingStackItems* stack = MakeStack();
    EXPECT_EQ(Shown(), "1111100000");
    InventoryManager::AddToItem("Money", 500);
    EXPECT_EQ(Shown(), "1111100000");

    // Compared with the count before destruction instead of with zero, so listeners that belong to
    // other objects don't matter.
    const size_t listeners = InventoryManager::OnInventoryChanged().ListenerCount();
    Engine::Destroy(stack_);
    Engine::Tick(kFrame);
    EXPECT_EQ(InventoryManager::OnInventoryChanged().ListenerCount(), listeners - 1);
    (void)stack;
    Hold(3);  // no listener left to touch the destroyed models
}

TEST_F(StackItemsTest, ModelsPopInFromZeroScaleAndHideFromTheTopDown) {
    MakeStack();
    Hold(50);
    Transform* first = stack_->transform().GetChild(0);
    EXPECT_EQ(first->localScale(), Vector3::zero());
    // 43 frames are 0.717 s, one frame more than the 0.7 s growth, which leaves room for rounding
    // in the summed frame times.
    for (int i = 0; i < 43; ++i)
        Engine::Tick(kFrame);
    EXPECT_EQ(first->localScale(), Vector3::one()) << "grown in 0.7 s";

    std::string seen;
    // Models hide at once, with no tick between the steps. At five items a model, 45, 40, 20, 5
    // and 0 leave 9, 8, 4, 1 and 0 shown, the last model going first.
    for (int held : {45, 40, 20, 5, 0}) {
        Hold(held);
        seen += Shown() + " ";
    }
    EXPECT_EQ(seen, "1111111110 1111111100 1111000000 1000000000 0000000000 ");

    Hold(10);  // shown again mid-grow after a quick hide: starts from zero again
    Engine::Tick(kFrame);
    Hold(0);
    Hold(10);
    EXPECT_EQ(first->localScale(), Vector3::zero());
    for (int i = 0; i < 43; ++i)
        Engine::Tick(kFrame);
    EXPECT_EQ(first->localScale(), Vector3::one());
}

// A diver carrying the stack point, the stack with its rotator, and a lift.
constexpr const char* kDive = R"({"name": "Dive", "children": [
  {"name": "Diver", "components": [{"$type": "Game.Scripts.Player.Player", "id": "diver",
       "_moveOnGroundLogic": {"_startSpeed": 3}}],
   "children": [{"name": "StackPoint", "id": "point", "transform": {"localPosition": [0, 1, -1]}}]},
  {"name": "Stack", "transform": {"localPosition": [0, 1, -1]}, "components": [
     {"$type": "Game.Scripts.Mining.TransformRotator", "id": "rot", "_speed": 5},
     {"$type": "Game.Scripts.Economy.StackItemsMovement", "_target": {"$ref": "point"},
      "_transformRotator": {"$ref": "rot"},
      "_speedBySqrDistanceMultiplier": {"keys": [{"time": 0, "value": 1}, {"time": 100, "value": 1}]}}]},
  {"name": "Lift", "transform": {"localPosition": [20, 0, 0]},
   "components": [{"$type": "Game.Scripts.Level.Lift"}]}]})";

// Fixture for the movement. Tests move the diver or raise the lift and dive events by hand, then
// compare the stack with point_, the child of the diver that it trails.
class StackFollowTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Game::RegisterFlightItemsTypes();
        Game::RegisterWanderingTypes();
        Game::Player::StaticType();
        Game::Lift::StaticType();
        template_ = Resources::ParseTemplate("Dive", kDive);
        ASSERT_NE(template_, nullptr);
        GameObject* dive = Resources::Instantiate(template_.get());
        ASSERT_NE(dive, nullptr);
        diver_ = dive->transform().Find("Diver")->gameObject().GetComponent<Game::Player>();
        point_ = dive->transform().Find("Diver/StackPoint");
        stack_ = &dive->transform().Find("Stack")->gameObject();
        lift_ = dive->transform().Find("Lift");
        movement_ = stack_->GetComponent<Game::StackItemsMovement>();
        ASSERT_NE(diver_, nullptr);
        ASSERT_NE(movement_, nullptr);
        // The template gives the movement only its target point, so the player must be found from
        // there. The follow speed depends on that player's speed, which makes this a precondition
        // of the tests below.
        ASSERT_EQ(movement_->FindPlayer(), diver_);
        diver_->ChangeMotion(Game::Player::PlayerMotionStateType::InGround);  // speed 3
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kFrame);
    }
    float Gap() const { return Vector3::Distance(stack_->transform().position(), point_->position()); }

    std::unique_ptr<Template> template_;
    Game::Player* diver_ = nullptr;
    Transform* point_ = nullptr;
    Transform* lift_ = nullptr;
    GameObject* stack_ = nullptr;
    Game::StackItemsMovement* movement_ = nullptr;
};

TEST_F(StackFollowTest, FollowsOnlyAfterTheTargetHasBeenAwayForHalfASecondThenStopsAndResets) {
    diver_->transform().SetPosition({2, 0, 0});
    diver_->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // Measured after the turn, because rotating the diver swings the point around it to (1, 1, 0).
    // From the stack's (0, 1, -1) that is √2, about 1.41.
    const float away = Gap();
    Frames(30);
    EXPECT_NEAR(stack_->transform().position().x, 0.0f, 1e-6f) << "waits _maxMoveTime before it follows";
    // Aimed at the target's rotation every frame, it eases: 90° × (1 − 5/60)^30 ≈ 6.6° remain.
    EXPECT_NEAR(Vector3::Angle(stack_->transform().forward(), Vector3::right()), 6.6f, 1.0f);
    // One frame's step is 2 / 60 = 0.033, more than the 0.02 tolerance, so following that starts a
    // frame early or late fails the check.
    Frames(31);
    // (3 − 1) units/s for 31 frames.
    EXPECT_NEAR(Gap(), away - 2.0f * 31 / 60, 0.02f);
    EXPECT_GT(movement_->CurrentWaitTime(), 0.49f);
    // About 0.38 is left at 0.033 a frame, so the stack arrives after some 12 frames and the rest
    // are spent at the target.
    Frames(40);
    EXPECT_LT((stack_->transform().position() - point_->position()).sqrMagnitude(),
              Game::StackItemsMovement::MoveToTargetDelta);
    EXPECT_EQ(movement_->CurrentWaitTime(), 0.0f) << "arrived: the wait starts over";

    diver_->transform().SetPosition({2.02f, 0, 0});  // within 0.001 squared: no move, no wait
    Frames(40);
    EXPECT_EQ(movement_->CurrentWaitTime(), 0.0f);
}

TEST_F(StackFollowTest, NeverBacksAwayWhenTheDiverIsSlowerThanTheSpeedDelta) {
    diver_->ChangeMotion(Game::Player::PlayerMotionStateType::None);  // speed 0: 0 − 1 < 0
    diver_->transform().SetPosition({2, 0, 0});
    const float gap = Gap();
    // Two seconds go well past the half-second wait. An unclamped speed of -1 would widen the gap
    // by about 1.5 in the time left.
    Frames(120);
    EXPECT_NEAR(Gap(), gap, 1e-5f) << "a negative step would move the stack away from the diver";
}

TEST_F(StackFollowTest, RidesTheLiftSnapsAtTheDiveEndAndAttachesForTheNextLevel) {
    diver_->transform().SetPosition({5, 0, 0});
    Game::Lift::OnStartMoving().Invoke();
    EXPECT_TRUE(movement_->IsLiftMoving());
    EXPECT_EQ(stack_->transform().parent(), lift_);
    EXPECT_EQ(Gap(), 0.0f) << "snapped to the target";
    // Diver and lift both go down by 10, so the stack's place relative to the lift stays right.
    // The 90 frames outlast the follow wait, which would show any movement of its own.
    diver_->transform().SetPosition({5, -10, 0});
    lift_->SetPosition({20, -10, 0});
    Frames(90);
    EXPECT_EQ(stack_->transform().position(), Vector3(5, -9, -1)) << "carried by the lift, not following";

    Game::Lift::OnEndMoving().Invoke();
    EXPECT_FALSE(movement_->IsLiftMoving());
    EXPECT_EQ(stack_->transform().parent(), nullptr);

    // No frame runs between this jump and the check, so only the end-of-dive event can close the
    // gap.
    diver_->transform().SetPosition({0, 0, 0});
    Game::GameController::NotifyEndDiving();
    EXPECT_EQ(Gap(), 0.0f);

    Game::ShowMoveToNextLevelController::OnShow().Invoke();
    EXPECT_EQ(stack_->transform().parent(), point_);
    // Moved without a tick: the gap stays zero through parenting alone.
    diver_->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Gap(), 0.0f) << "rides along with the diver";

    Engine::Destroy(stack_);
    Frames(1);
    Game::Lift::OnStartMoving().Invoke();  // nothing left listening
    Game::GameController::NotifyEndDiving();
}

}  // namespace
}  // namespace sq::test
