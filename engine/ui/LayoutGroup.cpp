/*
 * Lays children out in a row or column and computes the group's own sizes from theirs. Children
 * picks and orders the participants, SizeOf gives each one's min, preferred and flexible size, and
 * Calc combines these into totals. The size getters use the totals cached for the current pass,
 * while Arrange computes them afresh along the flow and then writes each child's anchors, size and
 * position. Enabling and disabling the component registers and removes it with Canvas.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sq {

namespace {
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Anchors the child to the top-left and places it `pos` from the parent's left or top edge.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both anchors must meet at one point before the size is set: with no span between them,
    // sizeDelta is the child's whole size.
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child.sizeDelta();
    Set(sd, axis, size);
    child.SetSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    Vector2 pv = child.pivot();
    // The anchored position is that of the pivot, and y grows upwards while `pos` is measured down
    // from the top. With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    Set(ap, axis, axis == 0 ? pos + size * pv.x : -pos - size * (1 - pv.y));
    child.SetAnchoredPosition(ap);
}
}  // namespace

void RectOffset::Visit(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not take its object out of the layout, even with
        // ignoreLayout set.
        if (auto* le = go.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSize s;
    if (control) {
        s = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
             LayoutUtility::GetFlexibleSize(child, axis)};
    } else {
        // An uncontrolled child reports its current size as both min and preferred, so its cell
        // can't shrink below it; only force-expand can make the cell larger.
        float current = Get(child.size(), axis);
        s = {current, current, 0};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when `axis` is not the one the children follow each other on: the widths of a column or
    // the heights of a row. There the largest child decides instead of the sum.
    const bool across = vertical_ != (axis == 1);
    Totals t{pad, pad, 0};
    auto children = Children();
    for (RectTransform* c : children) {
        ChildSize s = SizeOf(*c, axis);
        if (across) {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    // The loop added one spacing per child, but there is one gap fewer. Three children of 50 with
    // spacing 10 come to 180, then 170, plus padding. With no children nothing was added, so
    // nothing is taken off.
    if (!across && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Cached(int axis) {
    // The entries start at -1 and passes count up from 0, so the first query computes. A child
    // changed later in the same pass does not alter the cached totals.
    if (cachePass_[axis] != LayoutUtility::pass()) {
        cache_[axis] = Calc(axis);
        cachePass_[axis] = LayoutUtility::pass();
    }
    return cache_[axis];
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) {
    auto* rt = GetComponent<RectTransform>();
    float required =
        requiredWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // The surplus is negative when the content is larger than the rectangle, and the overflow is
    // then split by the same alignment: 0 lets it run off the far edge, 0.5 off both edges
    // equally.
    float surplus = Get(rt->size(), axis) - required;
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float size = Get(rt->size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    auto children = Children();

    if (vertical_ != (axis == 1)) {  // across the flow: each child on its own
        float inner = size - pad;
        for (RectTransform* c : children) {
            ChildSize s = SizeOf(*c, axis);
            // A flexible child fills the inner size, while an inflexible one stops at its
            // preferred size. Neither goes below its minimum, even if that overflows the group.
            float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                float current = Get(c->size(), axis);
                SetChildAlongAxis(*c, axis, start + (required - current) * alignment, current);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    Totals t = Calc(axis);
    float flexibleMultiplier = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        // With nobody to take the surplus, the whole block shifts by the alignment. StartOffset
        // adds the padding itself, so it is removed from the total here. Otherwise the surplus is
        // shared out: 100 spare over flexible sizes 1 and 3 gives a multiplier of 25, so they gain
        // 25 and 75.
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - pad);
        else
            flexibleMultiplier = surplus / t.flexible;
    }
    // How far every child goes from min to preferred: totals of 100 and 200 in a size of 150 give
    // 0.5. Below the total minimum it stays 0 and the children overflow. Equal totals are tested
    // first to avoid dividing by zero.
    float minMaxLerp = t.min != t.preferred ? Mathf::Clamp01((size - t.min) / (t.preferred - t.min)) : 0;
    for (RectTransform* c : children) {
        ChildSize s = SizeOf(*c, axis);
        float cell = Mathf::LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, cell);
        } else {
            // The child keeps its size and is aligned within its cell: 60 in a cell of 100 at
            // alignment 0.5 starts 20 in. The next child still starts after the full cell.
            float current = Get(c->size(), axis);
            SetChildAlongAxis(*c, axis, pos + (cell - current) * alignment, current);
        }
        pos += cell + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    Arrange(0);
    Arrange(1);
}

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
    v("spacing", spacing);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("reverseArrangement", reverseArrangement);
}

// Registered while enabled: a canvas holding one is laid out at every pass.
void HorizontalOrVerticalLayoutGroup::OnEnable() {
    Canvas::AddLayoutDriver(this);
}
void HorizontalOrVerticalLayoutGroup::OnDisable() {
    Canvas::RemoveLayoutDriver(this);
}

}  // namespace sq
