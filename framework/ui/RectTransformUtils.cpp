/*
 * Multiplies vectors by component and recentres pivots, offsetting the anchored position to match.
 */
#include "framework/ui/RectTransformUtils.h"

#include "engine/core/Transform.h"

namespace ZUV::UI {

sq::Vector2 RectTransformUtils::MultiplyV2(const std::vector<sq::Vector2>* items) {
    sq::Vector2 out{1, 1};
    if (!items) return out;
    for (const sq::Vector2& v : *items)
        out = {out.x * v.x, out.y * v.y};
    return out;
}

void RectTransformUtils::CenterPivot(sq::RectTransform* rect) {
    if (!rect) return;
    sq::Vector2 pivot = rect->pivot();
    sq::Vector2 size = rect->size();
    sq::Vector3 scale = rect->transform().localScale();
    // Measured from the old pivot, so it must be computed before SetPivot. Pivot (0, 0), size 100
    // by 40 and scale 2 give a shift of (100, 40).
    sq::Vector2 shift{(0.5f - pivot.x) * size.x * scale.x, (0.5f - pivot.y) * size.y * scale.y};
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
}

}  // namespace ZUV::UI
