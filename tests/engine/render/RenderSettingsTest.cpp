/*
 * Checks the colour arithmetic of RenderEnvironment on the CPU, and which settings object is
 * active in a scene. Shade, FogFactor, FogColorAt and Grade are compared mostly by direction, such
 * as darker or bluer, so the constants can be tuned without breaking the tests. The last test
 * walks Active() through enabling, disabling and destroying scene components.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace sq {
namespace {

// Perceived brightness with the Rec. 709 weights. They add up to 1, so a grey keeps its own value:
// 0.3 in all channels gives 0.3.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Surface at height 0 and full depth effect 50 below it; the tests turn depths into negative
// heights against this.
RenderEnvironment Sea() {
    RenderEnvironment env;
    env.depthTint = true;
    env.seaLevel = 0;
    env.depthRange = 50;
    env.fog = true;
    env.fogDensity = 0.02f;
    return env;
}

TEST(RenderSettings, TheSeaReadsDeeperAndDarkerWithDepth) {
    RenderEnvironment env = Sea();
    const Color sand{0.8f, 0.7f, 0.5f};
    EXPECT_EQ(env.Shade(sand, 0, 5), sand) << "above the sea nothing changes";
    float previous = Luminance(sand);
    float previousBlueShare = sand.b / (sand.r + sand.g + sand.b);
    for (float depth : {5.0f, 15.0f, 30.0f, 50.0f}) {
        Color c = env.Shade(sand, 0, -depth);
        EXPECT_LT(Luminance(c), previous) << "at depth " << depth;
        // Blue's part of the total, 0.5 / 2.0 = 0.25 for the sand. Plain darkening would leave it
        // unchanged, so its rise proves a shift of hue.
        float blueShare = c.b / (c.r + c.g + c.b);
        EXPECT_GT(blueShare, previousBlueShare) << "at depth " << depth;
        previous = Luminance(c);
        previousBlueShare = blueShare;
    }
    // Depth stops counting at depthRange: 500 down must give exactly the colour of 50 down.
    EXPECT_EQ(env.Shade(sand, 0, -50), env.Shade(sand, 0, -500)) << "full effect at depthRange";
    // The fog far away fades into the (darker) water colour of that depth.
    EXPECT_LT(Luminance(env.FogColorAt(-40)), Luminance(env.FogColorAt(-5)));
}

TEST(RenderSettings, FogGrowsWithDistanceAndIsOffByDefault) {
    RenderEnvironment env = Sea();
    EXPECT_EQ(env.FogFactor(0), 0);
    EXPECT_LT(env.FogFactor(10), env.FogFactor(40));
    EXPECT_NEAR(env.FogFactor(1000), 1, 1e-4f);
    EXPECT_EQ(RenderEnvironment{}.FogFactor(1000), 0);
    EXPECT_EQ(RenderEnvironment{}.DepthFactor(-1000), 0);
}

TEST(RenderSettings, GradeIsNeutralByDefaultAndSaturationKeepsGrey) {
    RenderEnvironment env;
    const Color c{0.2f, 0.5f, 0.9f};
    Color g = env.Grade(c);
    EXPECT_NEAR(g.r, c.r, 1e-6f);
    EXPECT_NEAR(g.g, c.g, 1e-6f);
    EXPECT_NEAR(g.b, c.b, 1e-6f);
    env.saturation = 0;
    g = env.Grade(c);
    EXPECT_NEAR(g.r, g.g, 1e-6f);
    EXPECT_NEAR(g.g, g.b, 1e-6f);
    env.saturation = 1;
    env.contrast = 2;
    // Contrast above 1 pushes values away from a point between 0.3 and 0.7, so the darker grey
    // falls and the lighter one rises.
    EXPECT_LT(env.Grade({0.3f, 0.3f, 0.3f}).r, 0.3f);
    EXPECT_GT(env.Grade({0.7f, 0.7f, 0.7f}).r, 0.7f);
}

TEST(RenderSettings, TheLastEnabledSceneSettingsAreActiveUntilDisabled) {
    Engine::Reset();
    EXPECT_EQ(&RenderSettings::Active(), &RenderSettings::defaults());
    auto* a = GameObject::Create("A")->AddComponent<SceneRenderSettings>();
    auto* b = GameObject::Create("B")->AddComponent<SceneRenderSettings>();
    // Addresses are compared, not values, since fresh settings could all be equal. B, enabled
    // last, wins; deactivating its object hands over to A, and destroying A leaves the defaults.
    EXPECT_EQ(&RenderSettings::Active(), &b->settings);
    b->gameObject().SetActive(false);
    EXPECT_EQ(&RenderSettings::Active(), &a->settings);
    Engine::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(&RenderSettings::Active(), &RenderSettings::defaults());
    Engine::Reset();
}

}  // namespace
}  // namespace sq
