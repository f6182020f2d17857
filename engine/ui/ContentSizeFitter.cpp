/*
 * Sizes a RectTransform to the minimum or preferred size LayoutUtility reports, one axis at a
 * time, and keeps the component registered as a Canvas layout driver while it is enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sq {

void ContentSizeFitter::Fit() {
    Fit(0);
    Fit(1);
}

// An object without a RectTransform, or an axis left Unconstrained, keeps its size. The mode is
// chosen per axis, so a text can keep its width and grow in height.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = GetComponent<RectTransform>();
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

// Registered while enabled: a canvas holding one is laid out at every pass.
void ContentSizeFitter::OnEnable() {
    Canvas::AddLayoutDriver(this);
}
void ContentSizeFitter::OnDisable() {
    Canvas::RemoveLayoutDriver(this);
}

}  // namespace sq
