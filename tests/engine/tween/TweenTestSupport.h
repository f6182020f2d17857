#pragma once
// Fixture for tween tests: a fresh engine, one object to animate, frames driven by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace sq {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Tweens::KillAll();
        Debug::AddSink(log);
        go = GameObject::Create("Mover");
        tr = &go->transform();
    }
    void TearDown() override {
        Debug::RemoveSink(log);
        Tweens::KillAll();
        Engine::Reset();
    }
    // Frames of `dt` seconds until `seconds` have passed (binary fractions keep sums exact).
    static void Run(float seconds, float dt = 0.25f) {
        for (float t = 0; t < seconds - dt / 2; t += dt)
            Engine::Tick(dt);
    }
    // A callback that appends `what` to the event list.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> events;
};

#define EXPECT_VEC3_NEAR(actual, expected)                  \
    do {                                                    \
        const ::sq::Vector3 a_ = (actual), e_ = (expected); \
        EXPECT_NEAR(a_.x, e_.x, 1e-4f);                     \
        EXPECT_NEAR(a_.y, e_.y, 1e-4f);                     \
        EXPECT_NEAR(a_.z, e_.z, 1e-4f);                     \
    } while (0)

}  // namespace sq
