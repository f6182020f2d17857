/*
 * Decides whether and where the small banner appears, from the scene's rules, forced requests and
 * screen fades. RestoreImpression works out the wanted state and sets the position, then
 * ShowInternal enters the lifecycle in the ordered view list. OnVisibilityChanged takes the list's
 * verdict and switches the native view through AdsManager. shouldVisible is what the lifecycle
 * wants, visibleNow what was granted. Forced requests live until the next fade begins or a
 * refresh.
 */
#include "framework/ads/BaseBannerLifecycle.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/ZUVDebug.h"
#include "framework/ui/OrderedViewsManager.h"
#include "platform/AdNetwork.h"
#include "platform/DevicePlatform.h"

namespace ZUV::ADS {

namespace {

void Log(const std::string& m) {
    ZUVDebugExtensions::Log(ZUVDebug::ADS, m);
}

std::string_view NameOf(BannerPosition p) {
    // No enumerator has the value 6; its entry keeps Undefined, which is 7, at index 7.
    static constexpr std::string_view names[] = {"TopCenter",  "TopLeft",     "TopRight", "BottomCenter",
                                                 "BottomLeft", "BottomRight", "6",        "Undefined"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 8 ? names[i] : "Undefined";
}

std::string ActiveSceneName() {
    sq::Scene* scene = sq::SceneManager::GetActiveScene();
    return scene ? std::string(scene->name()) : std::string();
}

}  // namespace

std::shared_ptr<BaseBannerLifecycle> SmallBannerAdLifecycle::CreateFirst() {
    return std::make_shared<SmallBannerAdLifecycle>();
}

// Replaces the current lifecycle without a visible break: forced requests and fade state carry
// over, and the old one leaves the view list before this one enters. The object must already be
// owned by a shared_ptr, since shared_from_this is used.
void BaseBannerLifecycle::TakeOver() {
    positionByAPI = BannerPosition::Undefined;
    if (auto previous = AdsManager::bannerLifecycleShared()) {
        visibleNow = previous->visibleNow;
        shouldVisible = previous->shouldVisible;
        visibleByAPI = previous->visibleByAPI;
        positionByAPI = previous->positionByAPI;
        screenIsFaded = previous->screenIsFaded;
        OrderedViewsManager::RemoveView(
            OrderedViewsManager::Of(std::static_pointer_cast<IOrderedView>(previous)));
    }
    AdsManager::SetBannerLifecycle(shared_from_this());
    if (visibleNow)
        OrderedViewsManager::AddView(
            OrderedViewsManager::Of(std::static_pointer_cast<IOrderedView>(shared_from_this())),
            GetVisibleOrder());
}

void BaseBannerLifecycle::NotifyScreenBeganToGetDark() {
    // The check keeps a fade from creating a default lifecycle through bannerLifecycle().
    if (AdsManager::bannerLifecycleShared()) AdsManager::bannerLifecycle()->OnScreenBeganToGetDark();
}

void BaseBannerLifecycle::NotifyScreenBecameFullyVisible() {
    if (AdsManager::bannerLifecycleShared()) AdsManager::bannerLifecycle()->OnScreenBecameFullyVisible();
}

// The start of a fade counts as the end of the scene, so forced visibility and position are
// dropped here. Requests made while the screen is dark are recorded and applied once it is fully
// visible.
void BaseBannerLifecycle::OnScreenBeganToGetDark() {
    visibleByAPI = 0;
    positionByAPI = BannerPosition::Undefined;
    screenIsFaded = true;
    const BannerPosition fade = GetPositionOnScreenFade();
    if (fade == BannerPosition::Undefined) {
        Log("Banner Hidden on screen began to get dark");
        HideInternal();
        return;
    }
    // A lifecycle that names a fade position keeps its banner during the fade. This goes straight
    // to the native view, past the ordered list.
    if (IsAllowedToShow()) {
        SetPositionNative(fade);
        AdsManager::SetBannerActive(true);
    }
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
    screenIsFaded = false;
    RestoreImpression();
}

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
    // Repeats are ignored, and so is a verdict that arrives when no banner is wanted.
    if (!shouldVisible || visible == visibleNow) return;
    if (!AdsManager::bannerView()) {
        ZUVDebugExtensions::Warning(ZUVDebug::ADS,
                                    "Banner show requested but the ad view is not created yet");
        // visibleNow stays unchanged, so the same verdict is not taken for a repeat once the view
        // exists.
        return;
    }
    visibleNow = visible;
    Log(visible ? "Banner requests the ad view to show" : "Banner not visible: found view with higher order");
    AdsManager::SetBannerActive(visible);
}

bool BaseBannerLifecycle::IsVisibleOnScene(const std::string&) {
    return true;
}

BannerPosition BaseBannerLifecycle::GetPositionOnScene(const std::string&) {
    return BannerPosition::BottomCenter;
}

void BaseBannerLifecycle::Show() {
    // 0 means no forced request, 1 forced to show and 2 forced to hide.
    visibleByAPI = 1;
    Log("Force show banner until end of scene");
    if (!screenIsFaded) ShowInternal();
}

void BaseBannerLifecycle::Hide() {
    visibleByAPI = 2;
    Log("Force hide banner until end of scene");
    if (!screenIsFaded) HideInternal();
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
    visibleByAPI = 0;
    positionByAPI = BannerPosition::Undefined;
    RestoreImpression();
}

void BaseBannerLifecycle::SetPositionInternal(BannerPosition position) {
    positionByAPI = position;
    Log("Force change banner position to " + std::string(NameOf(position)) + " until end of scene");
    if (!screenIsFaded) SetPositionNative(position);
}

void BaseBannerLifecycle::RestoreImpression() {
    if (screenIsFaded) return;
    const std::string scene = ActiveSceneName();
    if (!IsVisible(scene)) {
        HideInternal();
        return;
    }
    const BannerPosition position = GetPosition(&scene);
    Log("Banner can be visible with position " + std::string(NameOf(position)));
    // Set before showing, so the banner does not appear at its old place and listeners of the
    // shown event read the new position.
    SetPositionNative(position);
    ShowInternal();
}

void BaseBannerLifecycle::ShowInternal() {
    // Must be set before AddView, because OnVisibilityChanged ignores the list while it is false.
    // It is kept even when showing is not allowed yet.
    shouldVisible = true;
    if (IsAllowedToShow())
        OrderedViewsManager::AddView(
            OrderedViewsManager::Of(std::static_pointer_cast<IOrderedView>(shared_from_this())),
            GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
    // Cleared first, so a verdict caused by RemoveView is ignored and listeners of the hidden
    // event already find the banner invisible.
    visibleNow = shouldVisible = false;
    OrderedViewsManager::RemoveView(
        OrderedViewsManager::Of(std::static_pointer_cast<IOrderedView>(shared_from_this())));
    AdsManager::SetBannerActive(false);
}

void BaseBannerLifecycle::SetPositionNative(BannerPosition position) {
    if (auto* view = AdsManager::bannerView())
        view->position = static_cast<sq::platform::AdBannerSpot>(position);
    try {
        OnPositionChanged(position);
    } catch (const std::exception& e) {
        // An exception from the position hook is only logged, so the show that follows still
        // happens.
        ZUVDebugExtensions::Exception(ZUVDebug::ADS, "On position changed", e);
    }
}

bool BaseBannerLifecycle::IsAllowedToShow() {
    // Tested before bannerLifecycle() is called, since that would create a lifecycle.
    if (!AdsManager::bannerLifecycleShared()) {
        ZUVDebugExtensions::Warning(ZUVDebug::ADS, "Banner not visible: Banner Lifecycle not found");
        return false;
    }
    // A lifecycle that has been replaced may still be called, but can no longer show the banner.
    if (AdsManager::bannerLifecycle() != this) return false;
    if (!sq::platform::Device::IsMobile()) {
        Log("Banner not visible: current runtime platform not supported!");
        return false;
    }
    if (!AdsManager::bannerView()) {
        Log("Banner not visible: the ad view is not created yet");
        return false;
    }
    if (!AdsManager::IsAdsEnabled(AdTypeFlags::Small)) {
        Log("Banner not visible: the ads manager is disabled");
        return false;
    }
    return true;
}

// A forced show wins even on InitScene. Without a forced request InitScene is always refused and
// other scenes ask IsVisibleOnScene; a forced hide refuses everywhere.
bool BaseBannerLifecycle::IsVisible(const std::string& onScene) {
    if (visibleByAPI == 1) return true;
    if (visibleByAPI == 0 && onScene != "InitScene" && IsVisibleOnScene(onScene)) return true;
    if (visibleByAPI == 2)
        Log("Banner not visible: lifecycle is overridden until end of scene.");
    else
        Log("Banner not visible: Scene " + onScene + " in lifecycle black list");
    return false;
}

// A forced position wins over the scene's own; without a scene the answer is where the view is
// now.
BannerPosition BaseBannerLifecycle::GetPosition(const std::string* onScene) {
    if (positionByAPI != BannerPosition::Undefined) return positionByAPI;
    if (onScene) return GetPositionOnScene(*onScene);
    return AdsManager::GetAdPos();
}

}  // namespace ZUV::ADS
