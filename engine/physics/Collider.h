#pragma once
// Base of the collider shapes. A collider takes part in physics while it is enabled on an
// active object: it registers with the physics module in OnEnable and leaves in OnDisable.
// A solid collider blocks character controllers and rigid bodies; a trigger (isTrigger) blocks
// nothing and reports contacts instead (see Physics.h for the contact rules).
// Sizes are in the object's local space; the transform's position, rotation and scale apply.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Geometry.h"

namespace sq {

class Rigidbody;
struct RaycastHit;
namespace physics {
struct World;
}

class Collider : public Component {
    SQ_COMPONENT(Collider, "sq.Collider")
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Local offset of the shape from the object's origin.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The world-space box around the collider, from its transform as it is now.
    Bounds bounds() const;
    // The point of the collider closest to `position`; `position` itself when it is inside.
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone, hit by a ray (a ray that starts inside does not hit it).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The Rigidbody on this object or the nearest parent that has one; nullptr when none.
    Rigidbody* attachedRigidbody() const;

    // The shape in world space, from the transform as it is now.
    virtual geom::Shape WorldShape() const = 0;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Shape fields changed: queries see the change at once.
    void MarkChanged();
    // The world point of `local`, the world rotation and the lossy scale, in one walk up the
    // hierarchy (the step reads every collider's pose, so this is the hot path).
    struct Pose {
        Vector3 point;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose(Vector3 local) const;

    bool isController_ = false;  // a CharacterController

private:
    friend struct physics::World;
    bool isTrigger_ = false;
    Vector3 center_;
    int registryIndex_ = -1;  // place in the module's registry; -1 when not registered
};

}  // namespace sq
