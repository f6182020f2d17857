/*
 * Checks how many particles a ParticleSystem holds, and how they move and fade, as time advances.
 * A test builds an effect with Make, changes its settings, then either lets the engine tick or
 * calls Emit and Simulate directly. Rates, lifetimes and frame lengths are mostly binary
 * fractions, so the expected counts are exact and need no tolerance.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sq {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Built inactive so the settings are in place before playOnAwake acts.
    ParticleSystem* Make(bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        // Eight a second with a lifetime of one second keeps eight alive, and a frame of 0.125 s
        // is exactly one emission interval.
        ps->emissionRate = 8;
        ps->startLifetime = 1;
        go->SetActive(true);
        return ps;
    }
    void Run(float seconds, float dt) {
        // Runs whole frames until the time is covered; the slack stops a rounding error from
        // adding one more.
        for (float t = 0; t < seconds - 1e-6f; t += dt)
            Engine::Tick(dt);
    }
};

// Steady state holds rate x lifetime particles, however the time is cut into frames.
TEST_F(ParticleSystemTest, CountFollowsRateAndLifetimeWhateverTheFrameLength) {
    // The 3 s frame is longer than a lifetime, so particles that are born and expire inside one
    // frame must not be left in the count.
    for (float dt : {0.125f, 0.5f, 3.0f}) {
        SCOPED_TRACE(dt);
        // Starts from an empty scene for each frame length, so the previous effect does not go on
        // running beside the new one.
        Engine::Reset();
        ParticleSystem* ps = Make();
        ASSERT_TRUE(ps->isPlaying());
        Run(3.0f, dt);
        EXPECT_EQ(ps->particleCount(), 8);
        for (const Particle& p : ps->particles())
            EXPECT_LT(p.age, 1.0f);
    }
}

TEST_F(ParticleSystemTest, BurstsRepeatEachCycleWhenLoopingAndOnceOtherwise) {
    ParticleSystem* ps = Make(false);
    ps->emissionRate = 0;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    // Each burst is a time within the cycle and a count. At 0.375 s both are out, 5 + 2 = 7, and
    // none has reached its 0.5 s lifetime.
    ps->bursts = {{0, 5}, {0.25f, 2}};
    ps->Play();
    Engine::Tick(0.125f);
    EXPECT_EQ(ps->particleCount(), 5);
    Engine::Tick(0.25f);
    EXPECT_EQ(ps->particleCount(), 7);
    Run(1.0f, 0.125f);  // 1.375: the second cycle's bursts are alive, the first's are gone
    EXPECT_EQ(ps->particleCount(), 7);

    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->looping = false;
    ps->Play();
    // The last burst, at 0.25 s, is gone by 0.75 s and the single cycle ends at 1 s, so 2 s is
    // ample.
    Run(2.0f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());  // cycle over and the last particle died
}

TEST_F(ParticleSystemTest, StopEndsPlayingAtOnceAndLetsParticlesDieOrClears) {
    ParticleSystem* ps = Make();
    Run(1.0f, 0.125f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 8);
    Run(0.5f, 0.125f);
    // Nothing new is emitted, so the half of the particles that were older than 0.5 s have
    // expired.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    Run(0.5f, 0.125f);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(0.5f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeChildrenAndTheTimeScale) {
    ParticleSystem* parent = Make(false);
    GameObject* childGo = GameObject::Create("Child", &parent->transform());
    childGo->SetActive(false);
    auto* child = childGo->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->useUnscaledTime = true;
    childGo->SetActive(true);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // Playing the parent also starts the child, which does not play on its own.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Time::SetTimeScale(0);
    Engine::Tick(0.5f);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 5);  // default rate 10

    parent->gameObject().SetActive(false);  // disabling clears and stops
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheForwardAxisUnderGravity) {
    ParticleSystem* ps = Make(false);
    // With no spread the particle leaves exactly along the forward axis, which makes its position
    // predictable.
    ps->shapeAngle = 0;
    ps->startSpeed = 2;
    // Twice the simulated 5 s, so the particle is still alive and exactly halfway through its
    // fade: alpha from 1 to 0 gives 0.5.
    ps->startLifetime = 10;
    ps->gravityModifier = 1;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(1, 1, 1, 0);
    ps->endSize = 0;
    ps->transform().SetPosition({1, 2, 3});
    ps->transform().SetEulerAngles({0, 90, 0});  // forward = +X
    ps->Emit(1);
    ps->Simulate(5);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 2 * 5, 1e-3);
    // Free fall, half of g times t squared, with t = 5.
    EXPECT_NEAR(p.position.y, 2 - 0.5f * ParticleSystem::kGravity * 25, 1e-3);
    EXPECT_NEAR(p.position.z, 3, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5);
    EXPECT_NEAR(p.size, 0.5f, 1e-5);

    ps->maxParticles = 3;
    // One particle already exists, so the cap of 3 leaves room for two of the ten.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
}

}  // namespace
}  // namespace sq
