#pragma once
// The shared ad bulletin for modules that do not talk to the ad layer: which kinds are
// enabled, whether a full-screen ad is on screen, and whether ad sounds must be muted.
#include "engine/core/Event.h"
#include "framework/ads/AdTypeFlags.h"

namespace ZUV::ADS::Core {

class AdsInterop {
public:
    // Stores the value and raises OnFullscreenAdVisibilityChanged, also when it did not change.
    static void isFullscreenAdVisible(bool visible);
    static bool isFullscreenAdVisible() { return fullscreenAdVisible_; }
    // A different value is stored and raises OnMuteSoundsChanged; the same value does nothing.
    static void muteSounds(bool mute);
    static bool muteSounds() { return muteSounds_; }

    static AdTypeFlags enabledAds() { return enabledAds_; }
    static AdTypeFlags supportedAds() { return supportedAds_; }
    // Set by the ads manager when it is created.
    static void SetSupportedAds(AdTypeFlags flags) { supportedAds_ = enabledAds_ = flags; }
    // At least one kind enabled (the game runs where ads exist).
    static bool AllowAdditionalAd() { return enabledAds_ != AdTypeFlags::None; }

    static sq::Event<bool>& OnFullscreenAdVisibilityChanged();
    static sq::Event<bool>& OnMuteSoundsChanged();

    // Tests: back to the start-up state, listeners kept.
    static void ResetState();

private:
    static inline bool fullscreenAdVisible_ = false;
    static inline bool muteSounds_ = false;
    static inline AdTypeFlags supportedAds_ = AdTypeFlags::Everything;
    static inline AdTypeFlags enabledAds_ = AdTypeFlags::Everything;
};

}  // namespace ZUV::ADS::Core
