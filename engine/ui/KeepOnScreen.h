#pragma once
// Keeps a world-space label whole on screen: a TextMesh on the same object, or the world-space
// canvas it is the root of. When part of the label would fall outside the view it is drawn moved
// across the view (not its transform: what it labels stays where it is) until all of it shows,
// `margin` pixels inside the edge. A label wholly off screen stays off, since what it labels is
// out of view too, and one behind the camera is left alone.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"

namespace sq {

class KeepOnScreen : public Component {
    SQ_COMPONENT(KeepOnScreen, "sq.KeepOnScreen")
public:
    float margin = 12;  // pixels

    void VisitFields(FieldVisitor& v) override;
};

// The world-space move that brings the `count` points (a label's outline) inside the camera's
// view less `margin` pixels, at the points' mean depth. Zero when they are already inside, wholly
// outside, or not all in front of the camera. A label wider or taller than the view is centred.
Vector3 OnScreenShift(const Camera& camera, const Vector3* points, int count, float margin);

}  // namespace sq
