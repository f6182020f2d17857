/*
 * Limits the fill fraction and visits the image's fields after those of Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace sq {

// 1.3 is stored as 1; direct writes to fillAmount skip this clamp.
void Image::SetFillAmount(float f) {
    fillAmount = Mathf::Clamp01(f);
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
}

}  // namespace sq
