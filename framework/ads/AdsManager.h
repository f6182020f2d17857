#pragma once
// The application's one entry point to advertising, over the device's ad network: the small
// banner (whose visibility the banner lifecycle decides), interstitials and rewarded ads with
// the guard against overlapping full-screen ads and one-shot reward callbacks, the network
// that served the last ad of each kind, and the ad-sound mute.
//   AdsManager::ShowRewardedAd([this] { Refill(); }, [this] { GiveUp(); });   // one of them, once
// Created a few seconds after start-up (AwakeManager); until then shows fail with "Ads
// Manager bridge not created" and banner wishes wait in the lifecycle. Main thread only.
#include <memory>
#include <string>

#include "framework/ads/AdTypeFlags.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"
#include "platform/AdNetwork.h"

namespace ZUV::ADS {

class BaseBannerLifecycle;

class AdsManager {
public:
    using Event = Utility::SafeEvent<void()>;
    using InitListener = std::function<void(const std::string& error, bool consentRequired)>;

    static Event OnBannerShown, OnBannerHidden;
    static Event OnInterstitialShown, OnInterstitialClosed;
    static Event OnRewardedShown, OnRewardedClosed, OnRewardedComplete;

    static sq::platform::AdMediationManager* current() { return current_; }
    static sq::platform::AdMediationManager* promo() { return promo_; }
    static sq::platform::AdBannerView* bannerView() { return bannerView_; }
    static BaseBannerLifecycle* bannerLifecycle();
    static void SetBannerLifecycle(std::shared_ptr<BaseBannerLifecycle> lifecycle);
    static std::shared_ptr<BaseBannerLifecycle> bannerLifecycleShared() { return bannerLifecycle_; }

    // The network's initialization report; at once when the manager already exists.
    static void onMediationManagerInitialized(InitListener listener);

    static bool IsAdsEnabled(AdTypeFlags types);
    static std::string GetInfoLastActiveAd(AdKind kind);
    static bool GetBannerVisible();
    static BannerPosition GetAdPos();
    // (width, height) of the banner view in pixels; (0, 0) before the manager exists.
    static std::pair<int, int> GetBannerSizeInPX();

    // Forced banner visibility and position until the end of the scene.
    static void ShowSmallBanner();
    static void HideSmallBanner();
    static void RefreshSmallBannerForCurrentScene();
    static void SetBannerPosition(BannerPosition position);
    // The banner switch the lifecycle decides with.
    static void SetBannerActive(bool visible);

    static void ResetLastInterstitialTime();
    // OnInterstitialClosed always follows, at the next frame tick when no ad could start.
    static void ShowInterstitial();
    // Shows an interstitial from the main source when one is ready; false (nothing shown) otherwise.

    // True while any full-screen ad is on screen.
    static bool IsDisplayedRewardedVideo();
    static bool ShowRewardedVideoAd();
    // Exactly one of the two is called later, never both.
    static void ShowRewardedAd(Utility::Action success, Utility::Action fail);
    [[deprecated("Use ShowRewardedAd(success, fail) instead.")]] static bool TryShowRewardedVideoAd(
        Utility::Action successful, Utility::Action fail, bool successOnDisabled = false,
        bool not_used = false);
    // The guarded show shared with the interstitial offers (`manager`: current or promo).
    static bool ShowInternal(AdKind kind, sq::platform::AdMediationManager* manager);

    // Start-up hook after the first scene: the manager 5 s later (at once in the editor).
    static void AwakeManager();
    static void CreateManager();
    // The player's consent as the app recorded it; `required` while it is not settled, so the
    // network reports it and attribution waits. The tracking extra follows it.
    static void SetUserConsent(sq::platform::AdConsent consent, bool required);

    // Tests: what the simulated rewarded ad does from now on.
    enum class RewardedOutcome { Complete, ClosedEarly, FailedToShow, NotReady };
    static constexpr float default_rewarded_delay = 0.5f;
    static void SetRewardedOutcome(RewardedOutcome outcome, float rewarded_delay = default_rewarded_delay);
    // Tests: a fresh network (rewarded ads ready at once; interstitials only when scripted),
    // pending callbacks forgotten, and the manager created at once, as inside the editor.
    static void ResetForTests();
    // Forgets the manager and every pending callback (tests, shutdown).
    static void Shutdown();

private:
    static void RecordImpression(const sq::platform::AdImpression& impression);
    static void HandleInterstitialClosed();
    static void HandleInterstitialFailed(const std::string& error);
    static void HandleRewardCompleted();
    static void HandleRewardFailed(const std::string& error);
    static void HandleRewardClosed();
    static void FailWaitingRewards();
    static void EnsureTicker();

    static inline sq::platform::AdMediationManager* current_ = nullptr;
    static inline sq::platform::AdMediationManager* promo_ = nullptr;
    static inline sq::platform::AdBannerView* bannerView_ = nullptr;
    static inline std::shared_ptr<BaseBannerLifecycle> bannerLifecycle_;
    static inline std::pair<int, int> bannerSize_{0, 0};  // unset
};

}  // namespace ZUV::ADS
