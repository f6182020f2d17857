// The interstitial offer between two scenes, through the ads manager and the device network.
#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneOffers.h"
#include "platform/AdNetwork.h"
#include "tests/framework/scenes/SceneFlowTest.h"

namespace ZUV::test {
namespace {

using namespace SceneManagement;
using sq::platform::AdFormat;
using sq::platform::AdNetwork;
using sq::platform::AdOutcome;

// Lists the scenes that no interstitial may follow: leaving "A" shows none, while leaving the
// start scene still does.
struct NoInterstitialAfter : InterstitialAdsBaseOffer {
    std::vector<std::string> ScenesList() override { return {"A"}; }
    std::string KindName() const override { return "NoInterstitialAfter"; }
};

struct InterstitialOfferTest : SceneFlowTest {
    void SetUp() override {
        SceneFlowTest::SetUp();
        ADS::AdsManager::ResetForTests();
        // The tests below find the ads manager's steps by their log messages, so its debug output
        // has to be on.
        ZUVDebugExtensions::SetEnabled(ZUVDebug::ADS, true);
        SceneLoaderBase::AddOffer(std::make_shared<NoInterstitialAfter>());
    }
};

TEST_F(InterstitialOfferTest, TheTransitionStaysDarkUntilTheAdClosesAndNoAdFollowsAListedScene) {
    // Two seconds keep the ad up long enough to look at the transition in the middle of the show.
    AdNetwork::settings().watch_seconds = 2;
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Completed);
    SceneLoaderBase::SwitchToScene("A", 0.05f);
    // Stops at the first frame with the ad on screen, so the 60 frames further down are counted
    // from its start.
    for (int i = 0; i < 60 && !AdNetwork::showing(); ++i)
        Frames(1);
    ASSERT_TRUE(AdNetwork::showing()) << "leaving Start shows the interstitial";
    Frames(60);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "the transition waits for the ad";
    EXPECT_NE(Active(), "A");
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_FALSE(ADS::Core::AdsInterop::isFullscreenAdVisible());

    // A second ad is made ready on purpose: if none shows now, the reason is the list and not a
    // lack of ads.
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Completed);
    SceneLoaderBase::SwitchToScene("Map", 0.05f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Map");
    EXPECT_FALSE(AdNetwork::showing());
    // An ad could open and close again before the transition is idle, and showing() would not
    // tell. The log keeps each call, and the one expected is from leaving the start scene.
    int shows = 0;
    for (const auto& e : log->Entries())
        shows += e.message == "ZUV ADS \u25ba Call Show Interstitial";
    EXPECT_EQ(shows, 1) << "no interstitial after a listed scene";
}

TEST_F(InterstitialOfferTest, NoAdReadyLetsTheTransitionGoOnAtOnce) {
    SceneLoaderBase::SwitchToScene("A", 0.05f);  // no interstitial scripted: its interval holds it
    // The limit of 120 makes the test fail if the transition waits for an ad that does not come.
    ASSERT_TRUE(UntilIdle(120));
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(Logged("ZUV ADS \u25ba Show Interstitial failed. Ad not ready."));
}

}  // namespace
}  // namespace ZUV::test
