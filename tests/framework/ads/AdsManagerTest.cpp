// The ads manager over the device's ad network, driven frame by frame with scripted outcomes.
#include "framework/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ads/AdScreen.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "platform/AdNetwork.h"

using sq::platform::AdFormat;
using sq::platform::AdNetwork;
using sq::platform::AdOutcome;
using ZUV::ADS::AdKind;
using ZUV::ADS::AdsManager;
using ZUV::ADS::Core::AdsInterop;

namespace {

// Keeps one list of everything the manager answers, both the callbacks of single requests and the
// manager's shared events, so that a test can check their order as well as their number.
struct AdsManagerTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    std::vector<std::string> calls;
    std::vector<sq::ScopedConnection> keep;
    // Only its address is used, as the owner passed with each listener.
    int token = 0;

    void SetUp() override {
        sq::Engine::Reset();
        AdsManager::ResetForTests();
        // The tests look for the manager's messages in the captured log, so its debug channel is
        // switched on here, and the override is cleared again in TearDown.
        ZUV::ZUVDebugExtensions::SetEnabled(ZUV::ZUVDebug::ADS, true);
        sq::Debug::AddSink(log);
        // Makes a listener that adds the given label to the list. Only the pointer is captured,
        // which works because the labels are string literals.
        auto record = [this](const char* what) {
            return AdsManager::Event::Listener(&token, [this, what] { calls.push_back(what); });
        };
        AdsManager::OnRewardedComplete.Add(record("complete"));
        AdsManager::OnRewardedClosed.Add(record("closed"));
        AdsManager::OnInterstitialClosed.Add(record("interstitial closed"));
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        ZUV::ZUVDebugExtensions::ClearOverrides();
        // The events are static and outlive the fixture, while their listeners hold a pointer to
        // it. Left in place, they would write into a destroyed object during a later test.
        for (AdsManager::Event* e : {&AdsManager::OnRewardedComplete, &AdsManager::OnRewardedClosed,
                                     &AdsManager::OnInterstitialClosed})
            e->Clear();
        sq::Engine::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    // Rounds down and adds one frame, so the time asked for has fully passed: 2 s makes 121
    // frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
    // Requests a rewarded ad whose two callbacks record the name with the result. The name is
    // copied into them because they may run many frames after this call returns.
    void Request(const std::string& name) {
        AdsManager::ShowRewardedAd([this, name] { calls.push_back(name + " success"); },
                                   [this, name] { calls.push_back(name + " fail"); });
    }
    bool Logged(const std::string& text) const {
        for (const auto& e : log->Entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AdsManagerTest, NoAdReadyFailsOnceAtTheNextFrame) {
    AdNetwork::Script(AdFormat::Rewarded, AdOutcome::NotReady);
    Request("a");
    EXPECT_TRUE(calls.empty()) << "the answer waits for the next frame tick";
    Frames(1);
    // The request's own callback comes before the shared closed event. There is no "complete",
    // which is reported only for an ad watched to its end.
    EXPECT_EQ(calls, (std::vector<std::string>{"a fail", "closed"}));
    Seconds(2);
    EXPECT_EQ(calls.size(), 2u) << "exactly once";
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_TRUE(Logged("ZUV ADS \u25ba Show Rewarded failed. Ad not ready."));
}

struct OutcomeCase {
    AdOutcome outcome;
    std::vector<std::string> expected;
};

// Joins the fixture with a test parameter, so the same steps run once for each outcome listed
// below.
class RewardedOutcomeTest : public AdsManagerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomeTest, ExactlyOneCallbackInTheRightOrderAndTheScreenIsFreedAgain) {
    AdNetwork::Script(AdFormat::Rewarded, GetParam().outcome);
    Request("a");
    // The manager's flag is up for a failing ad too, as its answer has not been given yet.
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
    // A network that fails to show may have nothing on screen by now, so that outcome is let
    // through here.
    EXPECT_TRUE(AdNetwork::showing() || GetParam().outcome == AdOutcome::Failed);
    Seconds(2);
    EXPECT_EQ(calls, GetParam().expected);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_FALSE(AdNetwork::showing());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTest,
                         ::testing::Values(OutcomeCase{AdOutcome::Completed,
                                                       {"a success", "complete", "closed"}},
                                           OutcomeCase{AdOutcome::Skipped, {"a fail", "closed"}},
                                           OutcomeCase{AdOutcome::Failed, {"a fail", "closed"}}));

// The second request gets its own success callback, in the order of asking, but both share a
// single run of the ad and therefore one "complete" and one "closed".
TEST_F(AdsManagerTest, ASecondRequestWhileTheRewardedAdRunsJoinsIt) {
    Request("a");
    Request("b");
    EXPECT_TRUE(Logged("Rewarded video ad already displayed, subscribed to current shown."));
    Seconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a success", "b success", "complete", "closed"}));
}

TEST_F(AdsManagerTest, ARewardedRequestDuringAnInterstitialFailsWhenTheInterstitialCloses) {
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Completed);
    AdsManager::ShowInterstitial();
    // The interstitial has to be up before the next request, or that request would simply show its
    // own ad and not test the wait.
    ASSERT_TRUE(AdsInterop::isFullscreenAdVisible());
    Request("lose panel");
    Seconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial closed", "lose panel fail"}));
    // Cleared: a later rewarded ad does not call the old callbacks again.
    Request("next");
    Seconds(2);
    EXPECT_EQ(calls.back(), "closed");
    // The last entry alone would not reveal a leftover callback, so the old failure is counted
    // over both ads.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "lose panel fail"), 1);
}

TEST_F(AdsManagerTest, ARewardedRequestDuringAFailingInterstitialFailsToo) {
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Failed);
    AdsManager::ShowInterstitial();
    Request("lose panel");
    Seconds(1);
    // An interstitial that could not be shown still reports closed, and only then is the waiting
    // request answered. Without that event the request would be left hanging.
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial closed", "lose panel fail"}));
    EXPECT_TRUE(Logged("Interstitial Ad Failed to Show: NoFill"));
}

TEST_F(AdsManagerTest, AShowThatThrowsLeavesNoFullscreenFlagAndStillAnswers) {
    AdNetwork::ScriptThrowOnShow(true);
    Request("a");
    // The flag must be down straight after the throw, before any tick, or later ads would be
    // refused as if one were on screen. The answer itself still waits for the next frame.
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a fail", "closed"}));
    // Throwing is still switched on, so this outcome is not reached. The closed event must come
    // all the same, within one frame.
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Completed);
    AdsManager::ShowInterstitial();
    Frames(1);
    EXPECT_EQ(calls.back(), "interstitial closed");
    AdNetwork::ScriptThrowOnShow(false);
    Request("b");
    Seconds(2);
    EXPECT_EQ(calls.back(), "closed");
    // A completed ad ends with its success, "complete" and "closed", which puts the success third
    // from the end.
    EXPECT_EQ(calls[calls.size() - 3], "b success");
}

TEST_F(AdsManagerTest, InterstitialDuringARewardedAdIsRefusedWithoutAClosedEvent) {
    Request("a");
    AdsManager::ShowInterstitial();
    EXPECT_TRUE(Logged("Show Interstitial failed: Fullscreen Ad already visible"));
    // One frame is enough for a wrong closed event to show up, since answers to failed shows
    // arrive at the next tick.
    Frames(1);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "interstitial closed") == calls.end());
}

TEST_F(AdsManagerTest, WithoutAManagerShowsAreAnsweredAsNotCreated) {
    sq::Engine::Reset();  // no manager until AwakeManager's 5 s have passed
    // Added again after the second reset; the expected list below holds exactly one "closed".
    AdsManager::OnRewardedClosed.Add({&token, [this] { calls.push_back("closed"); }});
    AdsManager::AwakeManager();
    Request("a");
    EXPECT_TRUE(Logged("Show Rewarded failed: Ads Manager bridge not created"));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a fail", "closed"}));
    // AwakeManager only starts the wait, so the time has to be ticked through before the manager
    // exists.
    Seconds(5.1f);
    EXPECT_NE(AdsManager::current(), nullptr) << "created 5 s after start-up";
}

TEST_F(AdsManagerTest, MuteIsForwardedOnlyWhenItChangesAfterTheManagerExists) {
    sq::Engine::Reset();
    AdsInterop::muteSounds(true);  // before the manager: not forwarded
    AdsManager::CreateManager();
    EXPECT_FALSE(AdNetwork::muted());
    // The stored state is already true from the call made before the manager existed. Going
    // through false first makes the next call a real change, which is what gets forwarded.
    AdsInterop::muteSounds(false);
    AdsInterop::muteSounds(true);
    EXPECT_TRUE(AdNetwork::muted());
}

TEST_F(AdsManagerTest, AdvertiserTrackingIsOnlyOnWithAcceptedConsent) {
    using sq::platform::AdConsent;
    // Undefined consent must count as a refusal, so only the accepted case expects "1".
    for (auto [consent, flag] : {std::pair{AdConsent::Accepted, "1"}, std::pair{AdConsent::Denied, "0"},
                                 std::pair{AdConsent::Undefined, "0"}}) {
        // The extras are read from the manager's own configuration, so each consent value needs a
        // manager created after it was set.
        AdsManager::Shutdown();
        AdNetwork::settings().consent = consent;
        AdsManager::CreateManager();
        ASSERT_NE(AdsManager::current(), nullptr);
        const auto& extras = AdsManager::current()->config().extras;
        ASSERT_EQ(extras.size(), 2u);
        EXPECT_EQ(extras[0], (std::pair<std::string, std::string>{"data_processing_options", "LDU"}));
        EXPECT_EQ(extras[1].second, flag) << static_cast<int>(consent);
    }
}

TEST_F(AdsManagerTest, AnUnavailableNetworkLeavesNoManager) {
    AdsManager::Shutdown();
    AdNetwork::settings().available = false;
    AdsManager::CreateManager();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_TRUE(Logged("Ad network is not supported on this device"));
    // The checks above do not stop the test when they fail, so the shared setting is put back in
    // either case.
    AdNetwork::settings().available = true;
}

TEST_F(AdsManagerTest, TheNetworkOfTheLastAdIsKeptPerKind) {
    AdNetwork::Script(AdFormat::Interstitial, AdOutcome::Completed);
    AdsManager::ShowInterstitial();
    Seconds(2);
    // A second ad of the other kind follows, to show that it does not overwrite the interstitial's
    // entry.
    Request("a");
    Seconds(2);
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdKind::Interstitial), "LocalNetwork");
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdKind::Rewarded), "LocalNetwork(placeholder-rewarded)");
    EXPECT_EQ(sq::PlayerPrefs::GetString("LastActiveNetworkRewarded"), "LocalNetwork(placeholder-rewarded)");
}

TEST_F(AdsManagerTest, ThePlaceholderCloseButtonSkipsBeforeTheCountdownEnds) {
    // Five seconds leaves the countdown far from its end when the button is pressed after two
    // frames.
    AdNetwork::settings().watch_seconds = 5;
    Request("a");
    Frames(2);
    ASSERT_NE(ZUV::ADS::AdScreen::Ensure()->fullscreen(), nullptr);
    EXPECT_TRUE(ZUV::ADS::AdScreen::Ensure()->fullscreen()->activeSelf()) << "the placeholder is on screen";
    AdNetwork::PressClose();
    // Closing answers at once, without a tick, whereas the placeholder itself is hidden only in
    // the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a fail", "closed"}));
    Frames(1);
    EXPECT_FALSE(ZUV::ADS::AdScreen::Ensure()->fullscreen()->activeSelf());
}

}  // namespace
