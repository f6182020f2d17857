#pragma once
// Size queries over an object's ILayoutElement components, and the layout step of the UI pass.
#include "engine/ui/RectTransform.h"

namespace sq {

class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical. Preferred is never below min; flexible defaults to 0.
    static float GetMinSize(RectTransform& rt, int axis);
    static float GetPreferredSize(RectTransform& rt, int axis);
    static float GetFlexibleSize(RectTransform& rt, int axis);

    // Starts a new UI pass: layout groups recompute their cached sizes once per pass.
    static void BeginPass();
    static int pass();
    // Applies this object's size fitter, then its layout group (which places its children),
    // along one axis (0 horizontal, 1 vertical). The UI pass does every width first, so heights
    // that depend on widths (wrapped texts) are computed from the final widths.
    static void ApplyLayout(RectTransform& rt, int axis);
};

}  // namespace sq
