#pragma once
// The application's one entry point to advertising: the small banner, interstitials and
// rewarded ads, with the guard against overlapping full-screen ads and one-shot reward
// callbacks.
//
// Stand-in: until ads are integrated no ad network is behind it. Its answers follow the real
// manager's rules so callers never wait forever:
// - the banner calls only record the requested visibility and position;
// - an interstitial is never ready: OnInterstitialClosed runs at the next frame tick;
// - a rewarded ad "plays" for rewarded_delay seconds of unscaled time and then completes
//   (success once, then OnRewardedComplete and OnRewardedClosed). Tests pick another outcome
//   with SetRewardedOutcome: closed early or failed to show (fail once after the delay), or not
//   ready (fail once at the next frame tick).
//   AdsManager::ShowRewardedAd([this] { Refill(); }, [this] { GiveUp(); });
#include "framework/ads/AdTypeFlags.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::ADS {

class AdsManager {
public:
    using Event = Utility::SafeEvent<void()>;

    static Event OnBannerShown, OnBannerHidden;
    static Event OnInterstitialShown, OnInterstitialClosed;
    static Event OnRewardedShown, OnRewardedClosed, OnRewardedComplete;

    static bool IsAdsEnabled(AdTypeFlags types);
    static bool GetBannerVisible();
    static BannerPosition GetAdPos();

    // Forced banner visibility and position until the end of the scene.
    static void ShowSmallBanner();
    static void HideSmallBanner();
    static void RefreshSmallBannerForCurrentScene();
    static void SetBannerPosition(BannerPosition position);

    static void ResetLastInterstitialTime() {}
    static void ShowInterstitial();
    // Shows an interstitial from the main source when one is ready; false (nothing shown) otherwise.
    static bool ShowInterstitialAd() { return ShowInternal(AdKind::Interstitial); }

    // True while any full-screen ad is on screen.
    static bool IsDisplayedRewardedVideo();
    static bool ShowRewardedVideoAd();
    // Exactly one of the two is called later, never both.
    static void ShowRewardedAd(Utility::Action success, Utility::Action fail);
    [[deprecated("Use ShowRewardedAd(success, fail) instead.")]] static bool TryShowRewardedVideoAd(
        Utility::Action successful, Utility::Action fail, bool successOnDisabled = false,
        bool not_used = false);

    // What the simulated rewarded ad does.
    enum class RewardedOutcome { Complete, ClosedEarly, FailedToShow, NotReady };
    static constexpr float default_rewarded_delay = 0.5f;
    static void SetRewardedOutcome(RewardedOutcome outcome, float rewarded_delay = default_rewarded_delay);
    // Tests: forgets the pending callbacks and the banner requests, back to the defaults.
    static void ResetForTests();

private:
    static bool TryShowRewarded(Utility::Action successful, Utility::Action fail);
    static bool ShowInternal(AdKind kind);
    static void FinishRewarded(RewardedOutcome outcome);
    static void HandleRewardCompleted();
    static void HandleRewardFailed(std::string_view error);
    static void HandleRewardClosed();
    static void HandleInterstitialClosed();
};

}  // namespace ZUV::ADS
