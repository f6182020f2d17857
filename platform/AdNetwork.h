#pragma once
// The device's ad network: a local simulation of a mediation service with interstitial,
// rewarded and banner formats. In a window an ad is a full-screen placeholder (a countdown,
// a close button; the reward only when the countdown ran out) and the banner a strip at its
// position; headless, each show ends with the next scripted outcome after watch_seconds of
// unscaled time, so tests drive every path frame by frame:
//   AdNetwork::Script(AdFormat::Rewarded, AdOutcome::Skipped);
//   AdMediationManager* m = AdNetwork::Initialize(config);   // throws AdNotSupported
// When a paid interstitial is missing (no fill) and the app gave a last-page content, the
// network shows that house ad in its place.
// Callbacks run on the main thread, from the network's frame tick.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sq::platform {

enum class AdFormat : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
// Bit i is format i; the same bits as the framework's ad flags.
enum AdFormatBits : int32_t {
    AdBitsNone = 0,
    AdBitBanner = 1,
    AdBitInterstitial = 2,
    AdBitRewarded = 4,
    AdBitsAll = 7
};
enum class AdConsent : int32_t { Undefined = 0, Accepted = 1, Denied = 2 };
enum class AdBannerSpot : int32_t {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Undefined = 7
};
// How a scripted show ends. NotReady: the ad is not loaded when asked.
enum class AdOutcome : int32_t { Completed = 0, Skipped = 1, Failed = 2, NotReady = 3 };

struct AdImpression {
    AdFormat kind = AdFormat::Banner;
    std::string network;
    std::string creative;        // may be empty
    double lifetimeRevenue = 0;  // USD
    int32_t depth = 0;           // impressions so far
};

// What a device and its account give: availability and fill are player-facing settings.
struct AdNetworkSettings {
    bool available = true;  // false: initializing throws AdNotSupported
    double fill = 1.0;      // chance that an ad is loaded when asked (seeded)
    uint32_t fill_seed = 1;
    float load_seconds = 1.0f;        // after init and after each show, until the next ad is ready
    float watch_seconds = 5.0f;       // the placeholder's countdown
    float close_seconds = 0.5f;       // after the countdown, until the placeholder closes itself
    float interstitial_interval = 0;  // seconds between interstitials
    double revenue_per_impression = 0.002;
    int32_t default_formats = AdBitsAll;
    int32_t manager_ids = 1;
    std::string network_name = "LocalNetwork";
    bool debug_mode = false;
    bool test_ads = false;
    AdConsent consent = AdConsent::Undefined;
};

struct AdNotSupported : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AdManagerConfig {
    int32_t formats = AdBitsAll;
    int32_t manager_index = 0;
    std::vector<std::pair<std::string, std::string>> extras;  // mediation extras, as sent
};

class AdBannerView {
public:
    AdBannerSpot position = AdBannerSpot::BottomCenter;
    int width_px = 320, height_px = 50;
    bool active() const { return active_; }
    void SetActive(bool active);
    std::function<void(const AdImpression&)> onImpression;
    std::function<void(const std::string&)> onFailed;  // the error kind's name

private:
    friend class AdNetwork;
    bool active_ = false;
};

class AdMediationManager {
public:
    bool IsReady(AdFormat kind) const;
    // Starts the ad; throws std::runtime_error when the network breaks (tests script that).
    void Show(AdFormat kind);
    bool testAds() const;
    int32_t formats() const { return config_.formats; }
    const AdManagerConfig& config() const { return config_; }
    AdBannerView* CreateBannerView(int width_px, int height_px);
    AdBannerView* bannerView() { return banner_.get(); }
    void SetReturnToAppAds(bool on) { returnToApp_ = on; }
    // A mediation extra sent again with a new value (the consent changed after init).
    void SetExtra(const std::string& key, std::string value);
    // {headline, adText, destinationURL, imageURL, iconURL}; without a destination no house ad.
    void SetLastPageContent(std::vector<std::string> content) { lastPage_ = std::move(content); }
    const std::vector<std::string>& lastPageContent() const { return lastPage_; }

    std::function<void(const AdImpression&)> onInterstitialOpening, onRewardedOpening;
    std::function<void(const std::string&)> onInterstitialFailed, onRewardedFailed;
    std::function<void()> onInterstitialClosed, onRewardedCompleted, onRewardedClosed;

private:
    friend class AdNetwork;
    AdManagerConfig config_;
    std::unique_ptr<AdBannerView> banner_;
    bool returnToApp_ = false;
    std::vector<std::string> lastPage_;
};

struct AdShowState {
    bool active = false;
    AdFormat kind = AdFormat::Interstitial;
    float left = 0, linger = 0;
    bool rewarded = false;
    bool houseAd = false;  // the manager's last-page content, not a paid ad
    AdMediationManager* manager = nullptr;
    AdOutcome outcome = AdOutcome::Completed;
};

class AdNetwork {
public:
    static AdNetworkSettings& settings();
    static void Configure(const AdNetworkSettings& settings);

    // A new manager (kept by the network for the run); throws AdNotSupported.
    static AdMediationManager* Initialize(AdManagerConfig config);
    // The initialization report (error text empty on success, consent required).
    static void OnInitialized(std::function<void(const std::string& error, bool consentRequired)> done);

    static void SetMuted(bool muted) { muted_ = muted; }
    static bool muted() { return muted_; }
    static void RestartInterstitialInterval();
    static AdConsent consent() { return settings().consent; }
    static void SetConsent(AdConsent consent) { settings().consent = consent; }
    static bool consentRequired() { return consentRequired_; }
    static void SetConsentRequired(bool required) { consentRequired_ = required; }

    // Tests: the outcome of the next show of a kind (queued); unscripted shows complete.
    static void Script(AdFormat kind, AdOutcome outcome);
    // The outcome of unscripted shows (Completed unless a test says otherwise).
    static void SetDefaultOutcome(AdOutcome outcome) { defaultOutcome_ = outcome; }
    static void ScriptThrowOnShow(bool throwOnShow) { throwOnShow_ = throwOnShow; }

    // Placeholder state, for the window and tests.
    static bool showing() { return showing_.active; }
    static AdFormat showingKind() { return showing_.kind; }
    static float secondsLeft() { return showing_.left; }
    static bool showingHouseAd() { return showing_.active && showing_.houseAd; }
    // The placeholder's close button: before the countdown ends a rewarded ad is skipped.
    static void PressClose();

    // One frame of the network: loading, the countdown, callbacks. The app's tick calls it.
    static void Tick(float unscaledDelta);
    // Forgets managers, scripts and counters (tests, shutdown).
    static void Reset();

private:
    friend class AdMediationManager;
    static void Finish(bool watched);
    static void Load(int kind);
    static bool Loaded(AdFormat kind);
    static bool HouseAdFits(const AdMediationManager& m, AdFormat kind);
    static AdImpression Impression(AdFormat kind);

    static inline std::vector<std::unique_ptr<AdMediationManager>> managers_;
    static inline std::vector<std::function<void(const std::string&, bool)>> initListeners_;
    static inline AdOutcome defaultOutcome_ = AdOutcome::Completed;
    static inline std::deque<std::pair<AdFormat, AdOutcome>> script_;
    static inline AdShowState showing_;
    static inline float loadLeft_[3] = {0, 0, 0};
    static inline bool loaded_[3] = {false, false, false};
    static inline float sinceInterstitial_ = 1e9f;
    static inline int32_t depth_ = 0;
    static inline double revenue_ = 0;
    static inline uint32_t rng_ = 1;
    static inline bool muted_ = false, consentRequired_ = false, throwOnShow_ = false;
};

}  // namespace sq::platform
