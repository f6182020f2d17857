/*
 * Keeps one attribution record per app key and reports through the analytics log. A caller gets
 * the record, sets store, consent and exclusions, then connects: Connect writes the values as they
 * stand, so later changes show only in a further launch line.
 */
#include "platform/AttributionService.h"

#include "platform/AnalyticsService.h"

namespace sq::platform {

namespace {
// A stable per-device identifier of the simulated device.
constexpr const char* kAdvertisingId = "00000000-0000-4000-8000-000000000001";
}  // namespace

AttributionService& AttributionService::GetInstance(const std::string& key) {
    auto [it, added] = instances_.try_emplace(key);
    if (added) it->second.key_ = key;
    return it->second;
}

// Also undoes an earlier OptIn(), so an opt-in must come after this call and before Connect().
bool AttributionService::OptInOutWithConsentPlatform() {
    optedIn_ = false;
    return optedIn_;
}

void AttributionService::Connect() {
    ++connects_;
    AnalyticsService::Params params{
        {"key", key_}, {"store", int64_t{storeType_}}, {"opted_in", int64_t{optedIn_ ? 1 : 0}}};
    if (!excluded("advertising_id")) params.emplace_back("advertising_id", std::string(kAdvertisingId));
    AnalyticsService::LogEvent("launch", params);
}

void AttributionService::SendEvent(const std::string& name, const std::string& value) {
    AnalyticsService::LogEvent("attribution_" + name, {{"key", key_}, {"value", value}});
}

void AttributionService::Reset() {
    // Destroys the records, so references from GetInstance dangle afterwards.
    instances_.clear();
}

}  // namespace sq::platform
