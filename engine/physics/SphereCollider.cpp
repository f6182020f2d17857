/*
 * Describes a sphere collider to the rest of physics, with its radius held at zero or more.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace sq {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkChanged();
}

geom::Shape SphereCollider::WorldShape() const {
    Pose p = WorldPose(center());
    Vector3 s = p.scale;
    // Absolute values make a mirrored axis count by its size: scale (-3, 1, 2) triples the radius.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return geom::Shape::Sphere(p.point, radius_ * scale);
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("radius", radius_);
}

}  // namespace sq
