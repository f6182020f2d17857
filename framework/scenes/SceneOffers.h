#pragma once
// The framework's offer kinds: one that leads to a scene of its own (spaced by 65 s of game
// time), a full-screen interstitial after certain scenes, a second-source interstitial, and
// one that keeps the display awake during certain scenes.
#include <limits>
#include <string>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace ZUV::SceneManagement {

class SceneOfferBase : public ISceneOffer {
public:
    static constexpr float default_interval = 65.0f;
    float last_show_time = std::numeric_limits<float>::lowest();
    bool allowOnSameScene = false;

    bool IsValid() override { return true; }
    bool IsEmpty() override;
    virtual bool CanBeShown(const std::string& current_scene);
    virtual float Interval(const std::string&) { return default_interval; }
    virtual OfferReply OnShow(const std::string&) { return OfferReply::ShownNoAds; }
    virtual void OnComplete();
    virtual OfferReply OnClose() { return OfferReply::Skipped; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool IsDelayShowPassed(const std::string& current_scene);
};

class InterstitialAdsBaseOffer : public ISceneOffer {
public:
    static constexpr int offer_priority = -300;
    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    int priority() override { return offer_priority; }
    std::string OfferScene() override { return {}; }
    virtual bool CanBeShown(const std::string& current_scene);
    virtual void OnShow(const std::string&) {}
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
};

class PremiumInterAdBaseOffer : public ISceneOffer {
public:
    static constexpr int offer_priority = -290;
    bool IsEmpty() override { return ScenesList().empty(); }
    bool IsValid() override { return true; }
    int priority() override { return offer_priority; }
    std::string OfferScene() override { return {}; }
    virtual bool CanBeShown(const std::string& current_scene);
    // No second ad source exists on this device: nothing is shown.
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
};

class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    static constexpr int offer_priority = 80;
    static constexpr int sleep_timeout_seconds = 60;
    static void SetNeverSleep(bool neverSleep);
    static void SetSleepTimeout(bool neverSleep) { SetNeverSleep(neverSleep); }

    virtual bool IsNeverSleepScreen() { return false; }
    bool IsEmpty() override;
    bool IsValid() override;
    int priority() override { return offer_priority; }
    std::string OfferScene() override { return {}; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
};

}  // namespace ZUV::SceneManagement
