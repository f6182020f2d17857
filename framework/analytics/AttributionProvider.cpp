/*
 * Brings up the attribution service after ad mediation has reported, then passes game events to
 * it. Init subscribes to the mediation result, and a successful one reaches InitAttribution, which
 * stores the consent requirement and runs StartRoutine on the callback object for the current key.
 * That routine either calls Finish at once or sets waiting_, leaving Update to poll until consent
 * is known. Finish connects and sets connected_, the flag that SendEvent and resumes check.
 * Settings and instances are static and shared until Reset.
 */
#include "framework/analytics/AttributionProvider.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/ZUVDebug.h"
#include "platform/AdNetwork.h"
#include "platform/AttributionService.h"

namespace ZUV::Attribution {

namespace svc = sq::platform;

namespace {
void Info(const std::string& m) {
    ZUVDebugExtensions::Log(ZUVDebug::Analytics, m);
}
}  // namespace

// Any state other than accepted or denied becomes Undefined, which Update takes as "ask again next
// frame".
AttributionConsentStatus AdSdkAttributionConsent::CheckOptInValue() {
    switch (svc::AdNetwork::consent()) {
        case svc::AdConsent::Accepted:
            return AttributionConsentStatus::Accepted;
        case svc::AdConsent::Denied:
            return AttributionConsentStatus::Denied;
        default:
            return AttributionConsentStatus::Undefined;
    }
}

// IsConsentRequired and consentProvider are not visited: InitAttribution writes the first at run
// time, and the second keeps its default unless code replaces it.
void AttributionSettings::VisitFields(sq::FieldVisitor& v) {
    v("androidKey", androidKey);
    v("iOSKey", iOSKey);
    v("limitUserTracking", limitUserTracking);
    v("ignoreConsentFlow", ignoreConsentFlow);
    v("useCMPConsentFlow", useCMPConsentFlow);
    v("appStoreType", appStoreType);
}

// The first matching branch wins: consent platform, then limited tracking, then waiting for
// consent, then plain opt-in.
void AttributionCallbackObject::StartRoutine() {
    AttributionSettings& s = AttributionProvider::settings();
    svc::AttributionService& sdk = svc::AttributionService::GetInstance(key);
    sdk.SetStoreType(s.appStoreType);
    if (s.useCMPConsentFlow) {
        // The opt-in call sits inside the log argument and does the real work, so deleting this
        // log line would also drop the consent decision.
        Info(std::string("Attribution consent platform opted in: ") +
             (sdk.OptInOutWithConsentPlatform() ? "True" : "False"));
        return Finish(false, false);
    }
    if (s.limitUserTracking) return Finish(false, true);
    // With consent required and ignoreConsentFlow false the start is parked here; with
    // ignoreConsentFlow true it falls through to Finish(true, false).
    if (s.IsConsentRequired && !s.ignoreConsentFlow) {
        waiting_ = true;  // Update asks each frame
        return;
    }
    Finish(true, false);
}

void AttributionCallbackObject::Update() {
    if (!waiting_) return;
    const AttributionConsentStatus status = AttributionProvider::CheckOptInValue();
    if (status == AttributionConsentStatus::Undefined) return;
    // Cleared before Finish so that the start runs once per wait.
    waiting_ = false;
    Info("Attribution consent status: " + std::to_string(static_cast<int>(status)));
    const bool accepted = status == AttributionConsentStatus::Accepted;
    // Denied still connects: it becomes Finish(false, true), without opt-in and with the
    // advertising id excluded.
    Finish(accepted, !accepted);
}

// Exclusion and opt-in come before Connect so that they are in place when the connection starts.
void AttributionCallbackObject::Finish(bool optIn, bool excludeAdvertisingId) {
    svc::AttributionService& sdk = svc::AttributionService::GetInstance(key);
    if (excludeAdvertisingId) sdk.ExcludeParameter("advertising_id");
    if (optIn) sdk.OptIn();
    sdk.Connect();
    connected_ = true;
    Info("Attribution initialized");
}

void AttributionCallbackObject::OnApplicationPause(bool paused) {
    // Only a started service reports a resume: before consent nothing may be sent.
    if (!paused && connected_) svc::AttributionService::GetInstance(key).Connect();
}

// Looks at the test override first, then the cached asset if it is still alive, and only then
// loads. InitAttribution turns the throw into a logged error.
AttributionSettings& AttributionProvider::settings() {
    if (_testSettings) return *_testSettings;
    if (AttributionSettings* s = _settings.Get()) return *s;
    AttributionSettings* loaded =
        sq::Resources::Exists(AttributionSettings::resource_name)
            ? sq::Resources::Load<AttributionSettings>(AttributionSettings::resource_name)
            : nullptr;
    if (!loaded) throw std::runtime_error("AttributionSettings not found in the build's resources");
    _settings = loaded;
    return *loaded;
}

void AttributionProvider::Init() {
    // A function-local static, so repeated Init calls connect the reset hook once.
    static sq::Connection resetHook = sq::Engine::OnReset([] { Reset(); });
    ADS::AdsManager::onMediationManagerInitialized(OnMediationInitialized);
}

void AttributionProvider::OnMediationInitialized(const std::string& error, bool consentRequired) {
    if (!error.empty()) {
        Info("Attribution not started: ad network initialization failed: " + error);
        return;
    }
    InitAttribution(consentRequired);
}

void AttributionProvider::InitAttribution(bool isConsentRequired) {
    try {
        // Must precede StartRoutine, which reads this flag to choose between waiting and
        // connecting.
        settings().IsConsentRequired = isConsentRequired;
        if (AttributionCallbackObject* o = GetInstance(GetCurrentPlatformKey())) o->StartRoutine();
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::Analytics, "Attribution", e);
    }
}

std::string AttributionProvider::GetCurrentPlatformKey() {
    return settings().androidKey;
}

// Keeps one object per key and replaces it when it is gone or marked for destruction. It outlives
// scene loads, so a pending consent wait is not cut short by a scene change.
AttributionCallbackObject* AttributionProvider::GetInstance(const std::string& key) {
    if (AttributionCallbackObject* o = _instances[key].Get(); o && !o->gameObject().markedForDestroy())
        return o;
    sq::GameObject* go = sq::GameObject::Create("AttributionCallbackObject");
    sq::Engine::DontDestroyOnLoad(go);
    auto* o = go->AddComponent<AttributionCallbackObject>();
    o->key = key;
    _instances[key] = o;
    return o;
}

// Without a provider the answer stays Undefined, so a waiting start keeps waiting.
AttributionConsentStatus AttributionProvider::CheckOptInValue() {
    return settings().consentProvider ? settings().consentProvider->CheckOptInValue()
                                      : AttributionConsentStatus::Undefined;
}

void AttributionProvider::SendEvent(const std::string& eventName) {
    SendEvent(eventName, 0);
}

// Events that arrive too early are dropped, not queued. The lookup does not create the callback
// object.
void AttributionProvider::SendEvent(const std::string& eventName, int value) {
    if (settings().limitUserTracking) return;
    AttributionCallbackObject* o = _instances[GetCurrentPlatformKey()].Get();
    if (!o || !o->connected()) return;  // before the start decided, nothing leaves the device
    svc::AttributionService::GetInstance(GetCurrentPlatformKey()).SendEvent(eventName, std::to_string(value));
}

void AttributionProvider::Reset() {
    _settings = nullptr;
    _testSettings = nullptr;
    _instances.clear();
    svc::AttributionService::Reset();
}

}  // namespace ZUV::Attribution
