/*
 * Passes the shadow's settings to a field visitor under fixed names; nothing is drawn here.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/FieldVisitor.h"

namespace sq {

void Shadow::VisitFields(FieldVisitor& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
    v("spread", spread);
    v("softness", softness);
    v("sprite", sprite);
}

}  // namespace sq
