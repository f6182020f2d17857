/*
 * Decides whether something steps in between the current scene and the target. TryShow is the
 * entry point and its reply steers the caller: ShownNoAds comes with the target redirected to the
 * offer's own scene, ShowWithAds means a full-screen ad was opened, and Skipped leaves the target
 * alone. The display-sleep kind uses the same call for its side effect and replies Skipped. An
 * offer with its own scene ends through OnComplete, which restarts its interval and lets the
 * interrupted change go on.
 */
#include "framework/scenes/SceneOffers.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/ZUVDebug.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneOfferExtension.h"
#include "platform/DisplaySleep.h"
#include "platform/NetworkReachability.h"

namespace ZUV::SceneManagement {

namespace {
bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

bool SceneOfferBase::IsEmpty() {
    if (ScenesList().empty()) return true;
    const std::string scene = OfferScene();
    if (scene.empty() || scene == SceneLoaderBase::none_scene) return true;
    const auto& build = sq::SceneManager::BuildScenes();
    return std::find(build.begin(), build.end(), scene) == build.end();
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
    return sq::platform::NetworkReachability::IsReachable() && Has(ScenesList(), current_scene);
}

// The lowest float as the starting value lets the first check pass. After a show completed at 100
// s with the default interval, 164 s is still refused and 165 s is accepted.
bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
    return sq::Time::time() - last_show_time >= Interval(current_scene);
}

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target_scene) {
    const std::string scene = OfferScene();
    if (target_scene == scene) {
        ZUVDebugExtensions::Error(ZUVDebug::SceneLoader,
                                  "You can't call transition to " + scene +
                                      "! You must configure offer handler in CustomSettings scripts.");
        return OfferReply::Skipped;
    }
    if (current_scene == scene || (!allowOnSameScene && current_scene == target_scene))
        return OfferReply::Skipped;
    if (!IsDelayShowPassed(current_scene) || !CanBeShown(current_scene)) return OfferReply::Skipped;
    // OnShow can still refuse: a Skipped reply leaves the target as it was. The interval is not
    // touched here, since it counts from OnComplete.
    const OfferReply reply = OnShow(current_scene);
    if (reply == OfferReply::Skipped) return reply;
    SceneLoaderBase::SetTargetScene(scene);
    return reply;
}

void SceneOfferBase::OnComplete() {
    // Stamped before the load goes on, so an offer check made from within CompleteOffer already
    // sees the new interval.
    last_show_time = sq::Time::time();
    SceneOfferExtension::CompleteOffer(this);
    OnClose();
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == SceneLoaderBase::zero_scene) return false;
    // Here the list names the scenes without an ad, the reverse of its meaning in SceneOfferBase.
    return !Has(ScenesList(), current_scene);
}

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    // The ad is requested only after the scene check has passed. A failed request becomes Skipped,
    // so nobody waits for an ad to close.
    if (!CanBeShown(current_scene) || !ADS::AdsManager::ShowInterstitialAd()) return OfferReply::Skipped;
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

bool PremiumInterAdBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == SceneLoaderBase::zero_scene || ADS::Core::AdsInterop::AllowAdditionalAd())
        return false;
    return Has(ScenesList(), current_scene);
}

OfferReply PremiumInterAdBaseOffer::TryShow(const std::string&, const std::string&) {
    return OfferReply::Skipped;
}

void SleeplessSceneBaseOffer::SetNeverSleep(bool neverSleep) {
    sq::platform::DisplaySleep::SetSleepTimeout(neverSleep ? sq::platform::DisplaySleep::NeverSleep
                                                           : sleep_timeout_seconds);
}

// Not a pure query: an offer that keeps the display awake everywhere applies that setting here.
bool SleeplessSceneBaseOffer::IsEmpty() {
    if (IsNeverSleepScreen()) {
        SetNeverSleep(true);
        return true;
    }
    return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
    if (!ScenesList().empty()) return true;
    SetSleepTimeout(false);
    return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene,
                                            const std::string& target_scene) {
    // The target decides: entering a listed scene keeps the display awake, going to an unlisted
    // one restores the 60 s timeout. A reload changes nothing.
    if (current_scene != target_scene) SetNeverSleep(Has(ScenesList(), target_scene));
    return OfferReply::Skipped;
}

}  // namespace ZUV::SceneManagement
