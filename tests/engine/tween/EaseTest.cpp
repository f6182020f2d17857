/*
 * Checks the easing curves as plain functions, with no engine, frame or tween involved. The tests
 * hand an Ease and a time to Evaluate and compare the returned progress, where 0 is the start and
 * 1 the target. Broad rules are checked over whole groups of eases, and single values pin the
 * exact shape of a curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sq {
namespace {

// The symmetry test walks this hand-kept list, so an in-out ease missing here goes unchecked
// there.
constexpr Ease kInOuts[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                            Ease::InOutQuint, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutElastic,
                            Ease::InOutBack,  Ease::InOutBounce};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
    // Walks the enumerators as integers, which needs Unset to stay first, InOutBounce last and no
    // gaps between them.
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << i;
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << i;
        EXPECT_NEAR(Evaluate(e, -2), 0, 1e-5f) << i;
        EXPECT_NEAR(Evaluate(e, 3), 1, 1e-5f) << i;
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Unset shares OutQuad's value at 0.5, 1 - 0.5 * 0.5 = 0.75, because it stands for the default
    // ease. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::Unset, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 1 / 2.75f, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, InOutFamiliesArePointSymmetricAboutTheMiddle) {
    // InOutQuad gives 0.02 at 0.1 and 0.98 at 0.9, which add up to 1.
    for (Ease e : kInOuts)
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1, 1e-4f) << static_cast<int>(e);
}

TEST(EaseTest, BackAndElasticOvershoot) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0);
    // Samples the whole curve, so the check depends on how high the swing goes and not on when it
    // peaks.
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        peak = std::max(peak, Evaluate(Ease::OutElastic, t));
    EXPECT_GT(peak, 1.2f);
}

}  // namespace
}  // namespace sq
