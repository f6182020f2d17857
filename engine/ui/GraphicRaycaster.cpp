/*
 * Hands the ignoreReversedGraphics setting to the field visitor.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/FieldVisitor.h"

namespace sq {

void GraphicRaycaster::VisitFields(FieldVisitor& v) {
    v("ignoreReversedGraphics", ignoreReversedGraphics);
}

}  // namespace sq
