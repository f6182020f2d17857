/*
 * Turns a box's local size into a world-space shape and reports size changes to the base class.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace sq {

void BoxCollider::SetSize(Vector3 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    MarkChanged();
}

geom::Shape BoxCollider::WorldShape() const {
    Pose p = WorldPose(center());
    Vector3 s = p.scale;
    // The absolute scale keeps the half extents non-negative when a negative scale mirrors the
    // object.
    Vector3 half = Vector3::Scale(size_, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    return geom::Shape::Box(p.point, p.rotation, half);
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("size", size_);
}

}  // namespace sq
