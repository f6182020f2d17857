#pragma once
// The device ad network's settings as the build ships them ("AdNetworkSettings"): whether ads
// exist on the device, how often one is loaded (fill), and the placeholder's timings. The
// command line may override availability and fill.
#include <string>

#include "engine/resources/ScriptableObject.h"
#include "platform/AdNetwork.h"

namespace ZUV::ADS {

class AdNetworkSettingsData : public sq::ScriptableObject {
    SQ_ASSET(AdNetworkSettingsData, "ZUV.ADS.AdNetworkSettingsData")
public:
    static constexpr const char* resource_name = "AdNetworkSettings";
    bool available = true;
    double fill = 1.0;
    float load_seconds = 1.0f;
    float watch_seconds = 5.0f;
    float interstitial_interval = 0;
    int manager_ids = 1;
    std::string network_name = "LocalNetwork";
    double revenue_per_impression = 0.002;

    void VisitFields(sq::FieldVisitor& v) override;
    // Loads the shipped settings (defaults when missing) into the device's network.
    static void Apply();
};

}  // namespace ZUV::ADS
