// When the banner shows: scene rules, caller overrides until the next fade, dialogs above it,
// full-screen ads, and a lifecycle replaced by a newer one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerListener.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/ui/OrderedViewsManager.h"
#include "game/core/SmallBannerLifecycle.h"
#include "platform/AdNetwork.h"

namespace {

using ZUV::OrderedViewsManager;
using ZUV::ADS::AdsManager;
using ZUV::ADS::BannerPosition;
using ZUV::ADS::BaseBannerLifecycle;
using ZUV::ADS::SmallBannerLifecycle;

// A view that ignores its own visibility; its presence in the ordered list is what covers the
// banner.
struct Dialog : ZUV::IOrderedView {
    void OnVisibilityChanged(bool) override {}
};

// Keeps every notification it receives, so tests can check how many came as well as the latest
// one.
struct BannerProbe : ZUV::ADS::BannerListener {
    SQ_COMPONENT(BannerProbe, "Test.BannerProbe")
public:
    // Pairs of size first, anchor second.
    std::vector<std::pair<sq::Vector2, sq::Vector2>> seen;
    void BannerUpdated(sq::Vector2 size, sq::Vector2 anchor) override { seen.emplace_back(size, anchor); }
};

// Engine, view list and ads manager hold static state that outlives a test, so they are reset
// before a new lifecycle is installed.
struct BannerLifecycleTest : ::testing::Test {
    void SetUp() override {
        sq::Engine::Reset();
        OrderedViewsManager::Reset();
        AdsManager::ResetForTests();
        SmallBannerLifecycle::Replace<SmallBannerLifecycle>();
    }
    void TearDown() override {
        OrderedViewsManager::Reset();
        sq::Engine::Reset();
    }
    // Loads an empty scene under the given name and lets the banner rules run for it. The provider
    // accepts any name, the tick performs the load, and the refresh must come after it because it
    // judges the current scene. The refresh also drops earlier overrides.
    static void Enter(const std::string& scene) {
        sq::SceneManager::SetBuildScenes({scene});
        sq::SceneManager::SetProvider([](const std::string&, sq::Scene&) { return true; });
        sq::SceneManager::LoadScene(scene);
        sq::Engine::Tick(1.0f / 60);
        AdsManager::RefreshSmallBannerForCurrentScene();
    }
    // Tells whether the banner view itself is active, as opposed to what the manager says should
    // be visible. Without a view the answer is false, which the test without a manager relies on.
    static bool StripShown() { return AdsManager::bannerView() && AdsManager::bannerView()->active(); }
};

TEST_F(BannerLifecycleTest, SceneRulesHideItOnTheLoadingAndRateMeScenesAndShowItAtTheBottomElsewhere) {
    for (auto [scene, shown] : {std::pair{"LoadingScene", false}, std::pair{"RateMeScene", false},
                                std::pair{"InitScene", false}, std::pair{"Map", true}}) {
        Enter(scene);
        EXPECT_EQ(AdsManager::GetBannerVisible(), shown) << scene;
        EXPECT_EQ(StripShown(), shown) << scene;
    }
    // The loop ends on "Map", so this is the position in a scene that shows the banner.
    EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::BottomCenter);
}

TEST_F(BannerLifecycleTest, OverridesLastUntilTheNextFadeOrARefresh) {
    Enter("Map");
    AdsManager::HideSmallBanner();
    EXPECT_FALSE(StripShown());
    AdsManager::ShowSmallBanner();
    EXPECT_TRUE(StripShown());
    AdsManager::HideSmallBanner();
    // Discards the forced hide; on "Map" the scene's own rule then shows the banner again.
    AdsManager::RefreshSmallBannerForCurrentScene();
    EXPECT_TRUE(StripShown()) << "back to the scene's rules";

    // During a fade the banner hides, a forced show is only recorded and cleared by the next fade.
    BaseBannerLifecycle::NotifyScreenBeganToGetDark();
    EXPECT_FALSE(StripShown());
    AdsManager::ShowSmallBanner();
    EXPECT_FALSE(StripShown());
    BaseBannerLifecycle::NotifyScreenBeganToGetDark();
    // This scene's rules hide the banner, so a forced show that had outlived the second fade would
    // be visible in the last check.
    Enter("LoadingScene");
    BaseBannerLifecycle::NotifyScreenBecameFullyVisible();
    EXPECT_FALSE(StripShown()) << "the override made during the fade did not survive";
}

TEST_F(BannerLifecycleTest, DialogsAndFullscreenAdsCoverTheBanner) {
    Enter("Map");
    auto dialog = std::make_shared<Dialog>();
    OrderedViewsManager::AddView(OrderedViewsManager::Of(std::static_pointer_cast<ZUV::IOrderedView>(dialog)),
                                 0);
    EXPECT_FALSE(StripShown());
    // Add and remove each build their own handle from the same dialog. The view is thus found by
    // the object behind the handle, not by the handle.
    OrderedViewsManager::RemoveView(
        OrderedViewsManager::Of(std::static_pointer_cast<ZUV::IOrderedView>(dialog)));
    EXPECT_TRUE(StripShown());

    AdsManager::ShowRewardedAd([] {}, [] {});
    EXPECT_FALSE(StripShown()) << "hidden under the full-screen ad";
    // 120 frames of 1/60 s are 2 s, long enough for the ad used here to finish and close.
    for (int i = 0; i < 120; ++i)
        sq::Engine::Tick(1.0f / 60);
    EXPECT_TRUE(StripShown()) << "back when the ad closed";
}

TEST_F(BannerLifecycleTest, ANewerLifecycleTakesOverAndTheOldOneCanNoLongerShow) {
    Enter("Map");
    // Shared ownership keeps the old lifecycle alive after it is replaced, so it can still be
    // asked below.
    std::shared_ptr<BaseBannerLifecycle> old = AdsManager::bannerLifecycleShared();
    auto next = SmallBannerLifecycle::Replace<SmallBannerLifecycle>();
    EXPECT_TRUE(next->visibleNow) << "the state is carried over";
    EXPECT_EQ(AdsManager::bannerLifecycle(), next.get());
    EXPECT_FALSE(old->IsAllowedToShow());
}

TEST_F(BannerLifecycleTest, WishesBeforeTheManagerExistAreAppliedAtItsCreation) {
    // With the manager shut down there is no view to show, so the request has to be remembered.
    // Creating the manager then applies it without a second call.
    AdsManager::Shutdown();
    Enter("Map");
    SmallBannerLifecycle::Replace<SmallBannerLifecycle>();
    AdsManager::ShowSmallBanner();
    EXPECT_FALSE(StripShown());
    AdsManager::CreateManager();
    EXPECT_TRUE(StripShown());
}

TEST_F(BannerLifecycleTest, ListenersHearTheBannersSizeAndAnchorOrNothingWhileHidden) {
    Enter("LoadingScene");
    auto* probe = sq::GameObject::Create("Probe")->AddComponent<BannerProbe>();
    // Adding the component is enough to be told the current state at once. A hidden banner reports
    // size zero but still gives its anchor, here the bottom centre.
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].first, (sq::Vector2{0, 0}));
    EXPECT_EQ(probe->seen[0].second, (sq::Vector2{0.5f, 0}));
    AdsManager::SetBannerPosition(BannerPosition::TopRight);
    AdsManager::ShowSmallBanner();
    // Moving and showing may each notify, so the count is a lower bound and the last entry is the
    // one compared.
    ASSERT_GE(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen.back().first, (sq::Vector2{320, 50}));
    // Top right is (1, 1), since y grows upwards from the bottom edge.
    EXPECT_EQ(probe->seen.back().second, (sq::Vector2{1, 1}));
    probe->SetEnabled(false);
    // Counted after disabling, so a later entry could come only from the hide that follows.
    const size_t heard = probe->seen.size();
    AdsManager::HideSmallBanner();
    EXPECT_EQ(probe->seen.size(), heard) << "a disabled listener is unsubscribed";
}

}  // namespace
