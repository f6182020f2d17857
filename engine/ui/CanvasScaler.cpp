/*
 * Turns the screen size, the DPI or a fixed setting into one scale factor, by mode, and falls back
 * to 1 when a needed setting is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace sq {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1;
        case ScaleMode::ConstantPhysicalSize:
            return referenceDpi > 0 ? Screen::dpi() / referenceDpi : 1;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Past this check both ratios are positive, which log2 below needs.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = Mathf::Clamp01(matchWidthOrHeight);
    // Blending in log2 space lets opposite ratios cancel: rw = 2 and rh = 0.5 at t = 0.5 average 1
    // and -1 to 0, giving 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("referenceDpi", referenceDpi);
}

}  // namespace sq
