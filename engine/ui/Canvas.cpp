/*
 * Keeps a registry of enabled canvases and layout drivers, and uses it to lay out dirty UI trees
 * and to sort root canvases for drawing. Enabling, disabling and transform changes set
 * layoutDirty_ up the parent chain. ForceUpdateCanvases, hooked to the render phase by Awake,
 * collects the dirty roots, walks their trees once per axis and clears their flags. DrawOrder
 * caches its result and rebuilds it when the registry version or a watched canvas value differs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sq {

namespace {

struct CanvasRegistry {
    std::vector<Ref<Canvas>> enabled;
    std::vector<Ref<Component>> drivers;  // enabled layout groups and size fitters
    std::vector<Canvas*> roots;           // scratch of a pass
    // One connection serves all canvases; the first Awake to find it unconnected makes it.
    Connection pass;
    bool passRunning = false;  // the pass's own writes mark nothing
    // The draw order as last computed, and what it depended on.
    struct Sorted {
        Canvas* canvas;
        uint64_t stamp;
        int sortingOrder;
        RenderMode mode;
    };
    std::vector<Sorted> order;
    std::vector<Canvas*> orderOut;
    // The two start unequal, so the first DrawOrder call always builds the list.
    uint64_t version = 1, orderVersion = 0;  // version: bumped when a canvas is enabled or disabled
};

CanvasRegistry& R() {
    // Allocated once and never deleted, so the registry stays valid for canvases torn down during
    // static destruction.
    static CanvasRegistry* r = new CanvasRegistry();
    return *r;
}

Canvas* ParentCanvas(const Canvas& c) {
    // The walk starts at the parent, so a canvas never finds itself. Inactive or disabled canvases
    // are skipped, so a nested canvas becomes a root once no enabled one is above it.
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (auto* pc = t->gameObject().GetComponent<Canvas>(); pc && pc->isActiveAndEnabled()) return pc;
    return nullptr;
}

// Scene order, then the root's creation order, then sibling indices down to the object.
std::vector<int64_t> HierarchyKey(const Transform& t) {
    std::vector<int64_t> key;
    for (const Transform* at = &t; at; at = at->parent())
        key.push_back(at->parent() ? at->GetSiblingIndex() : at->gameObject().GetInstanceID());
    Scene* scene = t.gameObject().scene();
    int64_t sceneOrder = SceneManager::sceneCount();  // the persistent scene last
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (SceneManager::GetSceneAt(i) == scene) sceneOrder = i;
    key.push_back(sceneOrder);
    std::reverse(key.begin(), key.end());
    return key;
}

void UpdateTree(Transform& t, int axis) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) {
        // A rect is synced and laid out before its children are visited, so they work from the
        // parent's updated values.
        rt->Sync();
        LayoutUtility::ApplyLayout(*rt, axis);
    }
    for (size_t i = 0; i < t.children().size(); ++i)
        UpdateTree(*t.children()[i], axis);
}

}  // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c))
        c = p;
    return c;
}

bool Canvas::isScreenSpace() {
    return rootCanvas()->renderMode != RenderMode::WorldSpace;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float s = scaler->ComputeScaleFactor({float(Screen::width()), float(Screen::height())});
    // Results that are not positive become 1, so callers can divide by the scale.
    return s > 0 ? s : 1;
}

int Canvas::renderOrder() {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // ParentCanvas cannot be null here, as the root case has returned; the recursion ends at the
    // nearest overriding canvas or the root.
    return ParentCanvas(*this)->renderOrder();
}

Camera* Canvas::eventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) return nullptr;
    // The root's worldCamera counts, not one set on a nested canvas.
    if (Camera* c = root->worldCamera.Get()) return c;
    return Camera::main();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::DrivesScreenRect() const {
    return enabled() && renderMode != RenderMode::WorldSpace && isRootCanvas();
}

Vector2 Canvas::ScreenSizeInUnits() const {
    // The cast is needed only because scaleFactor() is not const; it changes no field of the
    // canvas.
    float s = const_cast<Canvas*>(this)->scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

void Canvas::DriveRoot(RectTransform& rt) {
    float s = scaleFactor();
    Transform& t = transform();
    Vector2 px{float(Screen::width()), float(Screen::height())};
    t.SetRotation(Quaternion::identity());
    // Places the pivot in pixels: a pivot of (0.5, 0.5) on a 1920x1080 screen goes to (960, 540).
    t.SetPosition({rt.pivot_.x * px.x, rt.pivot_.y * px.y, 0});
    Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // Dividing by the parent's scale cancels it: s = 3 under a parent scale of 2 gives a local
    // 1.5. A zero parent scale leaves s as it is.
    t.SetLocalScale({div(s, ps.x), div(s, ps.y), div(s, ps.z)});
    // The generation moves only when the size really differs, so an unchanged screen does not
    // invalidate cached sizes.
    if (!(rt.sizeDelta_ == px / s)) {
        rt.sizeDelta_ = px / s;
        ++RectTransform::sizeGeneration_;
    }
    // Read back after the world position is set, so that the rect's anchored position and shadow_
    // match what the transform now holds.
    Vector3 lp = t.localPosition();
    rt.anchoredPosition_ = {lp.x, lp.y};
    rt.shadow_ = lp;
    rt.synced_ = true;
}

void Canvas::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) rt->canvas_ = this;
    if (!R().pass.Connected()) R().pass = Engine::OnPhase(FramePhase::Render, [] { ForceUpdateCanvases(); });
    Transform::SetWatchListener(&Canvas::MarkLayoutDirty);
}

void Canvas::OnEnable() {
    auto& list = R().enabled;
    // Dead references are purged first, and the search below keeps a canvas from being listed
    // twice.
    std::erase_if(list, [](const Ref<Canvas>& r) { return r == nullptr; });
    if (std::find(list.begin(), list.end(), Ref<Canvas>(this)) == list.end()) list.emplace_back(this);
    ++R().version;
    // Set directly because MarkLayoutDirty returns early while a pass is running, which would lose
    // the request.
    layoutDirty_ = true;
    MarkLayoutDirty(transform());
}

void Canvas::OnDisable() {
    auto& list = R().enabled;
    std::erase_if(list, [this](const Ref<Canvas>& r) { return r == nullptr || r.Get() == this; });
    ++R().version;
    MarkLayoutDirty(transform());
}

void Canvas::MarkLayoutDirty(Transform& t) {
    if (R().passRunning) return;
    // Marks every canvas up the chain, not just the nearest, because the pass reads the flag of
    // the root only.
    for (Transform* at = &t; at; at = at->parent())
        if (Canvas* c = at->gameObject().GetComponent<Canvas>()) c->layoutDirty_ = true;
}

void Canvas::AddLayoutDriver(Component* driver) {
    auto& list = R().drivers;
    std::erase_if(list, [](const Ref<Component>& r) { return r == nullptr; });
    if (std::find(list.begin(), list.end(), Ref<Component>(driver)) == list.end()) list.emplace_back(driver);
    MarkLayoutDirty(driver->transform());
}

void Canvas::RemoveLayoutDriver(Component* driver) {
    std::erase_if(R().drivers,
                  [driver](const Ref<Component>& r) { return r == nullptr || r.Get() == driver; });
    MarkLayoutDirty(driver->transform());
}

// Root canvases only: what the screen rectangle depends on besides the tree.
bool Canvas::InputsChanged() {
    const float scale = renderMode == RenderMode::WorldSpace ? 1 : scaleFactor();
    // passScale_ starts at 0 and the scale is always positive, so the first call reports a change.
    const bool changed = scale != passScale_ || Screen::width() != passWidth_ ||
                         Screen::height() != passHeight_ || renderMode != passMode_;
    passScale_ = scale;
    passWidth_ = Screen::width();
    passHeight_ = Screen::height();
    passMode_ = renderMode;
    return changed;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    return DrawOrder();
}

// The returned reference is to the shared cache, whose contents change at the next rebuild;
// RootCanvasesInDrawOrder returns a copy instead.
const std::vector<Canvas*>& Canvas::DrawOrder() {
    CanvasRegistry& r = R();
    // The version is tested first: on a mismatch the loop is skipped, so raw pointers to canvases
    // disabled since are not followed.
    bool valid = r.orderVersion == r.version;
    for (size_t i = 0; valid && i < r.order.size(); ++i) {
        const auto& e = r.order[i];
        valid = e.canvas->transform().worldChangeStamp() == e.stamp &&
                e.canvas->sortingOrder == e.sortingOrder && e.canvas->renderMode == e.mode;
    }
    if (valid) return r.orderOut;
    struct Entry {
        Canvas* canvas;
        bool screen;
        int order;
        std::vector<int64_t> key;
    };
    std::vector<Entry> entries;
    r.order.clear();
    for (auto& ref : r.enabled) {
        Canvas* c = ref.Get();
        if (!c) continue;
        // Every enabled canvas is watched: one becoming root or not is a hierarchy change.
        r.order.push_back({c, c->transform().worldChangeStamp(), c->sortingOrder, c->renderMode});
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        bool screen = c->renderMode != RenderMode::WorldSpace;
        // World-space canvases all get order 0, so their sortingOrder has no effect here and the
        // hierarchy key decides.
        entries.push_back({c, screen, screen ? c->sortingOrder : 0, HierarchyKey(c->transform())});
    }
    // World-space entries come first whatever their order: a world canvas with 9 and screen
    // canvases with 5 and 2 come out as world, 2, 5.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.screen != b.screen) return !a.screen;
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    r.orderOut.clear();
    for (auto& e : entries)
        r.orderOut.push_back(e.canvas);
    r.orderVersion = r.version;
    return r.orderOut;
}

void Canvas::ForceUpdateCanvases() {
    CanvasRegistry& r = R();
    // Must run before the roots are collected and while passRunning is still false, or these marks
    // would be missed.
    for (auto& d : r.drivers)
        if (Component* c = d.Get(); c && c->isActiveAndEnabled()) MarkLayoutDirty(c->transform());
    r.roots.clear();
    for (auto& ref : r.enabled) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // InputsChanged stands first because it also stores the current values. With the operands
        // swapped, a dirty canvas would skip it and be laid out again at the next pass.
        if (c->InputsChanged() || c->layoutDirty_) r.roots.push_back(c);
    }
    if (r.roots.empty()) return;
    // Every width first, then every height; cached layout sizes are dropped between the two.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) {
            flag = true;
            RectTransform::cacheSizes_ = true;
            ++RectTransform::sizeGeneration_;  // what changed since the last pass is not cached
        }
        // Resetting in the destructor restores both flags however the scope is left; a stuck
        // passRunning would block all later marking.
        ~Running() {
            flag = false;
            RectTransform::cacheSizes_ = false;
        }
    } running(r.passRunning);
    // Axis 0 is width and axis 1 height, each finished for all roots before the next, so heights
    // can rely on settled widths.
    for (int axis = 0; axis < 2; ++axis) {
        LayoutUtility::BeginPass();
        for (Canvas* c : r.roots)
            UpdateTree(c->transform(), axis);
    }
    // Only the roots just laid out are cleared; a nested canvas keeps its flag and is laid out if
    // it later becomes a root.
    for (Canvas* c : r.roots)
        c->layoutDirty_ = false;
}

void Canvas::VisitFields(FieldVisitor& v) {
    // Only the public settings are visited; the dirty flag and the values of the last pass are
    // left out.
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("worldCamera", worldCamera);
}

}  // namespace sq
