#pragma once
// A sprite (by resource name; empty draws a plain quad) tinted by the graphic's colour.
// Filled images show a fraction: horizontal and vertical fills crop the quad, radial fills
// are passed to the renderer.
#include <string>

#include "engine/ui/Graphic.h"

namespace sq {

class Image : public Graphic {
    SQ_COMPONENT(Image, "sq.Image")
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { OriginLeftOrBottom = 0, OriginRightOrTop = 1 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq
