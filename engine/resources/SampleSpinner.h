#pragma once
// Turns its object at a steady rate: the moving part of the engine sample scene.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sq {

class SampleSpinner : public Component {
    SQ_COMPONENT(SampleSpinner, "sq.SampleSpinner")
public:
    Vector3 degreesPerSecond{0, 90, 0};

    void VisitFields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace sq
