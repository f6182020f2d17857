#pragma once
// Sizes its own rectangle to the minimum or preferred size its layout components report
// (a scroll view's content under a layout group, a text that grows with its content).
#include "engine/core/Component.h"

namespace sq {

class ContentSizeFitter : public Component {
    SQ_COMPONENT(ContentSizeFitter, "sq.ContentSizeFitter")
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void Fit(int axis);  // 0 horizontal, 1 vertical

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sq
