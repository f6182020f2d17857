#pragma once
// A loose body: velocity, spin, gravity and drag, integrated at each physics step. It collides
// with the static solids (and kinematic bodies) through the first solid collider on its own
// object, approximated by a sphere or capsule (a box by the sphere of its smallest half-size);
// bodies do not collide with each other. Kinematic bodies are moved only by their transform.
// Angular velocity is in radians per second; inertia is that of a sphere around the collider.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sq {

class Collider;
namespace physics {
struct World;
}

enum class ForceMode {
    Force,           // mass-scaled, over the next step
    Acceleration,    // over the next step
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once
};

class Rigidbody final : public Component {
    SQ_COMPONENT(Rigidbody, "sq.Rigidbody")
public:
    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 1e-7f ? mass : 1e-7f; }
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    // Switching to kinematic drops the velocities and the forces not applied yet.
    void SetIsKinematic(bool kinematic);

    // Forces on a kinematic body are ignored.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position`, measured at the body's point closest to it: full `force` at
    // the centre falling linearly to nothing at `radius` (no falloff when radius is 0). The
    // direction is taken from `upwardsModifier` below the centre, which lifts what it throws.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // The centre of the body's collider, or its position when it has none.
    Vector3 worldCenterOfMass() const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics::World;
    const Collider* OwnCollider(bool solidOnly) const;
    float InverseInertia() const;
    void Integrate(float dt);
    void Collide(Vector3& pos, Vector3 probeA, Vector3 probeB, float probeRadius, float h);

    Vector3 velocity_, angularVelocity_;
    Vector3 pendingAcceleration_, pendingAngularAcceleration_;  // Force and Acceleration modes
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int registryIndex_ = -1;
};

}  // namespace sq
