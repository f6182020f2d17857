/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * changes while registered set the world's dirty flag. The geometric queries call the subclass's
 * WorldShape() each time, so they follow the current transform and work without registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"

namespace sq {

Collider::~Collider() {
    physics::World::Get().RemoveCollider(this);
}

void Collider::OnEnable() {
    physics::World::Get().AddCollider(this);
}
void Collider::OnDisable() {
    physics::World::Get().RemoveCollider(this);
}

void Collider::MarkChanged() {
    if (registryIndex_ >= 0) physics::World::Get().dirty = true;
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    MarkChanged();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    MarkChanged();
}

Collider::Pose Collider::WorldPose(Vector3 local) const {
    Pose p{local, Quaternion::identity(), Vector3::one()};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Scale, then rotation, then translation, from this object up to the root. With scale 2,
        // no rotation and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
        p.point = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p.point);
        p.rotation = t->localRotation() * p.rotation;
        // Scales multiply per component and ignore the rotations between levels, so skew is not
        // represented.
        p.scale = Vector3::Scale(t->localScale(), p.scale);
    }
    return p;
}

Bounds Collider::bounds() const {
    geom::Aabb box = WorldShape().bounds();
    return Bounds::MinMax(box.min, box.max);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return geom::ClosestPoint(WorldShape(), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // A unit direction makes t a world distance, whatever the length of ray.direction.
    Vector3 dir = ray.direction.normalized();
    float t;
    Vector3 n;
    if (dir == Vector3::zero() || !geom::Raycast(WorldShape(), ray.origin, dir, maxDistance, t, n))
        return false;
    hit = {ray.origin + dir * t, n, t, Ref<Collider>(const_cast<Collider*>(this))};
    return true;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at this object, so its own body wins over a parent's.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* b = t->gameObject().GetComponent<Rigidbody>()) return b;
    return nullptr;
}

void Collider::VisitFields(FieldVisitor& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
    if (v.IsReading()) MarkChanged();
}

}  // namespace sq
