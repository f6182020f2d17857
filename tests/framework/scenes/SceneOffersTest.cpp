/*
 * Tests two offer base classes through small subclasses: one adjusts the display's sleep time-out
 * as scenes change, the other redirects a transition to its own scene. The first runs inside real
 * transitions. The second is called by hand while a transition is pending, so that its time and
 * network conditions can be set one at a time.
 */
#include "framework/scenes/SceneOffers.h"
#include "platform/DisplaySleep.h"
#include "platform/NetworkReachability.h"
#include "tests/framework/scenes/SceneFlowTest.h"

namespace ZUV::test {
namespace {

using namespace SceneManagement;

struct KeepAwakeIn : SleeplessSceneBaseOffer {
    std::vector<std::string> ScenesList() override { return {"A"}; }
    std::string KindName() const override { return "KeepAwakeIn"; }
};

struct RateMe : SceneOfferBase {
    int priority() override { return 10; }
    std::vector<std::string> ScenesList() override { return {"Start"}; }
    std::string OfferScene() override { return "Map"; }
    std::string KindName() const override { return "RateMe"; }
};

TEST_F(SceneFlowTest, TheSleeplessOfferSkipsYetSetsTheSleepTimeOutOnEverySceneChange) {
    SceneLoaderBase::AddOffer(std::make_shared<KeepAwakeIn>());
    // "A" is in the offer's list and turns sleeping off; "Map" is not, and brings back 60. Both
    // switches still reach their targets.
    SceneLoaderBase::SwitchToScene("A", 0.05f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(sq::platform::DisplaySleep::SleepTimeout(), sq::platform::DisplaySleep::NeverSleep);
    SceneLoaderBase::SwitchToScene("Map", 0.05f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Map");
    EXPECT_EQ(sq::platform::DisplaySleep::SleepTimeout(), 60);
}

TEST_F(SceneFlowTest, ASceneLeadingOfferShowsOnceIn65SecondsAndNeverOffline) {
    sq::platform::NetworkReachability::SetOverride(true);
    RateMe offer;
    EXPECT_FALSE(offer.IsEmpty());
    // Started but not advanced: an offer may set the target only while a transition is running.
    SceneLoaderBase::SwitchToScene("A", 0.05f);
    EXPECT_EQ(offer.TryShow("Start", "Map"), OfferReply::Skipped) << "a transition to the offer's own scene";
    EXPECT_TRUE(Logged(
        "You can't call transition to Map! You must configure offer handler in CustomSettings scripts.",
        sq::LogType::Error));
    EXPECT_EQ(offer.TryShow("Start", "A"), OfferReply::ShownNoAds);
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Map");
    offer.last_show_time = sq::Time::time();
    EXPECT_EQ(offer.TryShow("Start", "A"), OfferReply::Skipped) << "within 65 s";
    // 66 s is past the 65 s pause, so being offline is the only reason left to skip.
    offer.last_show_time = sq::Time::time() - 66;
    sq::platform::NetworkReachability::SetOverride(false);
    EXPECT_EQ(offer.TryShow("Start", "A"), OfferReply::Skipped) << "offline";
    // The override is global, so it is lifted before the pending transition is run to its end.
    sq::platform::NetworkReachability::SetOverride(std::nullopt);
    ASSERT_TRUE(UntilIdle());
}

}  // namespace
}  // namespace ZUV::test
