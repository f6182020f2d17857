/*
 * Requests the static type of four ad and attribution classes in one call, for content that refers
 * to them by name.
 */
#include "framework/ads/RegisterAdsTypes.h"

#include "framework/ads/AdNetworkSettingsData.h"
#include "framework/ads/AdScreen.h"
#include "framework/analytics/AttributionProvider.h"

namespace ZUV::ADS {

void RegisterAdsTypes() {
    AdNetworkSettingsData::StaticType();
    AdScreen::StaticType();
    Attribution::AttributionSettings::StaticType();
    Attribution::AttributionCallbackObject::StaticType();
}

}  // namespace ZUV::ADS
