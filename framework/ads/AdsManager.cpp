/*
 * Creates the mediation manager, lets one full-screen ad run at a time and turns network callbacks
 * into public events and one-shot reward callbacks. ShowInternal raises the full-screen flag in
 * AdsInterop, and the close and fail handlers lower it again. A request that cannot start ends
 * through a close handler on the next frame, so callers see the same ending as after a real ad.
 * Banner calls go to the current lifecycle, which comes back through SetBannerActive. Shutdown
 * drops all of this state and also runs on an engine reset.
 */
#include "framework/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ads/AdScreen.h"
#include "framework/ads/AdsInterop.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/ads/LastPageAd.h"
#include "framework/ads/RevenueLevelAnalytics.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"

namespace ZUV::ADS {

using Core::AdsInterop;
using Utility::Action;
namespace net = sq::platform;

AdsManager::Event AdsManager::OnBannerShown, AdsManager::OnBannerHidden;
AdsManager::Event AdsManager::OnInterstitialShown, AdsManager::OnInterstitialClosed;
AdsManager::Event AdsManager::OnRewardedShown, AdsManager::OnRewardedClosed, AdsManager::OnRewardedComplete;

namespace {

constexpr std::pair<int, int> kStandardBanner{320, 50};
constexpr std::string_view kLastNetworkKey = "LastActiveNetwork";

// The rewarded ad's callbacks wait here between the request and the handler that ends it. At most
// one of the two lists is run for an ad; the other is cleared.
struct State {
    // The one-shot lists of the rewarded ad in progress.
    Utility::SafeEvent<void()> rewardSuccess, rewardFailure;
    // Listeners that registered before a manager existed; CreateManager hands them to the network.
    std::vector<AdsManager::InitListener> pendingInit;
    sq::ScopedConnection mute;
    sq::Connection resetHook;
    int generation = 0;  // bumped by a shutdown: a delayed creation from before it never runs
};

// Built on first use and never deleted, so the engine's reset hook is connected once and the state
// outlives static destruction.
State& S() {
    static State* s = [] {
        auto* state = new State();
        state->resetHook = sq::Engine::OnReset([] { AdsManager::Shutdown(); });
        return state;
    }();
    return *s;
}

void Log(const std::string& message) {
    ZUVDebugExtensions::Log(ZUVDebug::ADS, message);
}

constexpr const char* kTrackingExtra = "advertiser_tracking_enabled";

// Tracking only with the player's yes; an unanswered consent counts as no.
std::string TrackingFlag() {
    return net::AdNetwork::consent() == net::AdConsent::Accepted ? "1" : "0";
}

// Converts by number, so AdFormat must keep the values of AdKind: Banner 0, Interstitial 1,
// Rewarded 2.
net::AdFormat ToFormat(AdKind kind) {
    return static_cast<net::AdFormat>(static_cast<int>(kind));
}

}  // namespace

// Creates the default lifecycle when none is set, so the banner calls below work before any scene
// has chosen one.
BaseBannerLifecycle* AdsManager::bannerLifecycle() {
    if (!bannerLifecycle_) bannerLifecycle_ = SmallBannerAdLifecycle::CreateFirst();
    return bannerLifecycle_.get();
}

void AdsManager::SetBannerLifecycle(std::shared_ptr<BaseBannerLifecycle> lifecycle) {
    bannerLifecycle_ = std::move(lifecycle);
}

// With a manager in place the listener goes straight to the network; before that it waits in
// pendingInit.
void AdsManager::onMediationManagerInitialized(InitListener listener) {
    if (current_) {
        net::AdNetwork::OnInitialized(std::move(listener));
        return;
    }
    S().pendingInit.push_back(std::move(listener));
}

// All requested bits must be enabled. With Small and Rewarded on (5), asking for Rewarded gives 5
// & 4 = 4 and true, while Everything gives 5 & 7 = 5 and false. None is true in every state.
bool AdsManager::IsAdsEnabled(AdTypeFlags types) {
    return (AdsInterop::enabledAds() & types) == types;
}

// Reads the key that RecordImpression writes, such as LastActiveNetworkBanner; empty until an ad
// of that kind has been recorded.
std::string AdsManager::GetInfoLastActiveAd(AdKind kind) {
    return sq::PlayerPrefs::GetString(std::string(kLastNetworkKey) + std::string(ToString(kind)), "");
}

bool AdsManager::GetBannerVisible() {
    // Tests the pointer itself instead of calling bannerLifecycle(), so a mere question does not
    // create a lifecycle.
    return bannerLifecycle_ && bannerLifecycle_->IsVisible();
}

BannerPosition AdsManager::GetAdPos() {
    if (!bannerView_) return BannerPosition::BottomCenter;
    return static_cast<BannerPosition>(static_cast<int>(bannerView_->position));
}

std::pair<int, int> AdsManager::GetBannerSizeInPX() {
    if (!current_ || !bannerView_) return {0, 0};
    return {bannerView_->width_px, bannerView_->height_px};
}

void AdsManager::ShowSmallBanner() {
    bannerLifecycle()->Show();
}

void AdsManager::HideSmallBanner() {
    bannerLifecycle()->Hide();
}

void AdsManager::RefreshSmallBannerForCurrentScene() {
    bannerLifecycle()->RefreshForCurrentScene();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    bannerLifecycle()->SetPositionInternal(position);
}

// Asking to show without a view takes the hide path and raises OnBannerHidden. In both directions
// the event runs before the view changes, so listeners must read the lifecycle's state and not the
// view's activity.
void AdsManager::SetBannerActive(bool visible) {
    if (visible && bannerView_) {
        OnBannerShown.Invoke();
        bannerView_->SetActive(true);
        return;
    }
    OnBannerHidden.Invoke();
    if (bannerView_) bannerView_->SetActive(false);
}

void AdsManager::ResetLastInterstitialTime() {
    net::AdNetwork::RestartInterstitialInterval();
}

void AdsManager::ShowInterstitial() {
    // Nothing was shown, so the close handler is run on the next frame: code waiting for
    // OnInterstitialClosed continues, and never from inside this call.
    if (!ShowInternal(AdKind::Interstitial, current_))
        Utility::NextFrameCall::Add([] { HandleInterstitialClosed(); });
}

bool AdsManager::IsDisplayedRewardedVideo() {
    return AdsInterop::isFullscreenAdVisible();
}

// True also when another full-screen ad is already up, because ShowInternal answers true for that
// case; the result does not prove that a new ad started.
bool AdsManager::ShowRewardedVideoAd() {
    if (ShowInternal(AdKind::Rewarded, current_)) return true;
    Utility::NextFrameCall::Add([] { HandleRewardClosed(); });
    return false;
}

void AdsManager::ShowRewardedAd(Action success, Action fail) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The result can be dropped because the outcome reaches the caller through the two callbacks.
    TryShowRewardedVideoAd(std::move(success), std::move(fail));
#pragma GCC diagnostic pop
}

bool AdsManager::TryShowRewardedVideoAd(Action successful, Action fail, bool, bool) {
    State& s = S();
    // Joins the ad on screen instead of starting a second one. If that ad is a rewarded one, its
    // result decides for this caller too; if it is an interstitial, FailWaitingRewards runs the
    // fail callback when it ends.
    if (AdsInterop::isFullscreenAdVisible()) {
        ZUVDebugExtensions::Warning(ZUVDebug::ADS,
                                    "Rewarded video ad already displayed, subscribed to current shown.");
        s.rewardSuccess += std::move(successful);
        s.rewardFailure += std::move(fail);
        return true;
    }
    if (!ShowInternal(AdKind::Rewarded, current_)) {
        // Only the fail callback is stored, since no reward can follow. HandleRewardClosed runs it
        // on the next frame, after this call has returned false.
        s.rewardFailure += std::move(fail);
        Utility::NextFrameCall::Add([] { HandleRewardClosed(); });
        return false;
    }
    s.rewardSuccess += std::move(successful);
    s.rewardFailure += std::move(fail);
    return true;
}

// False means that nothing started and the caller must arrange the ending itself. True means that
// an ad is on screen, whose own callbacks will end it.
bool AdsManager::ShowInternal(AdKind kind, net::AdMediationManager* manager) {
    if (kind != AdKind::Interstitial && kind != AdKind::Rewarded) return false;
    const std::string name(ToString(kind));
    if (AdsInterop::isFullscreenAdVisible()) {
        // Answers true although nothing new starts: a false here would make the callers schedule a
        // close handler, which would lower the flag under the ad still showing.
        ZUVDebugExtensions::Error(ZUVDebug::ADS, "Show " + name + " failed: Fullscreen Ad already visible");
        return true;
    }
    if (!manager) {
        ZUVDebugExtensions::Error(ZUVDebug::ADS, "Show " + name + " failed: Ads Manager bridge not created");
        return false;
    }
    if (!manager->IsReady(ToFormat(kind))) {
        Log("Show " + name + " failed. Ad not ready.");
        return false;
    }
    // Raised before Show, so the game already knows of the ad if the network calls back from
    // inside Show.
    AdsInterop::isFullscreenAdVisible(true);
    (kind == AdKind::Interstitial ? OnInterstitialShown : OnRewardedShown).Invoke();
    Log("Call Show " + name);
    try {
        manager->Show(ToFormat(kind));
    } catch (const std::exception& e) {
        // A show that never started must not hold the screen: the caller's failure path runs.
        ZUVDebugExtensions::Exception(ZUVDebug::ADS, "Show " + name, e);
        AdsInterop::isFullscreenAdVisible(false);
        return false;
    }
    return true;
}

// Creation is delayed so that start-up is not held up by it. The generation is captured now: if it
// is 0 here and a Shutdown makes it 1 before the delay ends, the call does nothing.
void AdsManager::AwakeManager() {
    AwakeStatic::Done("AdsManager");
    if (net::AdNetwork::settings().debug_mode) ZUVDebugExtensions::SetEnabled(ZUVDebug::ADS, true);
    EnsureTicker();
    const int generation = S().generation;
    Utility::DelayedCallHandler::DelayedCallScaled(
        [generation] {
            if (generation == S().generation) CreateManager();
        },
        5, true);
}

// Does nothing when a manager exists. If the main Initialize throws, current_ stays null and later
// show requests fail through the usual next-frame path.
void AdsManager::CreateManager() {
    if (current_) return;
    EnsureTicker();
    // Settings that are not loaded count as wanting the delay, so the interstitial interval then
    // starts from this moment.
    if (!ZUVSettings::IsLoaded() || ZUVSettings::settings().interstitial_ad_startup_delay)
        net::AdNetwork::RestartInterstitialInterval();
    // Shutdown sets the size to (0, 0), so a manager created afterwards falls back to 320 by 50.
    if (bannerSize_.first <= 0) bannerSize_ = kStandardBanner;
    const net::AdNetworkSettings& settings = net::AdNetwork::settings();
    // The bits of default_formats must match AdTypeFlags. This sets the enabled kinds as well, so
    // it has to come before the mask below reads them.
    AdsInterop::SetSupportedAds(static_cast<AdTypeFlags>(settings.default_formats));

    net::AdManagerConfig config;
    config.formats = static_cast<int32_t>(AdsInterop::enabledAds()) & settings.default_formats;
    config.extras.emplace_back("data_processing_options", "LDU");
    config.extras.emplace_back(kTrackingExtra, TrackingFlag());
    State& s = S();
    // Handed over before Initialize, so a listener is already registered if the network finishes
    // initializing inside that call.
    for (auto& l : s.pendingInit)
        net::AdNetwork::OnInitialized(std::move(l));
    s.pendingInit.clear();
    try {
        current_ = net::AdNetwork::Initialize(config);
    } catch (const net::AdNotSupported& e) {
        ZUVDebugExtensions::Error(ZUVDebug::ADS, e.what());
        return;
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::ADS, "Initialization", e);
        return;
    }
    // Forwards later changes of the game's mute flag to the network until Shutdown disconnects it.
    s.mute = AdsInterop::OnMuteSoundsChanged().Connect([](bool mute) {
        Log(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
        net::AdNetwork::SetMuted(mute);
    });

    // The view must exist before RestoreImpression below, because the lifecycle refuses to show a
    // banner without one.
    bannerView_ = current_->CreateBannerView(bannerSize_.first, bannerSize_.second);
    bannerView_->onImpression = [](const net::AdImpression& i) {
        Log("Callback Banner Ad Shown");
        RecordImpression(i);
    };
    bannerView_->onFailed = [](const std::string& error) {
        Log("Callback Banner Ad Failed to Show with error: " + error);
    };
    current_->onInterstitialOpening = current_->onRewardedOpening = RecordImpression;
    current_->onInterstitialFailed = HandleInterstitialFailed;
    current_->onInterstitialClosed = HandleInterstitialClosed;
    current_->onRewardedFailed = HandleRewardFailed;
    current_->onRewardedCompleted = HandleRewardCompleted;
    current_->onRewardedClosed = HandleRewardClosed;
    current_->SetReturnToAppAds(true);

    RevenueLevelAnalytics::Init();
    if (AdsInterop::supportedAds() != AdTypeFlags::None && !current_->testAds()) {
        // The network shows this content when it has no paid interstitial.
        LastPageAd::SetContentSink([](const LastPageAdContent& c) {
            // Content can arrive after a Shutdown, so the manager is looked up at call time and
            // not captured.
            if (current_)
                current_->SetLastPageContent({c.headline, c.adText, c.destinationURL, c.imageURL, c.iconURL});
        });
        LastPageAd::Init();
    }
    // Applies a banner request made before the view existed. Without a lifecycle there is no
    // request, and none is created for it.
    if (bannerLifecycle_) bannerLifecycle_->RestoreImpression();

    // A second manager for interstitials alone, created when at least two ids are configured. A
    // failure here is logged and leaves the main manager working.
    if ((settings.default_formats & net::AdBitInterstitial) && settings.manager_ids >= 2) {
        net::AdManagerConfig promoConfig;
        promoConfig.formats = net::AdBitInterstitial;
        promoConfig.manager_index = 1;
        try {
            promo_ = net::AdNetwork::Initialize(promoConfig);
            promo_->onInterstitialFailed = HandleInterstitialFailed;
            promo_->onInterstitialClosed = HandleInterstitialClosed;
        } catch (const std::exception& e) {
            ZUVDebugExtensions::Exception(ZUVDebug::ADS, "Initialization", e);
        }
    }
}

void AdsManager::SetUserConsent(net::AdConsent consent, bool required) {
    net::AdNetwork::SetConsent(consent);
    net::AdNetwork::SetConsentRequired(required);
    // A manager created earlier got its flag from the consent of that time, so it is sent again.
    // SetConsent must run first because TrackingFlag reads the stored answer.
    if (current_) current_->SetExtra(kTrackingExtra, TrackingFlag());
}

// Kind 2 from network N with creative c7 stores N(c7) under LastActiveNetworkRewarded; with an
// empty creative the value is just N.
void AdsManager::RecordImpression(const net::AdImpression& i) {
    const std::string key = std::string(kLastNetworkKey) + std::string(ToString(static_cast<AdKind>(i.kind)));
    sq::PlayerPrefs::SetString(key, i.creative.empty() ? i.network : i.network + "(" + i.creative + ")");
    if (sq::PlayerPrefs::IsOpen()) Utility::NextFrameCall::SavePrefs();  // no store: tests
    RevenueLevelAnalytics::Collect(i);
}

// A rewarded request that joined while an interstitial was on screen hears back as failed.
void AdsManager::FailWaitingRewards() {
    State& s = S();
    s.rewardSuccess.Clear();
    s.rewardFailure.InvokeAndClear();
}

// Also the ending of an interstitial that never started. Listeners run while the flag is still up,
// so a rewarded request made from one joins the lists and is failed at the end of this handler.
void AdsManager::HandleInterstitialClosed() {
    Log("Callback Interstitial Ad Closed");
    OnInterstitialClosed.Invoke();
    AdsInterop::isFullscreenAdVisible(false);
    FailWaitingRewards();
}

void AdsManager::HandleInterstitialFailed(const std::string& error) {
    ZUVDebugExtensions::Warning(ZUVDebug::ADS, "Interstitial Ad Failed to Show: " + error);
    AdsInterop::isFullscreenAdVisible(false);
    OnInterstitialClosed.Invoke();
    FailWaitingRewards();
}

// Clearing the failure list here is what keeps the later close from also reporting a failure. The
// full-screen flag stays up until that close.
void AdsManager::HandleRewardCompleted() {
    Log("Callback Rewarded Ad Completed");
    State& s = S();
    s.rewardSuccess.InvokeAndClear();
    s.rewardFailure.Clear();
    OnRewardedComplete.Invoke();
}

// The flag drops before the callbacks, so a fail callback already sees the screen as free.
void AdsManager::HandleRewardFailed(const std::string& error) {
    ZUVDebugExtensions::Warning(ZUVDebug::ADS, "Rewarded Ad Failed to Show: " + error);
    AdsInterop::isFullscreenAdVisible(false);
    State& s = S();
    s.rewardFailure.InvokeAndClear();
    s.rewardSuccess.Clear();
    OnRewardedClosed.Invoke();
}

// Follows a completed ad, an ad closed early and a request that was not ready. After a completion
// both lists are empty, so only the event runs; in the other cases the waiting fail callbacks run
// first.
void AdsManager::HandleRewardClosed() {
    Log("Callback Rewarded Ad Closed");
    // An interstitial should not come straight after a rewarded ad, so its interval starts again.
    net::AdNetwork::RestartInterstitialInterval();
    State& s = S();
    s.rewardFailure.InvokeAndClear();
    s.rewardSuccess.Clear();
    OnRewardedClosed.Invoke();
    AdsInterop::isFullscreenAdVisible(false);
}

void AdsManager::EnsureTicker() {
    AdScreen::Ensure();
}

void AdsManager::SetRewardedOutcome(RewardedOutcome outcome, float rewarded_delay) {
    // Indexed by RewardedOutcome, so the order must follow that enum: ClosedEarly is 1 and gives
    // Skipped. A new outcome needs its entry at the same place.
    static constexpr net::AdOutcome map[] = {net::AdOutcome::Completed, net::AdOutcome::Skipped,
                                             net::AdOutcome::Failed, net::AdOutcome::NotReady};
    net::AdNetwork::SetDefaultOutcome(map[static_cast<int>(outcome)]);
    net::AdNetwork::settings().watch_seconds = rewarded_delay;
}

// Waiting reward callbacks are dropped without being called. Listeners on the public events stay
// connected, and the flags return to their defaults without raising events.
void AdsManager::Shutdown() {
    State& s = S();
    s.rewardSuccess.Clear();
    s.rewardFailure.Clear();
    s.pendingInit.clear();
    s.mute.Disconnect();
    ++s.generation;
    // The pointers to the network's objects are cleared before the network itself is reset.
    current_ = promo_ = nullptr;
    bannerView_ = nullptr;
    bannerLifecycle_.reset();
    bannerSize_ = {0, 0};
    net::AdNetwork::Reset();
    RevenueLevelAnalytics::Reset();
    AdsInterop::ResetState();
}

void AdsManager::ResetForTests() {
    Shutdown();
    net::AdNetworkSettings settings;
    settings.load_seconds = 0;
    settings.watch_seconds = default_rewarded_delay;
    settings.close_seconds = 0;
    // Interstitials wait for their interval unless a test scripts one.
    settings.interstitial_interval = 1e9f;
    // Test ads: no house ad unless a test turns it on.
    settings.test_ads = true;
    net::AdNetwork::Configure(settings);
    net::AdNetwork::Reset();
    // Creates the manager at once, without the delay of AwakeManager, so a test can show ads right
    // after the reset.
    CreateManager();
}

}  // namespace ZUV::ADS
