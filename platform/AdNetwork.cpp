/*
 * Plays out ads in memory, with timed loads, a pseudo-random fill and a countdown.
 * AdMediationManager::Show puts the ad into the shared showing_ state; Tick, which must be called
 * regularly, advances the loads and the countdown; Finish clears the state and calls the manager's
 * callbacks. Managers share one set of loads, one interval and one showing ad. Scripted outcomes
 * take precedence over the fill. Banners stand apart and report straight from SetActive.
 */
#include "platform/AdNetwork.h"

#include <algorithm>

namespace sq::platform {

namespace {
AdNetworkSettings g_settings;
// The number is both the bit in the config's formats and the index into loaded_ and loadLeft_,
// which Reset clears for 0 to 2.
int Index(AdFormat kind) {
    return static_cast<int>(kind);
}
}  // namespace

void AdBannerView::SetActive(bool active) {
    // Only the change from hidden to shown counts; a second SetActive(true) does nothing, even
    // after a failed one, until the banner is hidden.
    const bool shown = active && !active_;
    active_ = active;
    if (!shown) return;
    if (!AdNetwork::settings().available) {
        if (onFailed) onFailed("NoFill");
        return;
    }
    // The banner counts one impression each time it comes on screen.
    AdImpression i;
    i.kind = AdFormat::Banner;
    i.network = AdNetwork::settings().network_name;
    if (onImpression) onImpression(i);
}

bool AdMediationManager::IsReady(AdFormat kind) const {
    if (kind == AdFormat::Banner) return banner_ != nullptr;
    if ((config_.formats & (1 << Index(kind))) == 0) return false;
    if (AdNetwork::HouseAdFits(*this, kind)) return true;
    // Asking can change state: Loaded uses up a scripted NotReady.
    return AdNetwork::Loaded(kind);
}

void AdMediationManager::Show(AdFormat kind) {
    if (AdNetwork::throwOnShow_) throw std::runtime_error("ad view could not be created");
    AdShowState& s = AdNetwork::showing_;
    s = AdShowState{};
    s.active = true;
    s.kind = kind;
    s.rewarded = kind == AdFormat::Rewarded;
    s.manager = this;
    s.left = AdNetwork::settings().watch_seconds;
    s.outcome = AdNetwork::defaultOutcome_;
    if (AdNetwork::HouseAdFits(*this, kind)) {
        // The paid ad keeps loading; the house ad earns nothing.
        s.houseAd = true;
        AdNetwork::sinceInterstitial_ = 0;
        AdImpression i;
        i.kind = kind;
        i.network = "LastPage";
        i.lifetimeRevenue = AdNetwork::revenue_;
        i.depth = ++AdNetwork::depth_;
        if (onInterstitialOpening) onInterstitialOpening(i);
        return;
    }
    auto& script = AdNetwork::script_;
    // Takes the oldest entry of this kind and leaves other kinds queued; with none, the default
    // outcome stands.
    auto it = std::find_if(script.begin(), script.end(), [kind](auto& p) { return p.first == kind; });
    if (it != script.end()) {
        s.outcome = it->second;
        script.erase(it);
    }
    // Showing uses up the loaded ad, even for an outcome that fails, and starts the next load.
    // With a load_seconds of 0 the draw happens here, so the slot may be full again before Show
    // returns.
    AdNetwork::loaded_[Index(kind)] = false;
    AdNetwork::loadLeft_[Index(kind)] = AdNetwork::settings().load_seconds;
    if (AdNetwork::loadLeft_[Index(kind)] <= 0) AdNetwork::Load(Index(kind));
    if (s.outcome == AdOutcome::Failed || s.outcome == AdOutcome::NotReady) return;  // reported next tick
    const AdImpression impression = AdNetwork::Impression(kind);
    if (kind == AdFormat::Interstitial) {
        AdNetwork::sinceInterstitial_ = 0;
        if (onInterstitialOpening) onInterstitialOpening(impression);
    } else if (onRewardedOpening) {
        onRewardedOpening(impression);
    }
}

void AdMediationManager::SetExtra(const std::string& key, std::string value) {
    auto it =
        std::find_if(config_.extras.begin(), config_.extras.end(), [&](auto& e) { return e.first == key; });
    if (it != config_.extras.end())
        it->second = std::move(value);
    else
        config_.extras.emplace_back(key, std::move(value));
}

bool AdMediationManager::testAds() const {
    return AdNetwork::settings().test_ads;
}

AdBannerView* AdMediationManager::CreateBannerView(int width_px, int height_px) {
    // Replacing banner_ destroys the previous view, so pointers from an earlier call become
    // invalid.
    banner_ = std::make_unique<AdBannerView>();
    banner_->width_px = width_px;
    banner_->height_px = height_px;
    return banner_.get();
}

AdNetworkSettings& AdNetwork::settings() {
    return g_settings;
}

void AdNetwork::Configure(const AdNetworkSettings& s) {
    g_settings = s;
    rng_ = s.fill_seed ? s.fill_seed : 1;
}

AdMediationManager* AdNetwork::Initialize(AdManagerConfig config) {
    if (!g_settings.available) throw AdNotSupported("Ad network is not supported on this device");
    auto m = std::make_unique<AdMediationManager>();
    m->config_ = std::move(config);
    managers_.push_back(std::move(m));
    for (int k = 1; k < 3; ++k)
        if (!loaded_[k]) {
            loadLeft_[k] = g_settings.load_seconds;
            if (loadLeft_[k] <= 0) Load(k);
        }
    // Moved out first, so a listener runs once even if one of them calls Initialize again.
    auto listeners = std::move(initListeners_);
    initListeners_.clear();
    for (auto& l : listeners)
        if (l) l("", consentRequired_);
    return managers_.back().get();
}

void AdNetwork::OnInitialized(std::function<void(const std::string&, bool)> done) {
    if (!managers_.empty()) {
        if (done) done("", consentRequired_);
        return;
    }
    initListeners_.push_back(std::move(done));
}

void AdNetwork::RestartInterstitialInterval() {
    sinceInterstitial_ = 0;
}

void AdNetwork::Script(AdFormat kind, AdOutcome outcome) {
    script_.emplace_back(kind, outcome);
}

bool AdNetwork::Loaded(AdFormat kind) {
    // A scripted show is loaded, except the NotReady one, which one ask consumes.
    auto it = std::find_if(script_.begin(), script_.end(), [kind](auto& p) { return p.first == kind; });
    if (it != script_.end()) {
        if (it->second != AdOutcome::NotReady) return true;
        script_.erase(it);
        return false;
    }
    // A scripted show has returned above and so ignores the interval. With an interval of 30 and
    // 12 seconds passed, a loaded ad is still refused.
    if (kind == AdFormat::Interstitial && sinceInterstitial_ < g_settings.interstitial_interval) return false;
    return loaded_[Index(kind)];
}

// Only a fill miss: a scripted show, a loaded ad or a running interval keep their own answer.
bool AdNetwork::HouseAdFits(const AdMediationManager& m, AdFormat kind) {
    if (kind != AdFormat::Interstitial || m.lastPage_.size() < 3 || m.lastPage_[2].empty()) return false;
    if (std::any_of(script_.begin(), script_.end(), [kind](auto& p) { return p.first == kind; }))
        return false;
    if (sinceInterstitial_ < g_settings.interstitial_interval) return false;
    return !loaded_[Index(kind)];
}

AdImpression AdNetwork::Impression(AdFormat kind) {
    AdImpression i;
    i.kind = kind;
    i.network = g_settings.network_name;
    i.creative = kind == AdFormat::Rewarded ? "placeholder-rewarded" : "";
    // The total runs until Reset: at 0.5 per impression the third one reports 1.5.
    revenue_ += g_settings.revenue_per_impression;
    i.lifetimeRevenue = revenue_;
    i.depth = ++depth_;
    return i;
}

void AdNetwork::PressClose() {
    if (!showing_.active) return;
    // Closing during the countdown counts as skipped, so a rewarded ad reports closed but not
    // completed.
    if (showing_.left > 0) showing_.outcome = AdOutcome::Skipped;
    Finish(showing_.left <= 0);
}

void AdNetwork::Finish(bool watched) {
    AdShowState s = showing_;
    // Cleared before the callbacks, because one of them may call Show; clearing afterwards would
    // wipe out the new ad.
    showing_ = AdShowState{};
    AdMediationManager* m = s.manager;
    if (!m) return;
    if (s.outcome == AdOutcome::Failed || s.outcome == AdOutcome::NotReady) {
        auto& failed = s.kind == AdFormat::Interstitial ? m->onInterstitialFailed : m->onRewardedFailed;
        if (failed) failed("NoFill");
        return;
    }
    if (s.kind == AdFormat::Interstitial) {
        if (m->onInterstitialClosed) m->onInterstitialClosed();
        return;
    }
    // Completion is reported before closing, so a close handler can already tell whether the
    // reward was earned.
    if (watched && s.outcome == AdOutcome::Completed && m->onRewardedCompleted) m->onRewardedCompleted();
    if (m->onRewardedClosed) m->onRewardedClosed();
}

void AdNetwork::Load(int k) {
    rng_ = rng_ * 1664525u + 1013904223u;
    // For a 32-bit rng_ the shift leaves 24 bits, and the division maps them to 0 up to but not
    // including 1. A draw of 0.25 loads at a fill of 0.5; a fill of 0 never loads.
    loaded_[k] = static_cast<double>(rng_ >> 8) / static_cast<double>(1u << 24) < g_settings.fill;
    // The floor of 0.1 keeps a load_seconds of 0 from drawing again on every short tick.
    if (!loaded_[k]) loadLeft_[k] = std::max(g_settings.load_seconds, 0.1f);
}

void AdNetwork::Tick(float dt) {
    sinceInterstitial_ += dt;
    for (int k = 1; k < 3; ++k) {
        if (loaded_[k] || managers_.empty()) continue;
        loadLeft_[k] -= dt;
        if (loadLeft_[k] <= 0) Load(k);
    }
    if (!showing_.active) return;
    if (showing_.outcome == AdOutcome::Failed || showing_.outcome == AdOutcome::NotReady)
        return Finish(false);
    // Skipped closes halfway; otherwise the countdown runs out and the ad closes itself.
    if (showing_.outcome == AdOutcome::Skipped && showing_.left <= g_settings.watch_seconds / 2)
        return Finish(false);
    // The tick that uses up the countdown returns here too, so linger starts to grow only on the
    // next one.
    if (showing_.left > 0) {
        showing_.left -= dt;
        return;
    }
    showing_.linger += dt;
    if (showing_.linger >= g_settings.close_seconds) Finish(true);
}

void AdNetwork::Reset() {
    managers_.clear();
    initListeners_.clear();
    script_.clear();
    showing_ = AdShowState{};
    for (int k = 0; k < 3; ++k) {
        loadLeft_[k] = 0;
        loaded_[k] = false;
    }
    // Large enough that no ordinary interval holds back the first interstitial.
    sinceInterstitial_ = 1e9f;
    depth_ = 0;
    revenue_ = 0;
    // Starting again from the seed repeats the same series of draws.
    rng_ = g_settings.fill_seed ? g_settings.fill_seed : 1;
    muted_ = consentRequired_ = throwOnShow_ = false;
    defaultOutcome_ = AdOutcome::Completed;
}

}  // namespace sq::platform
