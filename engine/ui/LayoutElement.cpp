/*
 * Lists the sizes, the priority and the opt-out flag of LayoutElement under the names a field
 * visitor sees them by.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/FieldVisitor.h"

namespace sq {

void LayoutElement::VisitFields(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth_);
    v("minHeight", minHeight_);
    v("preferredWidth", preferredWidth_);
    v("preferredHeight", preferredHeight_);
    v("flexibleWidth", flexibleWidth_);
    v("flexibleHeight", flexibleHeight_);
    v("layoutPriority", layoutPriority_);
}

}  // namespace sq
