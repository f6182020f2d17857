#pragma once
// A capsule around `center` along a local axis (`direction`: 0 = X, 1 = Y, 2 = Z). `height` is
// the full length, caps included; a height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace sq {

class CapsuleCollider final : public Collider {
    SQ_COMPONENT(CapsuleCollider, "sq.CapsuleCollider")
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    geom::Shape WorldShape() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sq
