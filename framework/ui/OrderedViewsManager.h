#pragma once
// The screen layers that compete for the screen (dialogs, warning panels, the small banner,
// link buttons), ordered by an integer: only the views of the highest order are visible, and
// none while a full-screen ad is on screen.
//   OrderedViewsManager::AddView(this, 0);   // above the current top
//   OrderedViewsManager::RemoveView(this);
// The registry holds views weakly: a component view through its checked handle, a plain one
// through a weak_ptr; a view that died without unregistering is dropped at the next walk
// with a warning. Views may add and remove views from their visibility callback. Main
// thread only.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/IOrderedView.h"

namespace ZUV {

class OrderedViewsManager {
public:
    // A view as the registry holds it.
    struct ViewRef {
        sq::Ref<IOrderedView> component;    // a view that is an engine object
        std::weak_ptr<IOrderedView> plain;  // or a plain object
        IOrderedView* identity = nullptr;
        bool isPlain = false;
        IOrderedView* Get() const;
        bool IsNull() const { return identity == nullptr; }
    };
    template <class C>
    requires std::is_base_of_v<sq::Object, C> && std::is_base_of_v<IOrderedView, C>
    static ViewRef Of(C* view) {
        ViewRef r;
        if (!view) return r;
        r.component = sq::Ref<IOrderedView>(view, static_cast<IOrderedView*>(view));
        r.identity = view;
        return r;
    }
    static ViewRef Of(const std::shared_ptr<IOrderedView>& view);

    static bool global_visible() { return global_visible_; }

    // order 0: above the current top.
    static void AddView(const ViewRef& view, int order);
    static void RemoveView(const ViewRef& view);
    template <class C>
    static void AddView(C* view, int order) {
        AddView(Of(view), order);
    }
    template <class C>
    static void RemoveView(C* view) {
        RemoveView(Of(view));
    }

    static void SetVisibility(bool visible);
    static bool IsVisibilityAny();
    static int GetNextOrder();
    static void Refresh();

    // Tests and diagnostics.
    static int Count();
    static bool IsRegistered(const IOrderedView* view);
    static int OrderOf(const IOrderedView* view);  // INT_MIN when absent
    static bool IsVisible(const IOrderedView* view);
    // Forgets every view and shows again (tests).
    static void Reset();

private:
    struct ViewNode {
        int order = 0;
        ViewRef view;
        bool visible = false;
    };
    static void EnsureAdsHook();
    static void DropLost();
    static int IndexOf(const IOrderedView* view);
    static std::string TypeNameOf(IOrderedView* view);

    static inline std::vector<ViewNode> nodes_;  // from the top down
    static inline bool global_visible_ = true;
};

}  // namespace ZUV
