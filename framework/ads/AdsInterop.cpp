/*
 * Holds the ad flags that other modules read and announces their changes; both events are
 * function-local statics, built at first use, so a listener can connect during any start-up step,
 * and ResetState raises neither of them.
 */
#include "framework/ads/AdsInterop.h"

namespace ZUV::ADS::Core {

void AdsInterop::isFullscreenAdVisible(bool visible) {
    fullscreenAdVisible_ = visible;
    OnFullscreenAdVisibilityChanged().Invoke(visible);
}

void AdsInterop::muteSounds(bool mute) {
    if (mute == muteSounds_) return;
    muteSounds_ = mute;
    OnMuteSoundsChanged().Invoke(mute);
}

sq::Event<bool>& AdsInterop::OnFullscreenAdVisibilityChanged() {
    static sq::Event<bool> e;
    return e;
}

sq::Event<bool>& AdsInterop::OnMuteSoundsChanged() {
    static sq::Event<bool> e;
    return e;
}

void AdsInterop::ResetState() {
    fullscreenAdVisible_ = false;
    muteSounds_ = false;
    supportedAds_ = enabledAds_ = AdTypeFlags::Everything;
}

}  // namespace ZUV::ADS::Core
