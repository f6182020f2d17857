/*
 * Hands the selectable reference to the field visitor by name.
 */
#include "framework/ui/PointerClickBase.h"

#include "engine/core/FieldVisitor.h"

namespace ZUV::UI {

void PointerClickBase::VisitFields(sq::FieldVisitor& v) {
    v("selectable", selectable);
}

}  // namespace ZUV::UI
