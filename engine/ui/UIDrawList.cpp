#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace sq {

namespace {

Rect ScreenBounds(RectTransform& rt) {
    Vector3 c[4];
    rt.GetLocalCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& l : c) {
        Vector3 w = rt.transform().TransformPoint(l);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Crops the quad (and its uv) to the filled part of a horizontal or vertical fill.
void CropFill(UIDrawCommand& c, bool horizontal, bool fromFarEnd, float amount) {
    Vector3* q = c.corners;  // BL, TL, TR, BR
    if (horizontal) {
        if (!fromFarEnd) {
            q[2] = q[1] + (q[2] - q[1]) * amount;
            q[3] = q[0] + (q[3] - q[0]) * amount;
        } else {
            q[1] = q[1] + (q[2] - q[1]) * (1 - amount);
            q[0] = q[0] + (q[3] - q[0]) * (1 - amount);
            c.uv.x = 1 - amount;
        }
        c.uv.width = amount;
        c.size.x *= amount;
    } else {
        if (!fromFarEnd) {
            q[1] = q[0] + (q[1] - q[0]) * amount;
            q[2] = q[3] + (q[2] - q[3]) * amount;
        } else {
            q[0] = q[0] + (q[1] - q[0]) * (1 - amount);
            q[3] = q[3] + (q[2] - q[3]) * (1 - amount);
            c.uv.y = 1 - amount;
        }
        c.uv.height = amount;
        c.size.y *= amount;
    }
}

bool FillImage(UIDrawCommand& c, const Image& img) {
    c.sprite = img.sprite;
    c.imageType = img.type;
    c.fillMethod = img.fillMethod;
    c.fillAmount = Mathf::Clamp01(img.fillAmount);
    c.fillOrigin = img.fillOrigin;
    c.fillClockwise = img.fillClockwise;
    c.preserveAspect = img.preserveAspect;
    if (img.type != Image::Type::Filled) return true;
    if (c.fillAmount <= 0) return false;
    if (img.fillMethod == Image::FillMethod::Horizontal || img.fillMethod == Image::FillMethod::Vertical)
        CropFill(c, img.fillMethod == Image::FillMethod::Horizontal, img.fillOrigin == 1, c.fillAmount);
    return true;
}

bool FillText(UIDrawCommand& c, Text& text) {
    const TextLayout::Result& layout = text.layout();
    if (layout.runs.empty()) return false;
    c.runs = layout.runs;
    for (TextRun& r : c.runs)
        r.color = r.tagged ? r.color.WithAlpha(r.color.a * c.color.a) : c.color;
    c.font = text.font;
    c.fontSize = static_cast<float>(text.usedFontSize());
    c.lineHeight = TextLayout::LineHeight(c.fontSize) * text.lineSpacing;
    c.alignment = text.alignment;
    c.outline = text.outline;
    return true;
}

// One copy of an image's command for its shadow, grown by `spread`: moved and grown along the
// quad's own axes, so it follows a scaled or turned plate.
UIDrawCommand ShadowOf(const UIDrawCommand& image, const Shadow& s, float spread, float alpha) {
    UIDrawCommand c = image;
    c.shadow = true;
    const Vector3 right =
        image.size.x != 0 ? (image.corners[3] - image.corners[0]) / image.size.x : Vector3{};
    const Vector3 up = image.size.y != 0 ? (image.corners[1] - image.corners[0]) / image.size.y : Vector3{};
    const Vector3 move = right * s.effectDistance.x + up * s.effectDistance.y;
    const float grow[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int k = 0; k < 4; ++k)
        c.corners[k] = image.corners[k] + move + right * (grow[k][0] * spread) + up * (grow[k][1] * spread);
    c.size = {image.size.x + 2 * spread, image.size.y + 2 * spread};
    c.color = s.effectColor.WithAlpha(s.effectColor.a * image.color.a * alpha);
    if (!s.sprite.empty()) {
        c.sprite = s.sprite;
        c.imageType = Image::Type::Sliced;
    }
    return c;
}

void AddShadow(const UIDrawCommand& image, const Shadow& s, std::vector<UIDrawCommand>& out) {
    if (s.softness <= 0) return out.push_back(ShadowOf(image, s, s.spread, 1));
    for (int k = 2; k >= 0; --k)  // outermost first
        out.push_back(ShadowOf(image, s, s.spread + s.softness * float(k) / 2, 1.0f / 3));
}

// A world-space canvas that keeps itself on screen: its commands from `first` on move together.
void KeepLayerOnScreen(const UITree::Layer& layer, std::vector<UIDrawCommand>& out, size_t first) {
    auto* keep = layer.canvas->gameObject().GetComponent<KeepOnScreen>();
    if (!keep || !keep->enabled() || first == out.size()) return;
    const Camera* camera = layer.camera ? layer.camera : Camera::main();
    if (!camera) return;
    static std::vector<Vector3> outline;  // keeps its capacity from frame to frame
    outline.clear();
    for (size_t i = first; i < out.size(); ++i)
        outline.insert(outline.end(), out[i].corners, out[i].corners + 4);
    const Vector3 shift = OnScreenShift(*camera, outline.data(), int(outline.size()), keep->margin);
    if (shift == Vector3{}) return;
    for (size_t i = first; i < out.size(); ++i)
        for (Vector3& p : out[i].corners)
            p = p + shift;
}

}  // namespace

void BuildUIDrawList(std::vector<UIDrawCommand>& out) {
    out.clear();
    static UITree* tree = new UITree();
    tree->Build();
    for (const UITree::Layer& layer : tree->layers) {
        const size_t first = out.size();
        for (const UITree::Item& it : layer.items) {
            if (!it.visible) continue;
            Graphic* g = it.graphic;
            Color color = g->color * g->tint();
            color.a *= g->rendererAlpha() * it.groupAlpha;
            if (color.a <= 0) continue;
            auto* image = detail::As<Image>(g);
            auto* text = detail::As<Text>(g);
            if (!image && !text) continue;

            UIDrawCommand c;
            c.kind = text ? UIDrawCommand::Kind::Text : UIDrawCommand::Kind::Image;
            c.worldSpace = !layer.screenSpace;
            c.sortingOrder = layer.sortingOrder;
            c.canvasId = layer.root->gameObject().GetInstanceID();
            c.objectId = g->gameObject().GetInstanceID();
            c.color = color;
            it.rect->GetLocalCorners(c.corners);
            for (auto& p : c.corners)
                p = it.rect->transform().TransformPoint(p);
            c.size = it.rect->size();
            c.pixelsPerUnit = c.size.x != 0 ? (c.corners[3] - c.corners[0]).magnitude() / c.size.x : 1;
            if (layer.screenSpace && it.clip >= 0) {
                c.clipped = true;
                c.clip = ScreenBounds(*tree->clips[static_cast<size_t>(it.clip)].rect);
                for (int k = tree->clips[static_cast<size_t>(it.clip)].parent; k >= 0;
                     k = tree->clips[static_cast<size_t>(k)].parent)
                    c.clip = Intersect(c.clip, ScreenBounds(*tree->clips[static_cast<size_t>(k)].rect));
                if (c.clip.width <= 0 || c.clip.height <= 0) continue;
            }
            if (image && !FillImage(c, *image)) continue;
            if (text && !FillText(c, *text)) continue;
            if (image)
                if (auto* shadow = g->gameObject().GetComponent<Shadow>(); shadow && shadow->enabled())
                    AddShadow(c, *shadow, out);
            out.push_back(std::move(c));
        }
        if (!layer.screenSpace) KeepLayerOnScreen(layer, out, first);
    }
}

}  // namespace sq
