// The motion utilities of wandering objects: the smooth rotator, the scale pulse and the fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/mining/Fish.h"
#include "game/mining/ScaleUpObject.h"
#include "game/mining/TransformRotator.h"
#include "game/mining/WanderingTypes.h"

namespace sq::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WanderingUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Debug::AddSink(log_);
        Game::RegisterWanderingTypes();
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kFrame);
    }
    // The angle is unsigned, from 0 to 180 degrees, so a turn to the left and the same turn to the
    // right read alike.
    static float Yaw(const Transform& t) { return Vector3::Angle(t.forward(), Vector3::forward()); }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(WanderingUtilitiesTest, RotatorWithSpeedTwoTurnsInHalfASecond) {
    GameObject* go = GameObject::Create("Turner");
    auto* rotator = go->AddComponent<Game::TransformRotator>();
    rotator->SetSpeed(2);
    rotator->SetRotation(Quaternion::Euler(0, 90, 0));
    // Speed 2 means two whole turns' worth of progress a second: 15 frames are 0.25 s, which is
    // half of the way and so 45° of 90°. After 30 frames the aim is reached and IsRotate() turns
    // false.
    Frames(15);
    EXPECT_NEAR(Yaw(go->transform()), 45.0f, 0.5f);
    EXPECT_TRUE(rotator->IsRotate());
    Frames(15);
    EXPECT_NEAR(Yaw(go->transform()), 90.0f, 0.05f);
    EXPECT_FALSE(rotator->IsRotate());

    rotator->SetRotation(Quaternion::identity());
    // Five frames are a sixth of the turn, so the rotation is cut off well before the aim and a
    // turn that kept running would show in the comparison.
    Frames(5);
    rotator->EndRotation();
    const float stopped = Yaw(go->transform());
    Frames(10);
    EXPECT_EQ(Yaw(go->transform()), stopped) << "EndRotation stops where it is";
}

TEST_F(WanderingUtilitiesTest, RotatorAimedEveryFrameEasesTowardsTheAim) {
    GameObject* go = GameObject::Create("Stack");
    auto* rotator = go->AddComponent<Game::TransformRotator>();
    rotator->SetSpeed(2);
    // Each frame 2/60 of the remaining turn: after 30 frames 90° × (29/30)^30 ≈ 32.6° remain.
    for (int i = 0; i < 30; ++i) {
        // Aiming anew makes the turn start over from the current rotation, so it slows down as it
        // nears the aim instead of arriving after 30 frames as a single call would.
        rotator->SetRotation(Quaternion::Euler(0, 90, 0));
        Engine::Tick(kFrame);
    }
    EXPECT_NEAR(90.0f - Yaw(go->transform()), 32.6f, 1.0f);
}

class ScalePulseTest : public WanderingUtilitiesTest {
protected:
    void SetUp() override {
        WanderingUtilitiesTest::SetUp();
        GameObject* go = GameObject::Create("Rock");
        // A rest scale other than 1 shows that 1.5 is an absolute scale and not a factor: the
        // pulse shrinks from 2 to 1.5, where a factor would give 3.
        go->transform().SetLocalScale({2, 2, 2});
        pulse_ = go->AddComponent<Game::ScaleUpObject>();  // 1 s, up to 1.5
        t_ = &go->transform();
    }
    float Scale() const { return t_->localScale().x; }
    // The largest scale seen over `n` frames.
    float PeakOver(int n) {
        // Starts from the present scale, so a value above the limit before the first frame counts
        // too.
        float peak = Scale();
        for (int i = 0; i < n; ++i) {
            Engine::Tick(kFrame);
            peak = std::max(peak, Scale());
        }
        return peak;
    }

    Game::ScaleUpObject* pulse_ = nullptr;
    Transform* t_ = nullptr;
};

TEST_F(ScalePulseTest, PulseGoesUpAndBackAndARestartBeginsAgainFromTheRestScale) {
    pulse_->ScaleUpAndDown();
    Frames(30);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f) << "up over half the time";
    // The way back takes the other 30 frames; one more absorbs rounding in the summed frame times.
    Frames(31);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f) << "back to the captured rest scale";

    pulse_->ScaleUpAndDown();
    Frames(10);
    // The first pulse is under way here, so taking the current scale as the new rest would leave
    // the object smaller after each restart. The call itself restores 2, before a frame runs.
    pulse_->ScaleUpAndDown();
    EXPECT_EQ(Scale(), 2.0f) << "a second pulse starts again from the rest scale";
    EXPECT_LE(PeakOver(70), 2.0f) << "shrinking to 1.5 and back, never beyond either end";
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(ScalePulseTest, ScaleUpHoldsUntilScaleDownAndClearSnapsToRest) {
    pulse_->ScaleUp();
    // The rise takes 30 frames; the ten beyond it show that the scale stays at 1.5 until
    // ScaleDown() is called.
    Frames(40);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    pulse_->ScaleDown();
    Frames(31);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);

    pulse_->ScaleUpAndDown();
    Frames(10);
    pulse_->ClearScaleUpAndDown();
    EXPECT_EQ(Scale(), 2.0f);
    // Longer than the half pulse, so a tween that survived the clear would have moved the scale by
    // now.
    Frames(40);
    EXPECT_EQ(Scale(), 2.0f) << "nothing runs on after a clear";
}

TEST_F(ScalePulseTest, ScaleDownBeforeAnyScaleUpSaysWhatIsMissing) {
    // The rest scale is captured by an earlier scale-up; without one there is nothing to return
    // to, so the scale stays put and an error is logged.
    pulse_->ScaleDown();
    Frames(40);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(log_->Contains("no rest scale", LogType::Error));
}

TEST_F(WanderingUtilitiesTest, FishSwimsALegOfTwentySecondsAlongXAndTurnsWithinOneSecond) {
    GameObject* begin = GameObject::Create("Begin");
    // Both end points differ from the fish in y and z, so the checks below would notice if it
    // followed more than their x.
    begin->transform().SetPosition({-10, 5, 5});
    GameObject* end = GameObject::Create("End");
    end->transform().SetPosition({10, -5, -5});
    GameObject* go = GameObject::Create("Fish");
    go->transform().SetPosition({0, 1, 2});
    auto* fish = go->AddComponent<Game::Fish>();
    fish->BeginPoint = &begin->transform();
    fish->EndPoint = &end->transform();
    Transform& t = go->transform();

    Engine::Tick(kFrame);  // Start: half a turn at once, then the leg's own turn begins
    EXPECT_GT(Yaw(t), 170.0f);
    Frames(60);
    EXPECT_NEAR(Yaw(t), 0.0f, 0.5f) << "the leg's own half turn is done within 1 s";
    // With the 1 + 60 frames already run this makes 1200, which is 20 s and the end of the first
    // leg.
    Frames(60 * 20 - 61);
    EXPECT_NEAR(t.position().x, 10.0f, 0.02f) << "20 s per leg";
    EXPECT_EQ(t.position().y, 1.0f);
    EXPECT_EQ(t.position().z, 2.0f) << "only x changes";

    // The leg back covers 20 units in 20 s, so 10 s bring the fish from x = 10 to 0, and the last
    // 10 s to -10.
    Frames(60 * 10);
    EXPECT_NEAR(t.position().x, 0.0f, 0.05f) << "half way back on the leftward leg";
    EXPECT_NEAR(Yaw(t), 180.0f, 0.5f) << "turned round for the way back";
    Frames(60 * 10);
    EXPECT_NEAR(t.position().x, -10.0f, 0.02f);
}

}  // namespace
}  // namespace sq::test
