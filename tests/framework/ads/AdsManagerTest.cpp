// The ad layer without an ad network behind it: every request must still be answered.
#include "framework/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/NextFrameCall.h"

using ZUV::ADS::AdsManager;
using ZUV::ADS::Core::AdsInterop;
using Outcome = AdsManager::RewardedOutcome;

namespace {

struct AdsManagerTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    std::vector<std::string> calls;

    void SetUp() override {
        sq::Engine::Reset();
        sq::Debug::AddSink(log);
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        for (AdsManager::Event* e :
             {&AdsManager::OnBannerShown, &AdsManager::OnBannerHidden, &AdsManager::OnInterstitialClosed,
              &AdsManager::OnRewardedShown, &AdsManager::OnRewardedComplete, &AdsManager::OnRewardedClosed})
            e->Clear();
        sq::Time::SetTimeScale(1);
        sq::Engine::Reset();
    }
    static void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    void Request(const std::string& name) {
        AdsManager::ShowRewardedAd([this, name] { calls.push_back(name + " success"); },
                                   [this, name] { calls.push_back(name + " fail"); });
    }
};

struct RewardedCase {
    Outcome outcome;
    const char* expected;
};

class RewardedOutcomeTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcomeTest, CallsExactlyOneCallbackOnceAndClearsTheFullscreenFlag) {
    AdsManager::SetRewardedOutcome(GetParam().outcome);
    // A paused game still gets its answer: the simulated ad runs on real time.
    sq::Time::SetTimeScale(0);
    Request("a");
    EXPECT_TRUE(calls.empty()) << "answered synchronously";
    Seconds(AdsManager::default_rewarded_delay + 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{GetParam().expected});
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    Seconds(1);
    EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTest,
                         ::testing::Values(RewardedCase{Outcome::Complete, "a success"},
                                           RewardedCase{Outcome::ClosedEarly, "a fail"},
                                           RewardedCase{Outcome::FailedToShow, "a fail"},
                                           RewardedCase{Outcome::NotReady, "a fail"}));

TEST_F(AdsManagerTest, NotReadyFailsAtTheNextFrameTick) {
    AdsManager::SetRewardedOutcome(Outcome::NotReady);
    Request("a");
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    sq::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"a fail"});
}

TEST_F(AdsManagerTest, CompletedAdRaisesCompleteThenClosedAndASecondRequestJoinsTheRunningAd) {
    std::vector<std::string> events;
    AdsManager::OnRewardedShown += [&] { events.push_back("shown"); };
    AdsManager::OnRewardedComplete += [&] { events.push_back("complete"); };
    AdsManager::OnRewardedClosed += [&] { events.push_back("closed"); };
    Request("a");
    EXPECT_TRUE(AdsManager::IsDisplayedRewardedVideo());
    Request("b");
    Seconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a success", "b success"}));
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "complete", "closed"}));
}

TEST_F(AdsManagerTest, EngineResetDropsAnAdInProgressWithoutCallingBack) {
    Request("a");
    sq::Engine::Reset();
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    Seconds(1);
    EXPECT_TRUE(calls.empty());
    Request("b");
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"b success"});
}

TEST_F(AdsManagerTest, InterstitialClosesNextFrameUnlessAFullscreenAdIsOnScreen) {
    int closed = 0;
    AdsManager::OnInterstitialClosed += [&] { ++closed; };
    AdsManager::ShowInterstitial();
    EXPECT_EQ(closed, 0);
    sq::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(closed, 1);

    Request("a");
    AdsManager::ShowInterstitial();
    sq::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log->Contains("Show Interstitial failed: Fullscreen Ad already visible", sq::LogType::Error));
}

TEST_F(AdsManagerTest, BannerCallsRecordTheRequestedVisibility) {
    int shown = 0, hidden = 0;
    AdsManager::OnBannerShown += [&] { ++shown; };
    AdsManager::OnBannerHidden += [&] { ++hidden; };
    AdsManager::ShowSmallBanner();
    EXPECT_TRUE(AdsManager::GetBannerVisible());
    AdsManager::HideSmallBanner();
    EXPECT_FALSE(AdsManager::GetBannerVisible());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
