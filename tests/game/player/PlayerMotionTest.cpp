/*
 * Drives a diver with a scripted joystick through walking, swimming, sinking and the states around
 * them, and checks displacement, model rotation, animation and events. Table tests rebuild the
 * world for each row, push the stick, let the first frames pass, then measure half a second of
 * travel against the expected velocity. The swimming tests also cover what the model does without
 * input: it faces a mining object in reach, or else the camera. The later tests call the diver's
 * state methods directly and check the order of the events raised.
 */
#include <cmath>
#include <stdexcept>

#include "PlayerTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/mining/IMining.h"
#include "game/mining/PlayerToolController.h"
#include "game/player/PlayerSwimLogic.h"

using namespace sq;
using namespace sq::test;

namespace {

// A mineable object that only tells where it is.
class Rock : public Component, public Game::IMining {
    SQ_COMPONENT(Rock, "Tests.Player.Rock")
public:
    bool CanMining() const override { return true; }
    Vector3 WorldPosition() const override { return transform().position(); }
    void ShowHitEffect(Transform*) override {}
    void TakeDamage(float) override {}
    Event<IMining&>& OnEndMining() override { return _onEndMining; }

private:
    Event<IMining&> _onEndMining;
};

struct Motion : PlayerTest {
    // A fresh world for each case of a table.
    void Fresh() {
        TearDown();
        changes.clear();
        SetUp();
    }
    // Displacement over `frames` frames.
    Vector3 Travel(int frames) {
        Vector3 from = diver->transform().position();
        Frames(frames);
        return diver->transform().position() - from;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float eps) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

}  // namespace

TEST_F(Motion, WalkingFollowsTheStickAboveItsThresholdAndFallsWhenAirborne) {
    struct Case {
        const char* name;
        bool grounded;
        Vector2 axes;
        Vector3 velocity;  // units per second while held
        const char* anim;
    };
    // The stick threshold holds only on the ground: 0.09 doesn't move a standing diver, but in the
    // air it drifts at 0.09 * 5 = 0.45. The fall is the same with and without input.
    const Case cases[] = {
        {"0.09 on the ground stands still", true, {0.09f, 0}, {0, 0, 0}, "Idle"},
        {"half right walks along world x", true, {0.5f, 0}, {2.5f, 0, 0}, "Run"},
        {"full up walks along world z", true, {0, 1}, {0, 0, 5}, "Run"},
        {"0.09 in the air falls at half the walking speed", false, {0.09f, 0}, {0.45f, -2.5f, 0}, "Idle"},
        {"no input in the air still falls", false, {0, 0}, {0, -2.5f, 0}, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.grounded) MakeGround();
        MakeDiver({0, c.grounded ? 0.0f : 20.0f, 0});
        // Lets the diver settle on the floor, or start to fall, before the stick is pushed.
        Frames(2);
        Push(c.axes);
        // 30 frames are 0.5 s, hence the factor: half right at 2.5 units/s covers 1.25.
        ExpectNear(Travel(30), c.velocity * 0.5f, 0.02f);
        EXPECT_EQ(AnimBool(), c.anim);
        EXPECT_EQ(diver->MoveOnGroundLogic().IsMoving(), std::string(c.anim) == "Run");
    }
}

TEST_F(Motion, WalkingTurnsAlongTheShorterArcWithoutOvershootAndIdlesOnRelease) {
    MakeGround();
    MakeDiver({0, 0, 0});
    Frames(2);
    // Yaw atan2(h, v): -10 degrees, then +10: the turn crosses 0, not 180.
    const float s = std::sin(10 * Mathf::Deg2Rad), co = std::cos(10 * Mathf::Deg2Rad);
    // Sine and cosine of one angle give a stick of length 1, well above the threshold, so only the
    // direction changes between the two pushes.
    Push({-s, co});
    Frames(40);
    EXPECT_NEAR(Mathf::DeltaAngle(ModelYaw(), -10), 0, 0.5f);
    DragTo({s, co});
    // Starts 0.5 below -10, the error that the check above allows, so the first frame can't fail
    // on it.
    float last = -10.5f;
    for (int i = 0; i < 40; ++i) {
        Frames();
        // Brings the yaw into a range around 0, so 350 reads as -10. On raw angles the step across
        // 0 would look like a jump back.
        float yaw = Mathf::DeltaAngle(0, ModelYaw());
        EXPECT_GE(yaw, last - 1e-3f) << "frame " << i << ": turned back";
        EXPECT_LE(yaw, 10.0f + 1e-3f) << "frame " << i << ": overshot";
        last = yaw;
    }
    EXPECT_NEAR(last, 10, 0.5f);
    EXPECT_NEAR(ModelOff(0, 10), 0, 0.5f) << "the model stays level";
    EXPECT_EQ(AnimBool(), "Run");
    // One frame is enough to idle on the ground, while a swimmer holds its stroke for a while
    // longer.
    Release();
    EXPECT_FALSE(diver->MoveOnGroundLogic().IsMoving());
    EXPECT_EQ(AnimBool(), "Idle");
}

TEST_F(Motion, SwimmingMovesInTheCameraPlaneAndPitchesAndYawsWithTheStick) {
    struct Case {
        const char* name;
        Vector2 axes;
        float speed;  // 0: the default
        Vector3 velocity;
        float pitch, yaw;
    };
    // The expected angles fit pitch = -90 * v and yaw = 180 - 90 * h: (0.5, 0.5) gives -45 and
    // 135, and a purely vertical stick keeps the yaw at 180, toward the camera.
    const Case cases[] = {
        {"right", {1, 0}, 0, {5, 0, 0}, 0, 90},
        {"left", {-1, 0}, 0, {-5, 0, 0}, 0, 270},
        {"up", {0, 1}, 0, {0, 5, 0}, -90, 180},
        {"down", {0, -1}, 0, {0, -5, 0}, 90, 180},
        {"half up-right", {0.5f, 0.5f}, 0, {2.5f, 2.5f, 0}, -45, 135},
        {"upgraded speed", {1, 0}, 8, {8, 0, 0}, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        MakeDiver({0, 0, 0});
        diver->ChangeMotion(State::InWater);
        if (c.speed > 0) diver->SwimLogic().SetSpeed(c.speed);
        Push(c.axes);
        EXPECT_EQ(AnimBool(), "SwimRun");
        ExpectNear(Travel(30), c.velocity * 0.5f, 0.02f);
        // Compares whole rotations. At a pitch of 90 or -90 different Euler triples describe the
        // same pose, so comparing pitch and yaw one by one could fail on a correct model.
        EXPECT_NEAR(ModelOff(c.pitch, c.yaw), 0, 1.0f);
        EXPECT_FLOAT_EQ(diver->GetCurrentSpeed(), c.speed > 0 ? c.speed : 5);
    }
}

TEST_F(Motion, FacingAMiningObjectUsesTheFlattenedDirection) {
    using Game::PlayerSwimLogic;
    struct Case {
        const char* name;
        Vector3 target;
        float yaw;
    };
    // The height is dropped before the angle is taken: (3, 4, 0) becomes (3, 0, 0) and gives 90.
    // When nothing is left, as straight above or on the spot, there is no direction and the yaw
    // falls back to 180.
    const Case cases[] = {
        {"to the right", {5, 0, 0}, 90},
        {"ahead", {0, 0, 5}, 0},
        {"behind faces the camera", {0, 0, -5}, 180},
        {"up and to the right drops the height", {3, 4, 0}, 90},
        {"straight above faces the camera", {0, 5, 0}, 180},
        {"on the spot faces the camera", {0, 0, 0}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 r = PlayerSwimLogic::RotationToTarget({0, 0, 0}, c.target);
        EXPECT_FLOAT_EQ(r.x, 0);
        // Taken as an angle difference, so -180 and 180 count as the same direction.
        EXPECT_NEAR(Mathf::DeltaAngle(r.y, c.yaw), 0, 1e-3f);
    }
}

TEST_F(Motion, AnIdleSwimmerFacesTheMiningObjectInReach) {
    MakeDiver({0, 0, 0});
    diver->ChangeMotion(State::InWater);
    GameObject* rock = GameObject::Create("Rock");
    // The distance is sqrt(9 + 4) = 3.6, inside the reach zone of radius 4.
    rock->transform().SetPosition({3, 2, 0});
    rock->AddComponent<BoxCollider>();
    rock->AddComponent<Rock>();
    Frames(40);
    // Stops the test here if the rock wasn't found, since the rotation below would then say
    // nothing about facing it.
    ASSERT_NE(diver->GetPlayerToolController()->NearestMiningObject(), nullptr);
    EXPECT_NEAR(ModelOff(0, 90), 0, 1.0f) << "level, turned to the right";
    Engine::Destroy(rock);
    Frames(40);
    EXPECT_NEAR(ModelOff(0, 180), 0, 1.0f) << "nothing in reach: faces the camera";
}

TEST_F(Motion, ReleasedStickKeepsTheStrokeUntilDraggingEndsThenSwimIdleAfterTheTurnTime) {
    MakeDiver({0, 0, 0});
    diver->ChangeMotion(State::InWater);
    Push({1, 0});
    // 3 frames from Push and these 12 make 15, so the model should have risen by 0.25.
    Frames(12);  // 0.25 s into the stroke (with Push's frames)
    EXPECT_NEAR(model->localPosition().y, 0.25f, 0.03f) << "the model rises at 1 unit/s";
    // The axes go to zero but the finger stays down. This keeps the swimmer moving, as the stroke
    // ends with the drag and not with the input value.
    DragTo({0, 0});
    Frames(30);
    EXPECT_TRUE(diver->SwimLogic().IsMoving()) << "the finger still holds the stick";
    EXPECT_EQ(AnimBool(), "SwimRun");
    EXPECT_NEAR(model->localPosition().y, 0.5f, 1e-4f) << "capped at the swimming offset";
    Release();  // the first still frame
    EXPECT_FALSE(diver->SwimLogic().IsMoving());
    Frames(4);  // 5 frames: 0.083 s
    EXPECT_EQ(AnimBool(), "SwimRun") << "not before 0.1 s";
    Frames(2);  // 7 frames: 0.117 s
    EXPECT_EQ(AnimBool(), "SwimIdle");
    Frames(30);
    EXPECT_NEAR(model->localPosition().y, 0.0f, 1e-4f) << "the model sinks back when idle";
    EXPECT_NEAR(ModelOff(0, 180), 0, 1.0f) << "idle without a mining object faces the camera";
}

TEST_F(Motion, StateChangesSetAnimationMoverRadiusEffectAndEvents) {
    MakeDiver({0, 0, 0});
    // Init itself enters InGround and raises the first event.
    EXPECT_EQ(changes, std::vector<State>{State::InGround});
    EXPECT_EQ(AnimBool(), "Idle");
    EXPECT_FLOAT_EQ(mover->radius(), 0.5f);
    EXPECT_FLOAT_EQ(diver->GetCurrentSpeed(), 5);

    diver->ChangeMotion(State::InGround);
    EXPECT_EQ(changes.size(), 1u) << "no event for the current state";

    diver->ChangeMotion(State::InWater);
    EXPECT_FLOAT_EQ(mover->radius(), 1.0f);
    EXPECT_EQ(AnimBool(), "Idle") << "entering the water sets no animation";

    auto* bubbles = diver->SinkingLogic()._effect.Get();
    ASSERT_NE(bubbles, nullptr);
    Game::PlayerToolController* tools = diver->GetPlayerToolController();
    ASSERT_NE(tools, nullptr);
    diver->StartSinking();
    EXPECT_FALSE(tools->CanUseTools());
    EXPECT_TRUE(diver->IsSinking());
    EXPECT_EQ(AnimBool(), "Sinking");
    EXPECT_TRUE(bubbles->isPlaying());
    Vector3 from = diver->transform().position();
    Frames(30);
    // 30 frames at 5 units/s downward, the speed of swimming.
    EXPECT_NEAR(diver->transform().position().y - from.y, -2.5f, 0.02f);
    EXPECT_NEAR(ModelOff(0, 180), 0, 1.0f);

    // Unlike the plain change to InWater above, this sets the idle swimming animation. It also
    // undoes what sinking did to the bubbles and the tools.
    diver->Respawn();
    EXPECT_TRUE(diver->InWater());
    EXPECT_EQ(AnimBool(), "SwimIdle");
    EXPECT_FALSE(bubbles->isPlaying());
    EXPECT_TRUE(tools->CanUseTools());

    GameObject* dummy = GameObject::Create("BoatDummy");
    // Turned by 90 degrees so that the model's reset shows: its local rotation becomes identity
    // and it takes its heading from the dummy.
    dummy->transform().SetPositionAndRotation({7, 2, 3}, Quaternion::Euler(0, 90, 0));
    diver->MoveToNextLevel(&dummy->transform());
    EXPECT_EQ(diver->MotionState(), State::None);
    EXPECT_FLOAT_EQ(diver->GetCurrentSpeed(), 0);
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(tools->CanUseTools());
    EXPECT_EQ(diver->transform().parent(), &dummy->transform());
    EXPECT_NEAR(Vector3::Distance(diver->transform().position(), {7, 2, 3}), 0, 1e-4f);
    EXPECT_EQ(model->localRotation(), Quaternion::identity());
    Push({1, 0});
    EXPECT_NEAR(Vector3::Distance(diver->transform().position(), {7, 2, 3}), 0, 1e-4f)
        << "None does not move";

    EXPECT_EQ(changes, (std::vector<State>{State::InGround, State::InWater, State::Sinking, State::InWater,
                                           State::None}));
    // Done after the event list is compared, which another change could lengthen. ChangeMotion
    // accepts the unknown value, and the error comes only when a speed is asked for it.
    diver->ChangeMotion(static_cast<State>(7));
    EXPECT_THROW(diver->GetCurrentSpeed(), std::out_of_range);
}

TEST_F(Motion, AfterSinkingTheDiverReturnsToWhereItStoodBeforeTheSpawnPointFacingTheCamera) {
    MakeGround();
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform().SetPosition({10, 0, 0});
    MakeDiver({3, 0, 0}, true, &spawn->transform());
    // Init has moved the diver from x = 3 to the spawn point, yet it must remember the 3 for the
    // return below.
    EXPECT_EQ(diver->transform().position(), (Vector3{10, 0, 0}));
    diver->StartSinking();
    Frames(20);
    GameObject* lift = GameObject::Create("Lift");
    // Gives the diver a parent, so that the null parent below proves a detach.
    diver->transform().SetParent(&lift->transform());
    diver->ResetToReturnToFloor();
    EXPECT_EQ(diver->MotionState(), State::InGround);
    EXPECT_EQ(diver->transform().parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(diver->transform().position(), {3, 0, 0}), 0, 1e-4f);
    EXPECT_TRUE(mover->enabled());
    EXPECT_NEAR(ModelOff(0, 180), 0, 1e-3f);
    EXPECT_EQ(AnimBool(), "Idle");
    EXPECT_TRUE(diver->GetPlayerToolController()->CanUseTools());
}

TEST_F(Motion, AnUninitialisedDiverDoesNothing) {
    // Placed in mid-air with no ground: if any logic ran, the diver would fall or drift, and both
    // would show in Travel.
    MakeDiver({0, 20, 0}, false);
    Push({1, 0});
    EXPECT_EQ(Travel(10), Vector3::zero());
    EXPECT_EQ(diver->MotionState(), State::None);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Motion, SwingStatesPlayOnTheToolLayer) {
    MakeDiver({0, 0, 0});
    diver->StartAttackMiningObject("Pickaxe");
    // Layer 1 holds the tool states and layer 0 the motion state, so a swing must leave the body's
    // animation alone.
    EXPECT_EQ(animator->GetCurrentStateName(1), "Pickaxe");
    EXPECT_EQ(animator->GetCurrentStateName(0), "Motion");
    diver->StartAttackMiningObject("");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Pickaxe") << "an empty name plays nothing";
}
