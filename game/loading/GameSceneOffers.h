#pragma once
// The game's scene offers. Only the interstitial one has scenes (no interstitial after the
// rating scene); the other two have none and so are never registered.
#include "framework/scenes/SceneOffers.h"

namespace Game {

class InterstitialAdsOffer : public ZUV::SceneManagement::InterstitialAdsBaseOffer {
public:
    std::vector<std::string> not_allowed_interstitial{"RateMeScene"};
    std::vector<std::string> ScenesList() override { return not_allowed_interstitial; }
    std::string KindName() const override { return "InterstitialAdsOffer"; }
};

class PremiumInterAdOffer : public ZUV::SceneManagement::PremiumInterAdBaseOffer {
public:
    std::vector<std::string> showInterAfterScenes;
    std::vector<std::string> ScenesList() override { return showInterAfterScenes; }
    std::string KindName() const override { return "PremiumInterAdOffer"; }
};

class SleeplessSceneOffer : public ZUV::SceneManagement::SleeplessSceneBaseOffer {
public:
    std::vector<std::string> slepless_scenes;
    std::vector<std::string> ScenesList() override { return slepless_scenes; }
    std::string KindName() const override { return "SleeplessSceneOffer"; }
};

// Registers the three kinds with the scene loader (once).
void RegisterSceneOffers();

}  // namespace Game
