/*
 * Keeps the views in one static list sorted from the highest order down and tells them when their
 * visibility changes. Adding and removing edit the list, then Refresh compares each stored flag
 * with the state the order and the ad flag call for. Callbacks can re-enter these methods and
 * reshape the list, so entries are looked up again by identity after a callback.
 */
#include "framework/ui/OrderedViewsManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/CatchedException.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV {

IOrderedView* OrderedViewsManager::ViewRef::Get() const {
    // The raw identity pointer serves as the comparison key even after the view has died; it is
    // handed out for use only after the weak pointer or the checked handle confirms that the view
    // lives.
    if (identity == nullptr) return nullptr;
    if (isPlain) return plain.expired() ? nullptr : identity;
    return component.Get();
}

OrderedViewsManager::ViewRef OrderedViewsManager::Of(const std::shared_ptr<IOrderedView>& view) {
    ViewRef r;
    if (!view) return r;
    r.plain = view;
    r.identity = view.get();
    r.isPlain = true;
    return r;
}

void OrderedViewsManager::EnsureAdsHook() {
    // Function-local statics connect once, on first use, however often this is called.
    static sq::ScopedConnection hook = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged().Connect(
        [](bool adVisible) { SetVisibility(!adVisible); });
    // A reset engine has no views left: none of the old ones may linger as lost entries.
    static sq::ScopedConnection reset = sq::Engine::OnReset([] { Reset(); });
}

std::string OrderedViewsManager::TypeNameOf(IOrderedView* view) {
    if (auto* c = dynamic_cast<sq::Component*>(view)) return c->GetType().fullName;
    const std::type_info& type = typeid(*view);
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is freed here; freeing null after a
    // failure is harmless.
    std::free(name);
    return out;
}

int OrderedViewsManager::IndexOf(const IOrderedView* view) {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].view.identity == view) return int(i);
    return -1;
}

void OrderedViewsManager::DropLost() {
    // The index advances only when nothing is erased, because erasing moves the next entry into
    // the current slot.
    for (size_t i = 0; i < nodes_.size();) {
        if (nodes_[i].view.Get()) {
            ++i;
            continue;
        }
        sq::Debug::LogWarning(
            "Ordered Views: The view with order " + std::to_string(nodes_[i].order) +
            " was removed from memory before `this.RemoveView()` was called.\nPlease check if "
            "you forgot to call `this.RemoveView()` in the view's life cycle.");
        nodes_.erase(nodes_.begin() + long(i));
    }
}

void OrderedViewsManager::Refresh() {
    EnsureAdsHook();
    // One view is told per pass and the pass starts again from the top, because a view's
    // callback may add or remove views (a dialog closes itself when covered).
    for (size_t guard = 0; guard < 4 * (nodes_.size() + 4); ++guard) {
        DropLost();
        if (nodes_.empty()) return;
        const int top = nodes_.front().order;
        // Finds the first entry whose flag is out of date. With orders 3, 3 and 1 both 3s should
        // be visible and the 1 hidden; during an ad all three should be hidden. Searching from the
        // top shows a new top view before the one below is hidden.
        auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const ViewNode& n) {
            return n.visible != (global_visible_ && n.order == top);
        });
        if (it == nodes_.end()) return;
        const bool show = !it->visible;
        // The flag is set before the callback so that a nested Refresh doesn't tell the same view
        // twice. The reference is copied because the callback may reallocate the list.
        it->visible = show;
        ViewRef view = it->view;
        try {
            view.Get()->OnVisibilityChanged(show);
        } catch (const std::exception& e) {
            Utility::CatchedException::Log("Ordered View", e);
            // A view that throws loses its entry, if the callback hasn't already removed it.
            if (int i = IndexOf(view.identity); i >= 0) nodes_.erase(nodes_.begin() + i);
        }
    }
}

void OrderedViewsManager::AddView(const ViewRef& view, int order) {
    EnsureAdsHook();
    if (view.IsNull() || !view.Get()) {
        sq::Debug::LogError("Ordered Views: You trying add is NULL");
        return;
    }
    if (nodes_.empty()) {
        nodes_.push_back({order == 0 ? 1 : order, view, false});
        Refresh();
        return;
    }
    // Order 0 means one above the current top: over a top of 4 it becomes 5.
    const int effective = order == 0 ? nodes_.front().order + 1 : order;
    DropLost();
    bool wasVisible = false;
    if (int i = IndexOf(view.identity); i >= 0) {
        const int current = nodes_[size_t(i)].order;
        // Adding a view again at its present order changes nothing, nor does order 0 for the view
        // already in front. Without the second test, a front view at 4 would climb to 5, 6 and so
        // on with each call.
        if (current == effective || (order == 0 && i == 0 && current + 1 == effective)) return;
        // A view that moves keeps its flag, so Refresh tells it only of a real change.
        wasVisible = nodes_[size_t(i)].visible;
        nodes_.erase(nodes_.begin() + i);
    }
    // Inserts ahead of equal orders: 3 added to 5, 3, 1 lands before the old 3. A view matching
    // the top order therefore becomes the front entry and is shown beside its equals.
    auto at =
        std::find_if(nodes_.begin(), nodes_.end(), [&](const ViewNode& n) { return n.order <= effective; });
    const bool isTop = at == nodes_.begin();
    nodes_.insert(at, ViewNode{effective, view, wasVisible});
    if (isTop) {
        Refresh();
        return;
    }
    const ViewNode& top = nodes_.front();
    IOrderedView* topView = top.view.Get();
    sq::Debug::Log("Ordered Views: You added new View with low order and call hide.\nYour order: " +
                   std::to_string(effective) + " < top order: " + std::to_string(top.order) + " of " +
                   (topView ? TypeNameOf(topView) : std::string("none")));
    int i = IndexOf(view.identity);
    // A view added below the top is told directly that it is hidden. Refresh would stay silent for
    // a new one, as its flag is already false.
    nodes_[size_t(i)].visible = false;
    try {
        view.Get()->OnVisibilityChanged(false);
    } catch (const std::exception& e) {
        Utility::CatchedException::Log("Ordered View", e);
        if (int j = IndexOf(view.identity); j >= 0) nodes_.erase(nodes_.begin() + j);
    }
}

void OrderedViewsManager::RemoveView(const ViewRef& view) {
    if (view.IsNull()) {
        sq::Debug::LogError("Ordered Views: You trying remove is NULL view");
        return;
    }
    const IOrderedView* oldTop = nodes_.empty() ? nullptr : nodes_.front().view.identity;
    if (int i = IndexOf(view.identity); i >= 0) nodes_.erase(nodes_.begin() + i);
    DropLost();
    const IOrderedView* newTop = nodes_.empty() ? nullptr : nodes_.front().view.identity;
    // Visibility depends on the top order, so removing a lower view needs no refresh.
    if (oldTop != newTop) Refresh();
}

void OrderedViewsManager::SetVisibility(bool visible) {
    if (global_visible_ == visible) return;
    global_visible_ = visible;
    Refresh();
}

bool OrderedViewsManager::IsVisibilityAny() {
    return global_visible_ && !nodes_.empty();
}

int OrderedViewsManager::GetNextOrder() {
    return nodes_.empty() ? 1 : nodes_.front().order + 1;
}

int OrderedViewsManager::Count() {
    return int(nodes_.size());
}

bool OrderedViewsManager::IsRegistered(const IOrderedView* view) {
    return IndexOf(view) >= 0;
}

int OrderedViewsManager::OrderOf(const IOrderedView* view) {
    int i = IndexOf(view);
    return i < 0 ? INT_MIN : nodes_[size_t(i)].order;
}

bool OrderedViewsManager::IsVisible(const IOrderedView* view) {
    int i = IndexOf(view);
    return i >= 0 && nodes_[size_t(i)].visible;
}

// Clears the list without calling any view back.
void OrderedViewsManager::Reset() {
    nodes_.clear();
    global_visible_ = true;
}

}  // namespace ZUV
