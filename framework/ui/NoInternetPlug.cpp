/*
 * Polls the network state and switches the plug to match, once on enabling and then from a
 * repeating call that OnDisable stops.
 */
#include "framework/ui/NoInternetPlug.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/ZUVSettings.h"
#include "framework/ui/WaitAllowInternet.h"

namespace ZUV::UI {

void NoInternetPlug::OnEnable() {
    // Returning here skips the first check and the polling alike, so the plug keeps the state it
    // had.
    if (forAssetBundlesOnly && !ZUVSettings::settings().asset_bundle_storage_enabled) return;
    Refresh();
    // The repeating call holds a checked reference instead of a bare pointer, so a tick after the
    // component is gone does nothing.
    sq::Ref<NoInternetPlug> self(this);
    action = Utility::DelayedCallHandler::InvokeRepeating(
        this,
        [self] {
            if (NoInternetPlug* p = self.Get()) p->Refresh();
        },
        1.0f, false, false);
}

void NoInternetPlug::OnDisable() {
    Utility::DelayedCallHandler::StopDelayedCall(action);
    action = {};
}

void NoInternetPlug::Refresh() {
    const bool offline =
        NetworkReachabilityHandler::internetReachability() == NetworkReachability::NotReachable;
    if (sq::GameObject* p = plug.Get()) p->SetActive(offline);
}

void NoInternetPlug::OnPointerDown(sq::PointerEventData&) {
    // Asks again, since the last poll may be a second old.
    if (NetworkReachabilityHandler::internetReachability() != NetworkReachability::NotReachable) return;
    if (sq::EventSystem* es = sq::EventSystem::current()) es->SetSelectedGameObject(plug.Get());
}

void NoInternetPlug::VisitFields(sq::FieldVisitor& v) {
    v("plug", plug);
    v("forAssetBundlesOnly", forAssetBundlesOnly);
}

}  // namespace ZUV::UI
