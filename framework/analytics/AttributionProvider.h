#pragma once
// Install attribution: the attribution service starts only after the ad network finished its
// initialization (which tells whether consent is required), and the player's consent limits
// what it sends. Nothing is sent before the start decided; a resume reconnects only after the
// first connect.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/ScriptableObject.h"

namespace ZUV::Attribution {

enum class AttributionConsentStatus : int32_t { Undefined = 0, Accepted = 1, Denied = 2 };

class AttributionConsentProviderBase {
public:
    virtual ~AttributionConsentProviderBase() = default;
    virtual AttributionConsentStatus CheckOptInValue() = 0;
};

// The ad network's stored consent.
class AdSdkAttributionConsent : public AttributionConsentProviderBase {
public:
    AttributionConsentStatus CheckOptInValue() override;
};

class AttributionSettings : public sq::ScriptableObject {
    SQ_ASSET(AttributionSettings, "ZUV.Attribution.AttributionSettings")
public:
    static constexpr const char* resource_name = "AttributionSettings";
    std::string androidKey, iOSKey;
    bool limitUserTracking = false;
    bool ignoreConsentFlow = false;
    bool useCMPConsentFlow = false;
    int32_t appStoreType = 1;  // 0 unspecified, 1 the main store, 2 a second store, 3 other
    std::shared_ptr<AttributionConsentProviderBase> consentProvider =
        std::make_shared<AdSdkAttributionConsent>();
    bool IsConsentRequired = false;
    void VisitFields(sq::FieldVisitor& v) override;
};

// Hosts the start (one frame at a time while consent is awaited) and forwards resumes.
class AttributionCallbackObject : public sq::Component {
    SQ_COMPONENT(AttributionCallbackObject, "ZUV.Attribution.AttributionCallbackObject")
public:
    std::string key;
    void StartRoutine();
    void Update() override;
    void OnApplicationPause(bool paused) override;
    bool connected() const { return connected_; }
    bool waiting() const { return waiting_; }

private:
    void Finish(bool optIn, bool excludeAdvertisingId);
    bool waiting_ = false, connected_ = false;
};

class AttributionProvider {
public:
    static void Init();
    static void OnMediationInitialized(const std::string& error, bool consentRequired);
    static void InitAttribution(bool isConsentRequired);
    static std::string GetCurrentPlatformKey();
    static AttributionCallbackObject* GetInstance(const std::string& key);
    static AttributionConsentStatus CheckOptInValue();
    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, int value);
    // The loaded settings; throws when the asset is missing.
    static AttributionSettings& settings();
    static void Reset();
    // Tests: settings made in code instead of the build's asset.
    static void UseSettingsForTests(AttributionSettings* settings) { _testSettings = settings; }

private:
    // Checked: the resource cache may drop the asset between runs of a test process.
    static inline sq::Ref<AttributionSettings> _settings;
    static inline AttributionSettings* _testSettings = nullptr;
    static inline std::map<std::string, sq::Ref<AttributionCallbackObject>> _instances;
};

}  // namespace ZUV::Attribution
