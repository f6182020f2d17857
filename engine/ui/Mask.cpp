/*
 * Gives field visitors access to the showMaskGraphic setting of Mask.
 */
#include "engine/ui/Mask.h"

#include "engine/core/FieldVisitor.h"

namespace sq {

void Mask::VisitFields(FieldVisitor& v) {
    v("showMaskGraphic", showMaskGraphic);
}

}  // namespace sq
