#pragma once
// The scale factor of a screen-space canvas (pixels per canvas unit). ScaleWithScreenSize
// fits a reference resolution: Expand keeps all of it visible (the smaller ratio), Shrink
// fills the screen with it (the larger ratio), MatchWidthOrHeight blends the two ratios
// logarithmically by matchWidthOrHeight (0 width, 1 height).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sq {

class CanvasScaler : public Component {
    SQ_COMPONENT(CanvasScaler, "sq.CanvasScaler")
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float referenceDpi = 96;  // ConstantPhysicalSize: one canvas unit per 1/96 inch

    float ComputeScaleFactor(Vector2 screenSize) const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq
