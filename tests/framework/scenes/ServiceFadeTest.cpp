/*
 * Tests the fade layer on its own, without scene transitions: timed and immediate fades,
 * interruption, colour and a missing template. A fade takes a target alpha, a duration and a
 * callback, and it tells registered receivers when the screen begins to darken and when it is
 * fully visible. FadeTest registers one receiver whose counters record these notices.
 */
#include "engine/ui/Image.h"
#include "tests/framework/scenes/SceneFlowTest.h"

namespace ZUV::test {
namespace {

using SceneManagement::IFadeCallbackReceiver;

struct Receiver : sq::Component, IFadeCallbackReceiver {
    SQ_COMPONENT(Receiver, "Tests.FadeReceiver")
public:
    int dark = 0, visible = 0;
    void OnScreenBeganToGetDark() override { ++dark; }
    void OnScreenBecameFullyVisible() override { ++visible; }
};

struct FadeTest : SceneFlowTest {
    Receiver* receiver = nullptr;
    void SetUp() override {
        SceneFlowTest::SetUp();
        receiver = sq::GameObject::Create("Receiver")->AddComponent<Receiver>();
        ServiceFade::AddReceiver(sq::Ref<IFadeCallbackReceiver>(receiver, receiver));
    }
    void TearDown() override {
        // Removed before the base fixture goes down, so the service does not keep a receiver from
        // a finished test.
        ServiceFade::RemoveReceiver(receiver);
        SceneFlowTest::TearDown();
    }
};

TEST_F(FadeTest, ANewFadeFinishesTheRunningOneWhoseCallbackRunsAtThatMoment) {
    int first = 0, second = 0;
    ServiceFade::FadeScreen(1, 0.5f, [&] { ++first; });
    // Ten frames are 0.167 s of 0.5 s, so alpha is near 0.33, inside the bounds below.
    Frames(10);
    const float partly = ServiceFade::CurrentAlpha();
    EXPECT_GT(partly, 0.2f);
    EXPECT_LT(partly, 0.5f);
    ServiceFade::FadeScreen(0, 0.5f, [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Logged(
        "ZUV SceneLoader ► ServieFade ► The current dimming operation is interrupted to start a new one.",
        sq::LogType::Warning));
    // The second starts where the first stopped (its first step runs at once).
    EXPECT_LE(ServiceFade::CurrentAlpha(), partly);
    // A step over the full range is (1/60) / 0.5 = 0.033, so the margin allows one step but not
    // two.
    EXPECT_GT(ServiceFade::CurrentAlpha(), partly - 0.05f);
    Frames(40);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f);
    EXPECT_FALSE(ServiceFade::IsShown());
    EXPECT_EQ(receiver->dark, 1);
    EXPECT_EQ(receiver->visible, 1);
}

TEST_F(FadeTest, ImmediateFadesShowHideAndNotifyByTheirTarget) {
    // The cases build on each other, so their order matters, and the counts are running totals. An
    // alpha of 0.5 keeps the state it finds: shown after 0.95, hidden after 0.005.
    struct Case {
        float alpha;
        bool shown;
        int dark, visible;
    } cases[] = {{0.95f, true, 1, 0}, {0.5f, true, 1, 0}, {0.005f, false, 1, 1}, {0.5f, false, 1, 1}};
    int calls = 0;
    for (const Case& c : cases) {
        // With no duration the fade ends inside the call, so the returned handle is no longer
        // running.
        EXPECT_FALSE(ServiceFade::FadeScreen(c.alpha, 0, [&] { ++calls; }).IsRunning());
        EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), c.alpha);
        EXPECT_EQ(ServiceFade::IsShown(), c.shown) << c.alpha;
        EXPECT_EQ(receiver->dark, c.dark) << c.alpha;
        EXPECT_EQ(receiver->visible, c.visible) << c.alpha;
    }
    EXPECT_EQ(calls, 4);
}

TEST_F(FadeTest, FadesRunOnUnscaledTimeAndUseTheLayersColourForTransparentBlack) {
    sq::Time::SetTimeScale(0);
    bool done = false;
    ServiceFade::FadeScreen(1, 0.5f, [&] { done = true; });
    // 29 frames are 0.483 s, just short of the duration; three more make 0.533 s.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(3);
    EXPECT_TRUE(done) << "a paused game still fades in its duration";
    sq::Time::SetTimeScale(1);

    auto* image = ServiceFade::Instance()->GetComponent<sq::Image>();
    const sq::Color own = ServiceFade::Instance()->default_color;
    // Transparent black stands for no colour given and selects the layer's own; opaque black is
    // taken as it is.
    ServiceFade::FadeScreen(1, 0, nullptr, sq::Color::clear());
    EXPECT_EQ(image->color, own);
    ServiceFade::FadeScreen(1, 0, nullptr, sq::Color::black());
    EXPECT_EQ(image->color, sq::Color::black());
}

TEST_F(FadeTest, WithoutItsTemplateAFadeCompletesAtOnce) {
    UseResources("");  // this folder's data has no FadeScreen
    int calls = 0;
    ServiceFade::FadeScreen(1, 0.5f, [&] { ++calls; });
    // Without a layer neither fade waits its 0.5 s, yet callbacks and receivers are still served,
    // so a waiting caller is not stuck.
    ServiceFade::FadeScreen(0, 0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(receiver->dark, 1);
    EXPECT_EQ(receiver->visible, 1);
    EXPECT_TRUE(
        Logged("ZUV.SceneManagement.ServiceFade: Prefab not found to path FadeScreen", sq::LogType::Warning));
}

}  // namespace
}  // namespace ZUV::test
