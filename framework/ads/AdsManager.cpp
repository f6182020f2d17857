#include "framework/ads/AdsManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::ADS {

using Core::AdsInterop;
using Utility::Action;

AdsManager::Event AdsManager::OnBannerShown, AdsManager::OnBannerHidden;
AdsManager::Event AdsManager::OnInterstitialShown, AdsManager::OnInterstitialClosed;
AdsManager::Event AdsManager::OnRewardedShown, AdsManager::OnRewardedClosed, AdsManager::OnRewardedComplete;

namespace {

struct State {
    bool bannerVisible = false;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    AdsManager::RewardedOutcome outcome = AdsManager::RewardedOutcome::Complete;
    float rewardedDelay = AdsManager::default_rewarded_delay;
    // The one-shot lists of the rewarded ad in progress.
    Utility::SafeEvent<void()> rewardSuccess, rewardFailure;
    // Bumped by a reset, so a simulated ad scheduled before it never finishes after it.
    int generation = 0;
    sq::Connection resetHook;
};

State& S() {
    static State* s = [] {
        auto* state = new State();
        state->resetHook = sq::Engine::OnReset([] { AdsManager::ResetForTests(); });
        return state;
    }();
    return *s;
}

void Log(const std::string& message) {
    ZUVDebugExtensions::Log(ZUVDebug::ADS, message);
}

}  // namespace

bool AdsManager::IsAdsEnabled(AdTypeFlags types) {
    return (AdsInterop::enabledAds() & types) == types;
}

bool AdsManager::GetBannerVisible() {
    return S().bannerVisible;
}

BannerPosition AdsManager::GetAdPos() {
    return S().bannerPosition;
}

void AdsManager::ShowSmallBanner() {
    S().bannerVisible = true;
    OnBannerShown.Invoke();
}

void AdsManager::HideSmallBanner() {
    S().bannerVisible = false;
    OnBannerHidden.Invoke();
}

// Without scene banner rules the last forced state stays.
void AdsManager::RefreshSmallBannerForCurrentScene() {}

void AdsManager::SetBannerPosition(BannerPosition position) {
    S().bannerPosition = position;
}

void AdsManager::ShowInterstitial() {
    if (!ShowInternal(AdKind::Interstitial)) Utility::NextFrameCall::Add([] { HandleInterstitialClosed(); });
}

bool AdsManager::IsDisplayedRewardedVideo() {
    return AdsInterop::isFullscreenAdVisible();
}

bool AdsManager::ShowRewardedVideoAd() {
    if (ShowInternal(AdKind::Rewarded)) return true;
    Utility::NextFrameCall::Add([] { HandleRewardClosed(); });
    return false;
}

void AdsManager::ShowRewardedAd(Action success, Action fail) {
    TryShowRewarded(std::move(success), std::move(fail));
}

bool AdsManager::TryShowRewardedVideoAd(Action successful, Action fail, bool, bool) {
    return TryShowRewarded(std::move(successful), std::move(fail));
}

void AdsManager::SetRewardedOutcome(RewardedOutcome outcome, float rewarded_delay) {
    S().outcome = outcome;
    S().rewardedDelay = rewarded_delay;
}

void AdsManager::ResetForTests() {
    State& s = S();
    s.bannerVisible = false;
    s.bannerPosition = BannerPosition::BottomCenter;
    s.outcome = RewardedOutcome::Complete;
    s.rewardedDelay = default_rewarded_delay;
    s.rewardSuccess.Clear();
    s.rewardFailure.Clear();
    ++s.generation;
    AdsInterop::ResetState();
}

bool AdsManager::TryShowRewarded(Action successful, Action fail) {
    State& s = S();
    if (AdsInterop::isFullscreenAdVisible()) {
        ZUVDebugExtensions::Warning(ZUVDebug::ADS,
                                    "Rewarded video ad already displayed, subscribed to current shown.");
        s.rewardSuccess += std::move(successful);
        s.rewardFailure += std::move(fail);
        return true;
    }
    if (!ShowInternal(AdKind::Rewarded)) {
        s.rewardFailure += std::move(fail);
        Utility::NextFrameCall::Add([] { HandleRewardClosed(); });
        return false;
    }
    s.rewardSuccess += std::move(successful);
    s.rewardFailure += std::move(fail);
    return true;
}

bool AdsManager::ShowInternal(AdKind kind) {
    if (kind != AdKind::Interstitial && kind != AdKind::Rewarded) return false;
    const std::string name(ToString(kind));
    if (AdsInterop::isFullscreenAdVisible()) {
        ZUVDebugExtensions::Error(ZUVDebug::ADS, "Show " + name + " failed: Fullscreen Ad already visible");
        return true;
    }
    State& s = S();
    const bool ready = kind == AdKind::Rewarded && s.outcome != RewardedOutcome::NotReady;
    if (!ready) {
        Log("Show " + name + " failed. Ad not ready.");
        return false;
    }
    AdsInterop::isFullscreenAdVisible(true);
    OnRewardedShown.Invoke();
    Log("Call Show " + name);
    const int generation = s.generation;
    const RewardedOutcome outcome = s.outcome;
    Utility::DelayedCallHandler::DelayedCall(
        [generation, outcome] {
            if (generation == S().generation) FinishRewarded(outcome);
        },
        s.rewardedDelay, true);
    return true;
}

void AdsManager::FinishRewarded(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Complete:
            HandleRewardCompleted();
            HandleRewardClosed();
            break;
        case RewardedOutcome::ClosedEarly:
            HandleRewardClosed();
            break;
        case RewardedOutcome::FailedToShow:
            HandleRewardFailed("no fill");
            break;
        case RewardedOutcome::NotReady:
            break;
    }
}

void AdsManager::HandleRewardCompleted() {
    Log("Callback Rewarded Ad Completed");
    State& s = S();
    s.rewardSuccess.InvokeAndClear();
    s.rewardFailure.Clear();
    OnRewardedComplete.Invoke();
}

void AdsManager::HandleRewardFailed(std::string_view error) {
    ZUVDebugExtensions::Warning(ZUVDebug::ADS, "Rewarded Ad Failed to Show: " + std::string(error));
    AdsInterop::isFullscreenAdVisible(false);
    State& s = S();
    s.rewardFailure.InvokeAndClear();
    s.rewardSuccess.Clear();
    OnRewardedClosed.Invoke();
}

void AdsManager::HandleRewardClosed() {
    Log("Callback Rewarded Ad Closed");
    State& s = S();
    s.rewardFailure.InvokeAndClear();
    s.rewardSuccess.Clear();
    OnRewardedClosed.Invoke();
    AdsInterop::isFullscreenAdVisible(false);
}

void AdsManager::HandleInterstitialClosed() {
    Log("Callback Interstitial Ad Closed");
    OnInterstitialClosed.Invoke();
    AdsInterop::isFullscreenAdVisible(false);
}

}  // namespace ZUV::ADS
