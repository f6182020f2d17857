#pragma once
// A soft dark disc on the ground under an object (the diver, rocks, buildings): it grounds them
// without a shadow pass. The ground is the first collider straight below the object's pivot;
// the disc shrinks and fades as the object rises, and is gone beyond maxDistance.
#include <vector>

#include "engine/core/Component.h"

namespace sq {

class BlobShadow : public Component {
    SQ_COMPONENT(BlobShadow, "sq.BlobShadow")
public:
    float radius = 0.6f;
    float opacity = 0.45f;
    float maxDistance = 12;
    float lift = 0.3f;  // the ray starts this far above the pivot (a pivot sits on the ground)

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<BlobShadow*>& All();
};

}  // namespace sq
