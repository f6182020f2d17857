/*
 * Flattens the canvas hierarchy into layers of graphics and hit tests a screen point against them.
 * Build refreshes the canvases, walks each root depth first and then sorts the layers. On the way
 * down, Walk carries the group alpha, raycast blocking and innermost clip, and records them with
 * each graphic. Raycast works from the layers and clips of the last Build, so Build has to run
 * first and again after the hierarchy changes.
 */
#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sq {

namespace {

// The pointer ray against the rectangle's plane; the tree is aligned already, so no sync.
bool HitRect(RectTransform& rt, const Ray& ray, Vector3& world) {
    Transform& t = rt.transform();
    // Scaled to nothing (a panel hidden by scale): its inverse would map every point inside.
    const Vector3 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    Vector3 normal = t.forward();
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and dividing by so small a number
    // would throw the point far away.
    if (std::fabs(denom) < 1e-6f) return false;
    float dist = Vector3::Dot(t.position() - ray.origin, normal) / denom;
    if (dist < 0) return false;
    world = ray.GetPoint(dist);
    // Testing in local space lets the inverse transform deal with rotation and scale, so a plain
    // rectangle check is enough.
    Vector3 l = t.InverseTransformPoint(world);
    return rt.rect().Contains({l.x, l.y});
}

}  // namespace

void UITree::Build() {
    Canvas::ForceUpdateCanvases();
    layers.clear();
    clips.clear();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        auto* raycaster = c->GetComponent<GraphicRaycaster>();
        bool screen = c->renderMode != RenderMode::WorldSpace;
        // World-space layers all get order 0, so the stable sort below keeps them in the order the
        // roots came in. A canvas without a raycaster still takes hits; only a disabled one turns
        // them off.
        layers.push_back({c,
                          c,
                          screen,
                          screen ? c->sortingOrder : 0,
                          c->eventCamera(),
                          !raycaster || raycaster->enabled(),
                          raycaster ? raycaster->ignoreReversedGraphics : true,
                          {}});
        // Walk gets an index, not a reference, because it may append to layers and move them in
        // memory.
        Walk(c->transform(), layers.size() - 1, 1, true, -1);
    }
    // Nested canvases that sort on their own were appended after their parents.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        // World space sorts first. Among screen layers, a root of order 0 with a nested canvas of
        // order 5, followed by a root of order 3, ends up as 0, 3, 5.
        if (a.screenSpace != b.screenSpace) return !a.screenSpace;
        return a.sortingOrder < b.sortingOrder;
    });
}

// The inherited state is passed by value, so what one child changes doesn't reach its siblings.
void UITree::Walk(Transform& t, size_t layer, float alpha, bool blocks, int clip) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        // A group of 0.5 under a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    if (auto* nested = go.GetComponent<Canvas>(); nested && nested != layers[layer].root) {
        // A disabled nested canvas drops its whole subtree, not just its own graphics.
        if (!nested->enabled()) return;
        if (nested->overrideSorting && layers[layer].screenSpace) {
            const Layer& parent = layers[layer];
            // The parent's fields are copied into the new layer before the vector can grow; the
            // reference must not be used after this call.
            layers.push_back({nested,
                              parent.root,
                              true,
                              nested->sortingOrder,
                              nullptr,
                              parent.raycast,
                              parent.ignoreReversed,
                              {}});
            layer = layers.size() - 1;
        }
    }
    auto* rt = go.GetComponent<RectTransform>();
    auto* mask = go.GetComponent<Mask>();
    bool maskOn = mask && mask->isActiveAndEnabled();
    if (rt) {
        for (auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || g->markedForDestroy()) continue;
            // A hidden mask graphic is still listed, so Raycast can hit it.
            bool visible = !(maskOn && !mask->showMaskGraphic);
            layers[layer].items.push_back({g, rt, alpha, blocks, visible, clip});
        }
        auto* rectMask = go.GetComponent<RectMask2D>();
        if (maskOn || (rectMask && rectMask->isActiveAndEnabled())) {
            // Added after the object's own graphics, so a mask clips its children but not itself.
            // Clips are linked by index and stay valid when the layers are sorted.
            clips.push_back({rt, clip});
            clip = static_cast<int>(clips.size()) - 1;
        }
    }
    for (size_t i = 0; i < t.children().size(); ++i)
        Walk(*t.children()[i], layer, alpha, blocks, clip);
}

void UITree::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<RaycastResult> world;
    int depth = 0;
    std::vector<int> layerDepth(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        // Depth counts on through the layers: if the first holds 3 items, the second starts at 3.
        layerDepth[i] = depth;
        depth += static_cast<int>(layers[i].items.size());
    }
    // Layers and items are both read backwards, so hits are found topmost first.
    for (size_t li = layers.size(); li-- > 0;) {
        const Layer& layer = layers[li];
        if (!layer.raycast) continue;
        if (!layer.screenSpace && !layer.camera) continue;
        Ray ray = RectTransformUtility::ScreenPointToRay(layer.camera, screen);
        for (size_t k = layer.items.size(); k-- > 0;) {
            const Item& it = layer.items[k];
            if (!it.graphic->raycastTarget || !it.blocksRaycasts) continue;
            // A graphic facing the same way as the ray is seen from its front; zero or less means
            // edge-on or from behind.
            if (!layer.screenSpace && layer.ignoreReversed &&
                Vector3::Dot(ray.direction, it.rect->transform().forward()) <= 0)
                continue;
            Vector3 hit;
            if (!HitRect(*it.rect, ray, hit)) continue;
            bool clipped = false;
            // The point must lie inside each enclosing clip, from the innermost outwards.
            for (int c = it.clip; c >= 0 && !clipped; c = clips[static_cast<size_t>(c)].parent) {
                Vector3 ignored;
                clipped = !HitRect(*clips[static_cast<size_t>(c)].rect, ray, ignored);
            }
            if (clipped) continue;
            RaycastResult r;
            r.gameObject = &it.graphic->gameObject();
            r.canvas = layer.root;
            r.camera = layer.camera;
            r.distance = layer.screenSpace ? 0 : Vector3::Distance(hit, ray.origin);
            r.worldPosition = hit;
            r.screenPosition = screen;
            r.sortingOrder = layer.sortingOrder;
            r.depth = layerDepth[li] + static_cast<int>(k);
            (layer.screenSpace ? out : world).push_back(r);
        }
    }
    // Nearest first; hits at equal distance keep their topmost-first order. They go after the
    // screen-space hits, which are drawn over the world.
    std::stable_sort(world.begin(), world.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    out.insert(out.end(), world.begin(), world.end());
}

}  // namespace sq
