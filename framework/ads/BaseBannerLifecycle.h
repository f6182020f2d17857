#pragma once
// When the small banner shows: per-scene rules of a replaceable lifecycle, a caller override
// until the end of the scene, hidden while the screen fades for a scene change, and below
// every other ordered view (the banner registers with the lowest order). One lifecycle is
// current; a new one takes over the state of the one before, which can no longer show.
//   AdsManager::SetBannerLifecycle(std::make_shared<SmallBannerLifecycle>(...));  // see Replace
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ads/AdTypeFlags.h"
#include "framework/ui/IOrderedView.h"

namespace ZUV::ADS {

class BaseBannerLifecycle : public IOrderedView, public std::enable_shared_from_this<BaseBannerLifecycle> {
public:
    virtual ~BaseBannerLifecycle() = default;

    // A lifecycle of type T taking over from the manager's current one; it becomes current.
    template <class T>
    static std::shared_ptr<T> Replace() {
        auto next = std::make_shared<T>();
        next->TakeOver();
        return next;
    }

    // Screen fade of a scene change.
    virtual void OnScreenBeganToGetDark();
    virtual void OnScreenBecameFullyVisible();
    void OnVisibilityChanged(bool visible) override;
    virtual bool IsVisibleOnScene(const std::string& scene_name);
    virtual int GetVisibleOrder() { return INT_MIN; }
    virtual BannerPosition GetPositionOnScene(const std::string& scene_name);
    virtual BannerPosition GetPositionOnScreenFade() { return BannerPosition::Undefined; }
    virtual void OnPositionChanged(BannerPosition) {}

    void Show();
    void Hide();
    void RefreshForCurrentScene();
    void SetPositionInternal(BannerPosition position);
    void RestoreImpression();
    void ShowInternal();
    void HideInternal();
    void SetPositionNative(BannerPosition position);
    bool IsAllowedToShow();
    bool IsVisible() const { return visibleNow; }
    bool IsVisible(const std::string& onScene);
    BannerPosition GetPosition(const std::string* onScene = nullptr);

    uint8_t visibleByAPI = 0;  // 0 scene rules, 1 forced visible, 2 forced hidden
    BannerPosition positionByAPI = BannerPosition::Undefined;
    bool visibleNow = false;
    bool shouldVisible = false;
    bool screenIsFaded = false;

    // The banner lifecycles created so far hear the fades through this (the service fade).
    static void NotifyScreenBeganToGetDark();
    static void NotifyScreenBecameFullyVisible();

protected:
    void TakeOver();
};

// The framework's lifecycle: the base rules.
class SmallBannerAdLifecycle : public BaseBannerLifecycle {
public:
    // The manager's first lifecycle, made with its static state.
    static std::shared_ptr<BaseBannerLifecycle> CreateFirst();
};

}  // namespace ZUV::ADS
