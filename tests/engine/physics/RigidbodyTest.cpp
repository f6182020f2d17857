// Loose bodies: forces, explosions, gravity against static solids, the kinematic switch, and
// the step's place in the frame.
#include "PhysicsFixture.h"

using namespace sq;
using namespace sq::test;

namespace {

struct Body : PhysicsTest {
    // A floating body (no gravity) of mass 2 with a sphere collider of radius 0.5.
    static Rigidbody* Piece(Vector3 at, bool withCollider = true) {
        GameObject* go = MakeObject("piece", at);
        auto* b = go->AddComponent<Rigidbody>();
        // Mass 2 keeps the force modes apart: an impulse of 2 changes the speed by 1, while a
        // velocity change of 2 changes it by 2.
        b->SetMass(2);
        b->SetUseGravity(false);
        b->SetAngularDrag(0);
        if (withCollider) AddSphere(go, 0.5f);
        return b;
    }
};

// One row of input and the velocity it must give. The push is 10 * (1 - distance / radius) / mass
// 2, with the distance taken to the nearest point of the collider, or to the body's position when
// it has none: at x 3.5 the sphere's near side is 3 away, so 1 - 3/3 leaves nothing, and without a
// collider 1 - 2/3 gives 10 / 3 / 2 = 1.66667. Radius 0 turns the falloff off. Lifting by 1.5 only
// turns the push: its size stays 2.5, split evenly over x and y as 1.76777 each.
struct ExplosionCase {
    const char* name;
    Vector3 bodyAt;
    bool withCollider;
    float radius, upwards;
    Vector3 velocity;  // after AddExplosionForce(10, origin, ...) as an impulse
};

// clang-format off
const ExplosionCase kExplosions[] = {
    {"HalfWayOut", {2, 0, 0}, true, 3, 0, {2.5f, 0, 0}},  // nearest point 1.5 of 3 away: half of 10 / 2
    {"OtherSide", {0, 0, -2}, true, 3, 0, {0, 0, -2.5f}},
    {"AtTheEdge", {3.5f, 0, 0}, true, 3, 0, {0, 0, 0}},
    {"BeyondTheRadius", {5, 0, 0}, true, 3, 0, {0, 0, 0}},
    {"NoRadiusNoFalloff", {5, 0, 0}, true, 0, 0, {5, 0, 0}},
    {"Lifted", {2, 0, 0}, true, 3, 1.5f, {1.76777f, 1.76777f, 0}},
    {"NoColliderMeasuresTheCentre", {2, 0, 0}, false, 3, 0, {1.66667f, 0, 0}},
};
// clang-format on

struct Explosion : Body, ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, PushesAwayWithLinearFalloff) {
    const ExplosionCase& c = GetParam();
    Rigidbody* b = Piece(c.bodyAt, c.withCollider);
    // An impulse changes the velocity inside the call, so the result can be read without
    // simulating a step.
    b->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    EXPECT_THAT(b->velocity(), Near(c.velocity, 1e-4f));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Explosion, ::testing::ValuesIn(kExplosions),
                         [](const ::testing::TestParamInfo<ExplosionCase>& info) { return info.param.name; });

TEST_F(Body, ExplosionOffCentreSpinsTheBody) {
    GameObject* go = MakeObject("plank", {2, 0, 0});
    auto* b = go->AddComponent<Rigidbody>();
    b->SetUseGravity(false);
    AddBox(go, {1, 4, 1});
    // The box's nearest point to the blast is (1.5, 1.5, 0), so the push runs along +x at 1.5
    // above the centre. That lever arm gives a torque about z of -1.5 times the push.
    b->AddExplosionForce(10, {0, 1.5f, 0}, 5, 0, ForceMode::Impulse);
    EXPECT_GT(b->velocity().x, 0);
    EXPECT_LT(b->angularVelocity().z, 0);  // pushed above its centre, it tips away from the blast
    EXPECT_NEAR(b->angularVelocity().x, 0, 1e-5f);
}

struct ModeCase {
    ForceMode mode;
    Vector3 atOnce, afterStep;
};
struct Modes : Body, ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, ForcesActOverTheStepAndImpulsesAtOnce) {
    Rigidbody* b = Piece({0, 0, 0});
    b->AddForce({2, 0, 0}, GetParam().mode);
    EXPECT_THAT(b->velocity(), Near(GetParam().atOnce, 1e-6f));
    Physics::Simulate(0.1f);
    EXPECT_THAT(b->velocity(), Near(GetParam().afterStep, 1e-5f));
    // The body moves with the velocity the step has just updated: Force gives 0.1 * 0.1 = 0.01,
    // where moving before the update would leave it at 0.
    EXPECT_THAT(b->transform().position(), Near(GetParam().afterStep * 0.1f, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(All, Modes,
                         ::testing::Values(ModeCase{ForceMode::Force, {}, {0.1f, 0, 0}},
                                           ModeCase{ForceMode::Acceleration, {}, {0.2f, 0, 0}},
                                           ModeCase{ForceMode::Impulse, {1, 0, 0}, {1, 0, 0}},
                                           ModeCase{ForceMode::VelocityChange, {2, 0, 0}, {2, 0, 0}}));

// A launched piece's collider is made a trigger so that it no longer blocks: it falls through.
struct Landing : Body, ::testing::WithParamInterface<bool> {};

TEST_P(Landing, FallsUnderGravityOntoSolidsButNotWithATriggerCollider) {
    // The floor's top face lies at y 0, so a sphere of radius 0.5 comes to rest with its centre at
    // y 0.5.
    AddBox(MakeObject("floor", {0, -0.5f, 0}), {20, 1, 20});
    Rigidbody* b = Piece({0, 3, 0});
    b->SetUseGravity(true);
    b->gameObject().GetComponent<Collider>()->SetIsTrigger(GetParam());
    b->SetVelocity({1, 0, 0});
    Frames(120);
    if (GetParam()) {
        EXPECT_LT(b->transform().position().y, -10);
        return;
    }
    EXPECT_NEAR(b->transform().position().y, 0.5f, 1e-3f);
    EXPECT_LT(b->velocity().magnitude(), 0.05f);  // contact friction stopped the slide
    EXPECT_GT(b->transform().position().x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Trigger, Landing, ::testing::Bool());

TEST_F(Body, GravityAcceleratesAndDragLimitsTheSpeed) {
    Physics::SetGravity({0, -2, 0});
    Rigidbody* free = Piece({0, 0, 0});
    free->SetUseGravity(true);
    Rigidbody* dragged = Piece({5, 0, 0});
    dragged->SetUseGravity(true);
    dragged->SetDrag(5);
    // Fifty steps of 0.1 make 5 seconds, so gravity of -2 brings the free body to -10.
    for (int i = 0; i < 50; ++i)
        Physics::Simulate(0.1f);
    EXPECT_THAT(free->velocity(), Near(Vector3{0, -10, 0}, 1e-3f));
    EXPECT_NEAR(dragged->velocity().y, -2.0f / 5.0f, 0.05f);  // terminal speed about gravity / drag
}

TEST_F(Body, KinematicBodiesStayPutIgnoreForcesAndDropTheirVelocity) {
    Rigidbody* b = Piece({0, 0, 0});
    b->SetUseGravity(true);
    b->SetVelocity({3, 0, 0});
    // This force is still waiting for a step when the body turns kinematic, so the switch has to
    // discard it along with the velocity.
    b->AddForce({0, 10, 0});
    b->SetIsKinematic(true);
    EXPECT_EQ(b->velocity(), Vector3::zero());
    b->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    b->AddExplosionForce(100, {-1, 0, 0}, 5);
    Frames(10);
    EXPECT_EQ(b->transform().position(), Vector3::zero());
    b->SetIsKinematic(false);
    // With gravity off, any movement in the next frames could only come from a force or velocity
    // kept from before.
    b->SetUseGravity(false);
    Frames(10);
    EXPECT_EQ(b->transform().position(), Vector3::zero());  // nothing was kept for later
}

TEST_F(Body, StepsOncePerFrameEvenIfInstalledTwiceAndNotWhilePaused) {
    Physics::Install();
    Physics::Install();
    Rigidbody* b = Piece({0, 0, 0});
    b->SetVelocity({6, 0, 0});
    Frames(1);
    // Speed 6 covers 0.1 in one step of 1/60 second; a second installed step would give 0.2.
    EXPECT_NEAR(b->transform().position().x, 0.1f, 1e-5f);
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_NEAR(b->transform().position().x, 0.1f, 1e-5f);
}

}  // namespace
