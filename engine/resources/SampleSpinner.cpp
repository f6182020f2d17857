/*
 * Scales the authored degrees per second by the frame's delta time, so 90 over 0.5 s turns 45
 * degrees.
 */
#include "engine/resources/SampleSpinner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sq {

void SampleSpinner::VisitFields(FieldVisitor& v) {
    v("degreesPerSecond", degreesPerSecond);
}

void SampleSpinner::Update() {
    transform().Rotate(degreesPerSecond * Time::deltaTime());
}

}  // namespace sq
