/*
 * Builds a world-space capsule, a core segment plus a radius, from radius, height and axis. The
 * setters limit or reject bad values before marking the collider changed, while WorldShape() reads
 * the transform afresh on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider.direction is 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis) +
                        " on '" + gameObject().name() + "'; keeping " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    MarkChanged();
}

geom::Shape CapsuleCollider::WorldShape() const {
    Pose p = WorldPose(center());
    Vector3 s = p.scale;
    float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    float along = direction_ == 0 ? sx : (direction_ == 1 ? sy : sz);
    // The radius follows the larger of the two cross scales, so the shape stays round under uneven
    // scaling.
    float across =
        direction_ == 0 ? std::max(sy, sz) : (direction_ == 1 ? std::max(sx, sz) : std::max(sx, sy));
    Vector3 axis =
        direction_ == 0 ? Vector3::right() : (direction_ == 1 ? Vector3::up() : Vector3::forward());
    float r = radius_ * across;
    // Half the core segment, caps excluded: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5.
    float half = std::max(0.0f, std::max(height_ * along, 2 * r) * 0.5f - r);
    Vector3 c = p.point;
    Vector3 d = p.rotation * axis * half;
    return geom::Shape::Capsule(c - d, c + d, r);
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
    // Reading writes the field directly, past the check in SetDirection(), so a stored 7 becomes 2
    // here.
    if (v.IsReading()) direction_ = std::clamp(direction_, 0, 2);
}

}  // namespace sq
