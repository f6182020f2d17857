/*
 * Reads the ad network settings from a resource and hands them to the platform layer. A new
 * setting needs a line in both methods: VisitFields to read it and Apply to pass it on.
 */
#include "framework/ads/AdNetworkSettingsData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/resources/Resources.h"

namespace ZUV::ADS {

// The strings are the names used in the asset, so changing one cuts it off from existing data.
void AdNetworkSettingsData::VisitFields(sq::FieldVisitor& v) {
    v("available", available);
    v("fill", fill);
    v("load_seconds", load_seconds);
    v("watch_seconds", watch_seconds);
    v("interstitial_interval", interstitial_interval);
    v("manager_ids", manager_ids);
    v("network_name", network_name);
    v("revenue_per_impression", revenue_per_impression);
}

void AdNetworkSettingsData::Apply() {
    sq::platform::AdNetworkSettings s;
    // Without the resource, the platform struct's own defaults are configured, not the ones
    // declared in this class.
    if (sq::Resources::Exists(resource_name)) {
        const auto* d = sq::Resources::Load<AdNetworkSettingsData>(resource_name);
        s.available = d->available;
        s.fill = d->fill;
        s.load_seconds = d->load_seconds;
        s.watch_seconds = d->watch_seconds;
        s.interstitial_interval = d->interstitial_interval;
        s.manager_ids = d->manager_ids;
        s.network_name = d->network_name;
        s.revenue_per_impression = d->revenue_per_impression;
    }
    sq::platform::AdNetwork::Configure(s);
}

}  // namespace ZUV::ADS
