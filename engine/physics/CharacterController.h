#pragma once
// The character mover: an upright capsule moved by Move() with collide-and-slide against solid
// colliders. It stays upright whatever the object's rotation. A move is made in three passes,
// as character movers usually do: up (rising motion plus stepOffset when on the ground), along
// the ground, and down again, so ledges up to stepOffset are climbed. Walkable ground (no
// steeper than slopeLimit) holds the capsule where it lands; steeper ground makes it slide.
// Switched off (SetEnabled(false)) it does not move, takes no part in contacts and a position
// set on its transform simply teleports it. It is a collider too, so trigger zones see it.
#include "engine/physics/Collider.h"

namespace sq {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

class CharacterController final : public Collider {
    SQ_COMPONENT(CharacterController, "sq.CharacterController")
public:
    CharacterController() { isController_ = true; }

    // Moves by `motion` (world units), sliding along what blocks it; returns where it was touched.
    // Does nothing while switched off.
    CollisionFlags Move(Vector3 motion);

    // Whether the last move ended touching ground below.
    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Displacement of the last move divided by that frame's delta time.
    Vector3 velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius < 0 ? 0 : radius; }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height < 0 ? 0 : height; }
    // The ground steepness the capsule stands on without sliding, in degrees.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // The highest ledge a move along the ground climbs.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset < 0 ? 0 : offset; }
    // Ground within this distance below still counts as touched (keeps isGrounded steady).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width < 0 ? 0 : width; }
    // Moves shorter than this are ignored.
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d) { minMoveDistance_ = d < 0 ? 0 : d; }

    geom::Shape WorldShape() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace sq
