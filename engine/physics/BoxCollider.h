#pragma once
// A box of `size` around `center`, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace sq {

class BoxCollider final : public Collider {
    SQ_COMPONENT(BoxCollider, "sq.BoxCollider")
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    geom::Shape WorldShape() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace sq
