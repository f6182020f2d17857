/*
 * Keeps link views in the ordered-views stack while they are enabled, and opens an address when a
 * button is clicked. Both buttons work the address out anew at each click from the device's
 * platform, one from its own fields and the other from the project settings. A policy button
 * without an address hides its object at start, and the update button hides its object on waking.
 */
#include "framework/store/ExternalLinks.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/core/ZUVSettings.h"
#include "framework/ui/OrderedViewsManager.h"
#include "platform/DevicePlatform.h"
#include "platform/UrlOpener.h"

namespace ZUV::AppStore {

using sq::platform::Device;
using sq::platform::DevicePlatform;

void ExternalLinkComponent::OnEnable() {
    // The order is chosen only here, so changing is_static on an enabled view has no effect until
    // it is enabled again.
    OrderedViewsManager::AddView(this, is_static ? static_order : top_order);
}

void ExternalLinkComponent::OnDisable() {
    OrderedViewsManager::RemoveView(this);
}

void ExternalLinkComponent::OnDestroy() {
    // OnDisable may have removed the view already, so RemoveView has to accept one that is not in
    // the stack.
    OrderedViewsManager::RemoveView(this);
}

void ExternalLinkComponent::Show(bool visible) {
    if (visible)
        OnExternalLinkShow.Invoke();
    else
        OnExternalLinkHide.Invoke();
}

void ExternalLinkComponent::VisitFields(sq::FieldVisitor& v) {
    v("is_static", is_static);
}

std::string OpenURL::Address() const {
    // An empty override falls back to URL on iOS too.
    if (Device::Platform() == DevicePlatform::IOS && !overrideForIOS.empty()) return overrideForIOS;
    return URL;
}

void OpenURL::Click(sq::PointerEventData&) {
    sq::platform::UrlOpener::Open(Address());
}

void OpenURL::VisitFields(sq::FieldVisitor& v) {
    PointerClickBase::VisitFields(v);
    v("URL", URL);
    v("overrideForIOS", overrideForIOS);
}

std::string OpenPolicyURL::Address() const {
    const auto& s = ZUVSettings::settings();
    const bool ios = Device::Platform() == DevicePlatform::IOS;
    if (openTermsOfUse) return ios ? s.ios_terms_url : s.android_terms_url;
    return ios ? s.ios_policy_url : s.android_policy_url;
}

void OpenPolicyURL::Start() {
    if (Address().empty()) gameObject().SetActive(false);
}

void OpenPolicyURL::Click(sq::PointerEventData&) {
    sq::platform::UrlOpener::Open(Address());
}

void OpenPolicyURL::VisitFields(sq::FieldVisitor& v) {
    PointerClickBase::VisitFields(v);
    v("openTermsOfUse", openTermsOfUse);
}

void UpdateAppButton::Awake() {
    gameObject().SetActive(false);
}

void RegisterStoreTypes() {
    ExternalLinkComponent::StaticType();
    OpenURL::StaticType();
    OpenPolicyURL::StaticType();
    UpdateAppButton::StaticType();
}

}  // namespace ZUV::AppStore
