/*
 * Turns forces into motion for loose bodies. AddForce and its relatives either change the
 * velocities at once or add to pending accelerations, which the next Integrate uses up. World
 * calls Integrate on its registered bodies that are not kinematic; it moves a local pose in
 * substeps, lets Collide push that pose out of obstacles after each one, and writes the transform
 * once at the end.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/World.h"

namespace sq {

namespace {
constexpr float kSubstep = 1.0f / 60.0f;
constexpr float kContactFriction = 4.0f;  // share of sliding speed lost per second in contact
}  // namespace

Rigidbody::~Rigidbody() {
    physics::World::Get().RemoveBody(this);
}
void Rigidbody::OnEnable() {
    physics::World::Get().AddBody(this);
}
void Rigidbody::OnDisable() {
    physics::World::Get().RemoveBody(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Only the change to kinematic clears these. A velocity set while the body is kinematic is
    // kept and takes effect when it becomes dynamic again.
    if (kinematic && !isKinematic_) {
        velocity_ = angularVelocity_ = pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::zero();
    }
    isKinematic_ = kinematic;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    Vector3 w = torque * InverseInertia();  // per unit of time (Force) or at once (Impulse)
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += w;
            break;
        case ForceMode::Acceleration:
            // InverseInertia contains 1 / mass, so multiplying by the mass cancels it: with mass 2
            // and a radius of 0.5, torque 1 gives 5 as Force and 10 as Acceleration, and the 10
            // holds for other masses too.
            pendingAngularAcceleration_ += w * mass_;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += w;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += w * mass_;
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (isKinematic_) return;
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_) return;
    Vector3 center = worldCenterOfMass();
    const Collider* c = OwnCollider(false);
    Vector3 at = c ? c->ClosestPoint(position) : center;
    float distance = Vector3::Distance(at, position);
    if (radius > 0 && distance > radius) return;
    // Distance 2 with radius 8 leaves 0.75 of the force. The distance is taken from the real
    // position; the lowered one below only sets the direction.
    float share = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vector3 from = position - Vector3{0, upwardsModifier, 0};
    Vector3 dir = (at - from).normalized();
    // A blast at or inside the collider can leave no direction from the closest point, so the
    // centre is tried next and straight up last.
    if (dir == Vector3::zero()) dir = (center - from).normalized();
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForceAtPosition(dir * (force * share), at, mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Collider* c = OwnCollider(false);
    return c ? c->WorldShape().center() : transform().position();
}

// Looks at the object's own components only, not at its children, and takes the first active
// collider that is not a CharacterController.
const Collider* Rigidbody::OwnCollider(bool solidOnly) const {
    for (auto& comp : gameObject().components()) {
        const Collider* c = detail::As<Collider>(comp.get());
        if (!c || !c->isActiveAndEnabled() || detail::As<CharacterController>(comp.get())) continue;
        if (!solidOnly || !c->isTrigger()) return c;
    }
    return nullptr;
}

// One over the inertia of a solid sphere, 0.4 * m * r * r, with r half the diagonal of the world
// box: an axis-aligned unit cube of mass 1 has r = 0.866 and gives about 3.33. The lower bound on
// r keeps a collider without size from dividing by zero.
float Rigidbody::InverseInertia() const {
    const Collider* c = OwnCollider(false);
    float r = 0.5f;
    if (c) {
        geom::Aabb box = c->WorldShape().bounds();
        r = std::max(0.01f, (box.max - box.min).magnitude() * 0.5f);
    }
    return 1.0f / (0.4f * mass_ * r * r);
}

void Rigidbody::Integrate(float dt) {
    Transform& t = transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    // The collision probe, relative to the position: the solid collider as a sphere or capsule.
    const Collider* solid = OwnCollider(true);
    Vector3 pa, pb;
    float pr = 0;
    if (solid) {
        geom::Shape s = solid->WorldShape();
        // These offsets are taken once, so the probe follows `pos` through the substeps but does
        // not turn with `rot` until the next step.
        pa = s.a - pos;
        pb = s.b - pos;
        pr = s.round() ? s.radius : std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    }
    // Applied once over the whole step and then cleared, so the speed gained does not depend on
    // the number of substeps.
    velocity_ += pendingAcceleration_ * dt;
    angularVelocity_ += pendingAngularAcceleration_ * dt;
    pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::zero();

    // The small subtraction keeps a rounding error from adding a substep: 1/60 s gives one, 0.02 s
    // gives two of 0.01 s.
    int n = std::clamp(static_cast<int>(std::ceil(dt / kSubstep - 1e-3f)), 1, 8);
    float h = dt / static_cast<float>(n);
    Vector3 g = physics::World::Get().gravity;
    for (int i = 0; i < n; ++i) {
        if (useGravity_) velocity_ += g * h;
        // Clamped at 0 so that strong drag stops the body instead of reversing it.
        velocity_ *= std::max(0.0f, 1.0f - drag_ * h);
        angularVelocity_ *= std::max(0.0f, 1.0f - angularDrag_ * h);
        float w = angularVelocity_.magnitude();
        if (w > maxAngularVelocity_) angularVelocity_ *= maxAngularVelocity_ / w, w = maxAngularVelocity_;
        pos += velocity_ * h;
        if (w > 1e-6f)
            rot = (Quaternion::AngleAxis(w * h * Mathf::Rad2Deg, angularVelocity_ / w) * rot).normalized();
        if (solid) Collide(pos, pa, pb, pr, h);
    }
    t.SetPositionAndRotation(pos, rot);
}

void Rigidbody::Collide(Vector3& pos, Vector3 pa, Vector3 pb, float r, float h) {
    physics::World& world = physics::World::Get();
    geom::Aabb box = geom::Shape::Capsule(pos + pa, pos + pb, r).bounds().Expanded(0.05f);
    int layer = gameObject().layer;
    float keep = 1.0f - std::min(1.0f, kContactFriction * h);
    // A push out of one obstacle can move the probe into another that was already tested, so a
    // second pass follows when anything pushed.
    for (int iteration = 0; iteration < 2; ++iteration) {
        bool pushed = false;
        world.Query(box, [&](const physics::Entry& e) {
            if (e.trigger || e.mover == this || !world.LayersCollide(layer, e.layer)) return;
            if (e.moverKind == physics::MoverKind::Body && !static_cast<Rigidbody*>(e.mover)->isKinematic())
                return;
            geom::Push p;
            if (!geom::Penetration(pos + pa, pos + pb, r, e.shape, p)) return;
            pos += p.normal * p.depth;
            float vn = Vector3::Dot(velocity_, p.normal);
            // Only the speed into the surface is removed, so a body already leaving is not held
            // back, and nothing bounces.
            if (vn < 0) velocity_ -= p.normal * vn;
            Vector3 tangent = velocity_ - p.normal * Vector3::Dot(velocity_, p.normal);
            // At h = 1/60 `keep` is about 0.933, and it is applied again for each push.
            velocity_ -= tangent * (1.0f - keep);
            angularVelocity_ *= keep;
            pushed = true;
        });
        if (!pushed) return;
    }
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    // AddForce and InverseInertia divide by the mass, so a value of 0 read from content is raised
    // to 1e-7 here.
    if (v.IsReading()) SetMass(mass_);
}

}  // namespace sq
