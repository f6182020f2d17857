#include "game/economy/SpendResourceSpeedController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sq::test {
namespace {

using Game::SpendResourceSpeedController;

class SpendResourceSpeedControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    SpendResourceSpeedController* Make(AnimationCurve count, AnimationCurve delay) {
        Engine::ConstructionScope scope;  // the curves are set before Awake reads them
        auto* c = GameObject::Create("Spend")->AddComponent<SpendResourceSpeedController>();
        c->ResourceCountCurve = std::move(count);
        c->DelaySpendResourcesCurve = std::move(delay);
        return c;
    }
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Engine::Tick(1.0f / 60.0f);
    }
};

TEST_F(SpendResourceSpeedControllerTest, ChunkIsAtLeastOneAndScalesWithTheMaximumAndMultiplier) {
    struct Case {
        float curve;
        int multiplier;
        double maxValue;
        double chunk;
    };
    const Case cases[] = {
        {0, 1, 0, 1},       // a zero curve still pays 1
        {0, 1, 100000, 1},  //
        {4, 1, 0, 4},       // no maximum: base 1
        {2.9f, 1, 0, 2},    // truncated
        {3, 1, 10000, 45},  // base 0.0015 * 10000 = 15
        {3, 2, 10000, 90},  //
        {0.5f, 1, 100, 1},  // base below 1 counts as 1
    };
    for (const Case& c : cases) {
        Engine::Reset();
        SpendResourceSpeedController* spend =
            Make(AnimationCurve::Constant(0, 1, c.curve), AnimationCurve::Constant(0, 1, 0.2f));
        spend->SetResourceCountMultiplier(c.multiplier);
        EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(c.maxValue), c.chunk)
            << "curve " << c.curve << " x" << c.multiplier << " max " << c.maxValue;
    }
}

TEST_F(SpendResourceSpeedControllerTest, RampSpeedsUpAlongTheCurvesAndRestartsAfterAReset) {
    SpendResourceSpeedController* spend =
        Make(AnimationCurve::Linear(0, 1, 1, 10), AnimationCurve::Linear(0, 0.5f, 1, 0.05f));
    Run(1.0f);
    EXPECT_FALSE(spend->IsStart()) << "the ramp runs only once a place asks";

    // The first read starts it at the curves' beginning.
    EXPECT_FLOAT_EQ(spend->CurrentDelaySpendResources(), 0.5f);
    EXPECT_TRUE(spend->IsStart());
    EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(0), 1);

    Run(0.5f);
    EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(0), 5);  // 1 + 9 * 0.5, truncated
    EXPECT_NEAR(spend->CurrentDelaySpendResources(), 0.275f, 1e-3f);

    Run(1.0f);  // past the last keys: the curves hold their end
    EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(0), 10);
    EXPECT_FLOAT_EQ(spend->CurrentDelaySpendResources(), 0.05f);

    // Leaving the place resets; coming back starts from the beginning.
    spend->EndChangeSpeed();
    EXPECT_FALSE(spend->IsStart());
    Run(0.5f);
    EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(0), 1);
    EXPECT_FLOAT_EQ(spend->CurrentDelaySpendResources(), 0.5f);
}

TEST_F(SpendResourceSpeedControllerTest, CurvesAreReadAtElapsedOverTheirLastKeyTime) {
    // Keys up to 2 s: after 1 s the curve is read at 0.5, its value at time 0.5.
    SpendResourceSpeedController* spend =
        Make(AnimationCurve::Linear(0, 0, 2, 21), AnimationCurve::Linear(0, 1, 4, 0));
    spend->StartChangeSpeed();
    Run(1.0f);
    EXPECT_EQ(spend->GetCurrentResourceCountFromMaxValue(0), 5);  // 21 * 0.5 / 2 = 5.25, not 21 * 0.5 / 1
    EXPECT_NEAR(spend->CurrentDelaySpendResources(), 1.0f - 0.25f / 4, 1e-3f);  // read at 0.25
}

}  // namespace
}  // namespace sq::test
