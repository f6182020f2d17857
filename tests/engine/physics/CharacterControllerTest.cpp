// The character mover: collide-and-slide, ground, steps and slopes, switching off.
#include "PhysicsFixture.h"

using namespace sq;
using namespace sq::test;
using ::testing::Not;

namespace {

struct Mover : PhysicsTest {
    void SetUp() override {
        PhysicsTest::SetUp();
        AddBox(MakeObject("floor", {0, -0.5f, 0}), {40, 1, 40});  // top at y = 0
    }
    static CharacterController* Diver(Vector3 at) { return AddController(MakeObject("diver", at)); }
    // Walks as the diver's ground logic does: level while grounded, falling otherwise.
    static CollisionFlags Walk(CharacterController* c, Vector3 step, int times) {
        // Only the flags of the last move are returned. isGrounded is read before each move, so
        // after a step off an edge the fall begins with the following step.
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < times; ++i)
            f = c->Move({step.x, c->isGrounded() ? 0.0f : -0.1f, step.z});
        return f;
    }
    static Vector3 At(CharacterController* c) { return c->transform().position(); }
};

TEST_F(Mover, FallsOntoTheGroundAndStandsThere) {
    CharacterController* c = Diver({0, 3, 0});
    // 3 - 1 leaves the feet at y = 2, clear of the floor. Four of the ten moves below use up that
    // gap and the other six press against the floor, so the last one reports Below.
    EXPECT_EQ(c->Move({0, -1, 0}), CollisionFlags::None);
    EXPECT_FALSE(c->isGrounded());
    CollisionFlags f = CollisionFlags::None;
    for (int i = 0; i < 10; ++i)
        f = c->Move({0, -0.5f, 0});
    EXPECT_EQ(f, CollisionFlags::Below);
    EXPECT_TRUE(c->isGrounded());
    EXPECT_THAT(At(c), Near(Vector3{0, 0, 0}, 1e-3f));
    // Walking level keeps it grounded; walking off the floor's edge does not.
    Walk(c, {0.1f, 0, 0}, 5);
    EXPECT_TRUE(c->isGrounded());
    // The floor ends at x = 20, so nothing is under x = 30; the Move then lets the controller find
    // that out.
    c->transform().SetPosition({30, 0, 0});
    c->Move({0.1f, 0, 0});
    EXPECT_FALSE(c->isGrounded());
}

// The capsule stops one radius before the wall's face at x = 2: 2 - 0.5 = 1.5 and 2 - 1 = 1.
struct WallCase {
    float radius;
    float stopsAtX;
};
struct MoverWall : Mover, ::testing::WithParamInterface<WallCase> {};

TEST_P(MoverWall, SlidesAlongAWallKeepingTheMotionAlongIt) {
    AddBox(MakeObject("wall", {2.5f, 1, 0}), {1, 4, 40});  // face at x = 2
    CharacterController* c = Diver({0, 0, 0});
    c->SetRadius(GetParam().radius);
    c->Move({0, -0.1f, 0});
    // Forty steps ask for 4 in both x and z. Only the x part is blocked, so z reaches its full 4;
    // the wall spans z = -20 to 20, so its end is not met.
    CollisionFlags f = Walk(c, {0.1f, 0, 0.1f}, 40);
    EXPECT_THAT(At(c), Near((Vector3{GetParam().stopsAtX, 0, 4}), 2e-3f));
    EXPECT_EQ(f, CollisionFlags::Sides | CollisionFlags::Below);
}

INSTANTIATE_TEST_SUITE_P(Radius, MoverWall, ::testing::Values(WallCase{0.5f, 1.5f}, WallCase{1.0f, 1.0f}));

TEST_F(Mover, StopsUnderACeiling) {
    AddBox(MakeObject("ceiling", {0, 3.5f, 0}), {4, 1, 4});  // underside at y = 3
    CharacterController* c = Diver({0, 0, 0});
    CollisionFlags f = CollisionFlags::None;
    // The moves ask for 2.5 in all, but a capsule of height 2 under y = 3 has its feet at 1 at
    // most.
    for (int i = 0; i < 5; ++i)
        f = c->Move({0, 0.5f, 0});
    EXPECT_EQ(f, CollisionFlags::Above);
    EXPECT_THAT(At(c), Near(Vector3{0, 1, 0}, 1e-3f));
}

struct StepCase {
    float height;
    bool climbs;
};
struct MoverStep : Mover, ::testing::WithParamInterface<StepCase> {};

// Sixty steps of 0.05 make 3. The 0.6 ledge is higher than the centre of the lower cap at y = 0.5,
// so the capsule meets it with its full radius and stops at 1 - 0.5 = 0.5.
TEST_P(MoverStep, ClimbsLedgesUpToTheStepOffset) {
    float h = GetParam().height;
    AddBox(MakeObject("ledge", {3, h / 2, 0}), {4, h, 4});  // from x = 1 to 5
    CharacterController* c = Diver({0, 0, 0});
    c->Move({0, -0.1f, 0});
    Walk(c, {0.05f, 0, 0}, 60);
    if (GetParam().climbs)
        EXPECT_THAT(At(c), Near((Vector3{3, h, 0}), 2e-3f));
    else
        EXPECT_THAT(At(c), Near((Vector3{0.5f, 0, 0}), 2e-3f));
}

INSTANTIATE_TEST_SUITE_P(Height, MoverStep, ::testing::Values(StepCase{0.2f, true}, StepCase{0.6f, false}));

struct SlopeCase {
    float degrees;
    bool slides;
};
struct MoverSlope : Mover, ::testing::WithParamInterface<SlopeCase> {};

// The first 30 moves allow a fall of 6. At 20 degrees the feet come to rest near y = 4 + 1 / cos
// 20 - 0.5 = 4.56, after a fall of about 3.4, so the remaining moves let the diver settle before
// landed is taken.
TEST_P(MoverSlope, StandsOnWalkableSlopesAndSlidesOffSteepOnes) {
    GameObject* slope = MakeObject("slope", {0, 4, 0});
    slope->transform().SetEulerAngles({0, 0, GetParam().degrees});
    AddBox(slope, {20, 1, 20});
    CharacterController* c = Diver({0, 8, 0});
    for (int i = 0; i < 30; ++i)
        c->Move({0, -0.2f, 0});
    ASSERT_TRUE(c->isGrounded());
    Vector3 landed = At(c);
    for (int i = 0; i < 20; ++i)
        c->Move({0, -0.2f, 0});
    float drift = Vector3::Distance(At(c), landed);
    if (GetParam().slides)
        EXPECT_GT(drift, 0.5f);
    else
        EXPECT_LT(drift, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angle, MoverSlope, ::testing::Values(SlopeCase{20, false}, SlopeCase{60, true}));

TEST_F(Mover, PassesThroughTriggersAndItsOwnColliders) {
    // Half a unit above the floor, so ground contact plays no part and a change of y could only
    // come from the two boxes in the way.
    CharacterController* c = Diver({0, 0.5f, 0});
    AddBox(MakeObject("part of the diver", {0, 1.5f, 0}, &c->transform()), {1, 1, 1});
    AddBox(MakeObject("zone", {1.5f, 1.5f, 0}), {1, 3, 1}, true);
    for (int i = 0; i < 6; ++i)
        c->Move({0.5f, 0, 0});
    EXPECT_THAT(At(c), Near((Vector3{3, 0.5f, 0}), 1e-4f));
}

TEST_F(Mover, SwitchedOffItDoesNotMoveAndATeleportThroughAZoneReportsNothing) {
    GameObject* zone = MakeObject("zone", {10, 1, 0});
    AddBox(zone, {2, 2, 2}, true);
    zone->AddComponent<ContactLog>();
    CharacterController* c = Diver({0, 0, 0});
    c->gameObject().AddComponent<ContactLog>();
    Frames(1);

    c->SetEnabled(false);
    EXPECT_EQ(c->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_THAT(At(c), Near(Vector3{0, 0, 0}, 0));
    c->transform().SetPosition({10, 0, 0});
    Frames(1);
    c->transform().SetPosition({20, 0, 0});
    Frames(1);
    EXPECT_TRUE(Contacts().empty());

    c->transform().SetPosition({10, 0, 0});
    // The diver is already inside when it is switched on, so the begin is found without any
    // motion.
    c->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Contacts(), (Strings{"zone+diver", "diver+zone"}));
}

TEST_F(Mover, ClosestPointIsOnTheCapsuleSurface) {
    CharacterController* c = Diver({0, 0, 0});
    EXPECT_THAT(c->ClosestPoint({3, 1, 0}), Near(Vector3{0.5f, 1, 0}, 1e-5f));
    EXPECT_THAT(c->ClosestPoint({0, -3, 0}), Near(Vector3{0, 0, 0}, 1e-5f));
    // The centre stays at y = 1, so the new capsule runs from y = -1 to 3, and its straight part
    // from 0 to 2.
    c->SetRadius(1);
    c->SetHeight(4);
    EXPECT_THAT(c->ClosestPoint({3, 1, 0}), Near(Vector3{1, 1, 0}, 1e-5f));
    EXPECT_THAT(c->ClosestPoint({0.2f, 1, 0}), Near(Vector3{0.2f, 1, 0}, 1e-6f));  // inside
}

}  // namespace
