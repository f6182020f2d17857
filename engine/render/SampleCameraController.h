#pragma once
// Steers the sample scene's camera from the desktop: W/S or Up/Down move along the view,
// A/D or Left/Right turn, Q/E sink and rise, dragging with the left mouse button looks around.
// When the scene has an on-screen joystick, it does the steering (keys included): its y axis
// moves, its x axis turns, and dragging looks around only while the joystick is not held.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {

class FloatingJoystick;

class SampleCameraController : public Component {
    SQ_COMPONENT(SampleCameraController, "sq.SampleCameraController")
public:
    float moveSpeed = 4;            // units per second
    float turnSpeed = 70;           // degrees per second
    float lookSensitivity = 0.25f;  // degrees per pixel dragged

    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Ref<FloatingJoystick> joystick_;
    float yaw_ = 0, pitch_ = 0;
    Vector3 lastMouse_;
    bool dragging_ = false;
};

}  // namespace sq
