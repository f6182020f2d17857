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
    c.sprite.assign(img.sprite);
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
    c.font.assign(text.font);
    c.fontSize = static_cast<float>(text.usedFontSize());
    c.lineHeight = TextLayout::LineHeight(c.fontSize) * text.lineSpacing;
    c.alignment = text.alignment;
    c.outline = text.outline;
    return true;
}

// The command at `n` to fill, as a default one that keeps the strings and runs it held last
// frame: a steady UI copies its texts into buffers it already has.
UIDrawCommand& Slot(std::vector<UIDrawCommand>& out, std::vector<UIDrawCommand>& spare, size_t n) {
    if (n == out.size()) {
        if (spare.empty()) return out.emplace_back();
        out.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    UIDrawCommand& c = out[n];
    std::string sprite = std::move(c.sprite), font = std::move(c.font);
    std::vector<TextRun> runs = std::move(c.runs);
    c = UIDrawCommand{};
    c.sprite = std::move(sprite);
    c.sprite.clear();
    c.font = std::move(font);
    c.font.clear();
    c.runs = std::move(runs);  // FillText assigns over them; an image clears them
    return c;
}

// One copy of an image's command for its shadow, grown by `spread`: moved and grown along the
// quad's own axes, so it follows a scaled or turned plate.
// Written over `c`, whose buffers the copy reuses.
void ShadowOf(UIDrawCommand& c, const UIDrawCommand& image, const Shadow& s, float spread, float alpha) {
    c = image;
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
        c.sprite.assign(s.sprite);
        c.imageType = Image::Type::Sliced;
    }
}

// The shadow copies of the image at `n` go in the slots after it, then the image moves behind
// them (drawn last). Returns how many copies.
size_t AddShadow(std::vector<UIDrawCommand>& out, std::vector<UIDrawCommand>& spare, size_t n,
                 const Shadow& s) {
    const size_t copies = s.softness <= 0 ? 1 : 3;
    for (size_t j = 0; j < copies; ++j) {
        UIDrawCommand& slot = Slot(out, spare, n + 1 + j);
        if (s.softness <= 0)
            ShadowOf(slot, out[n], s, s.spread, 1);
        else  // outermost first
            ShadowOf(slot, out[n], s, s.spread + s.softness * float(2 - j) / 2, 1.0f / 3);
    }
    std::rotate(out.begin() + static_cast<std::ptrdiff_t>(n),
                out.begin() + static_cast<std::ptrdiff_t>(n + 1),
                out.begin() + static_cast<std::ptrdiff_t>(n + 1 + copies));
    return copies;
}

// A world-space canvas that keeps itself on screen: its commands [first, last) move together.
void KeepLayerOnScreen(const UITree::Layer& layer, std::vector<UIDrawCommand>& out, size_t first,
                       size_t last) {
    auto* keep = layer.canvas->gameObject().GetComponent<KeepOnScreen>();
    if (!keep || !keep->enabled() || first == last) return;
    const Camera* camera = layer.camera ? layer.camera : Camera::main();
    if (!camera) return;
    static std::vector<Vector3> outline;  // keeps its capacity from frame to frame
    outline.clear();
    for (size_t i = first; i < last; ++i)
        outline.insert(outline.end(), out[i].corners, out[i].corners + 4);
    const Vector3 shift = OnScreenShift(*camera, outline.data(), int(outline.size()), keep->margin);
    if (shift == Vector3{}) return;
    for (size_t i = first; i < last; ++i)
        for (Vector3& p : out[i].corners)
            p = p + shift;
}

}  // namespace

void BuildUIDrawList(std::vector<UIDrawCommand>& out) {
    // Commands past this frame's count wait here with their buffers for a longer list.
    static auto* spare = new std::vector<UIDrawCommand>();
    // Room for a busy screen from the first frame, so icons bursting in later grow nothing.
    constexpr size_t kCommonCount = 256;
    if (out.capacity() < kCommonCount) out.reserve(kCommonCount);
    if (spare->capacity() < kCommonCount) spare->reserve(kCommonCount);
    size_t n = 0;
    static UITree* tree = new UITree();
    tree->Build();
    for (const UITree::Layer& layer : tree->layers) {
        const size_t first = n;
        for (const UITree::Item& it : layer.items) {
            if (!it.visible) continue;
            Graphic* g = it.graphic;
            Color color = g->color * g->tint();
            color.a *= g->rendererAlpha() * it.groupAlpha;
            if (color.a <= 0) continue;
            auto* image = detail::As<Image>(g);
            auto* text = detail::As<Text>(g);
            if (!image && !text) continue;

            UIDrawCommand& c = Slot(out, *spare, n);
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
            if (image) c.runs.clear();
            if (image && !FillImage(c, *image)) continue;
            if (text && !FillText(c, *text)) continue;
            if (auto* shadow = image ? g->gameObject().GetComponent<Shadow>() : nullptr;
                shadow && shadow->enabled())
                n += AddShadow(out, *spare, n, *shadow);  // `c` may have moved: not used after this
            ++n;
        }
        if (!layer.screenSpace) KeepLayerOnScreen(layer, out, first, n);
    }
    for (size_t i = n; i < out.size(); ++i)
        spare->push_back(std::move(out[i]));
    out.resize(n);
}

}  // namespace sq
