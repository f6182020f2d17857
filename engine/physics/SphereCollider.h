#pragma once
// A sphere around `center`; the largest axis of the object's scale widens it.
#include "engine/physics/Collider.h"

namespace sq {

class SphereCollider final : public Collider {
    SQ_COMPONENT(SphereCollider, "sq.SphereCollider")
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    geom::Shape WorldShape() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace sq
