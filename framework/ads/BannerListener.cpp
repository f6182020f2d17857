/*
 * Keeps a component informed of the banner's size and anchor by asking AdsManager again at each
 * show or hide event. The events carry no data, so the lifecycle must update its visible state
 * before raising them.
 */
#include "framework/ads/BannerListener.h"

#include "framework/ads/AdsManager.h"

namespace ZUV::ADS {

void BannerListener::OnEnable() {
    UpdateBannerPanel();
    AdsManager::OnBannerShown.Add({&token_, [this] { UpdateBannerPanel(); }});
    AdsManager::OnBannerHidden.Add({&token_, [this] { UpdateBannerPanel(); }});
}

void BannerListener::OnDisable() {
    // The empty lambda is never meant to run; the address of token_ identifies the entry to
    // remove, so it must be the one used in OnEnable.
    AdsManager::OnBannerShown.Remove({&token_, [] {}});
    AdsManager::OnBannerHidden.Remove({&token_, [] {}});
}

void BannerListener::UpdateBannerPanel() {
    if (!AdsManager::GetBannerVisible()) {
        BannerUpdated({0, 0}, {0.5f, 0});
        return;
    }
    const auto [w, h] = AdsManager::GetBannerSizeInPX();
    BannerUpdated({static_cast<float>(w), static_cast<float>(h)}, GetAnchor(AdsManager::GetAdPos()));
}

sq::Vector2 BannerListener::GetAnchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
        default:
            // Undefined has no anchor of its own and gets the bottom-left corner.
            return {0, 0};
    }
}

}  // namespace ZUV::ADS
