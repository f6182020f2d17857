/*
 * Exposes the shadow's settings by name and keeps a shared list, returned by All, that holds each
 * shadow from OnEnable until OnDisable.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"

namespace sq {

void BlobShadow::VisitFields(FieldVisitor& v) {
    v("radius", radius);
    v("opacity", opacity);
    v("maxDistance", maxDistance);
    v("lift", lift);
}

void BlobShadow::OnEnable() {
    EnabledList<BlobShadow>::Add(this);
}
void BlobShadow::OnDisable() {
    EnabledList<BlobShadow>::Remove(this);
}
const std::vector<BlobShadow*>& BlobShadow::All() {
    return EnabledList<BlobShadow>::Items();
}

}  // namespace sq
