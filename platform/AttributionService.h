#pragma once
// The device's install-attribution service: one instance per app key; connecting reports a
// launch, written as a "launch" line to the analytics log (see AnalyticsService) with the key,
// the store and, unless excluded, the advertising identifier.
#include <map>
#include <set>
#include <string>

namespace sq::platform {

class AttributionService {
public:
    static AttributionService& GetInstance(const std::string& key);

    void SetStoreType(int storeType) { storeType_ = storeType; }
    // The consent platform's answer (the simulated device stores none: not opted in).
    bool OptInOutWithConsentPlatform();
    void OptIn() { optedIn_ = true; }
    void ExcludeParameter(const std::string& name) { excluded_.insert(name); }
    void Connect();
    void SendEvent(const std::string& name, const std::string& value);

    int connects() const { return connects_; }
    bool optedIn() const { return optedIn_; }
    bool excluded(const std::string& name) const { return excluded_.count(name) != 0; }
    static void Reset();

private:
    std::string key_;
    int storeType_ = 0;
    bool optedIn_ = false;
    int connects_ = 0;
    std::set<std::string> excluded_;
    static inline std::map<std::string, AttributionService> instances_;
};

}  // namespace sq::platform
