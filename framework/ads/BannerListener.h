#pragma once
// A scene component that follows the banner's size and place: told once when enabled and each
// time the banner shows or hides, with the size in pixels and its screen anchor, or (0, 0)
// and (0.5, 0) while the banner is hidden.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "framework/ads/AdTypeFlags.h"

namespace ZUV::ADS {

class BannerListener : public sq::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateBannerPanel();
    virtual void BannerUpdated(sq::Vector2 /*size*/, sq::Vector2 /*anchor*/) {}
    static sq::Vector2 GetAnchor(BannerPosition position);

private:
    int token_ = 0;
};

}  // namespace ZUV::ADS
