/*
 * Turns input into a yaw and a pitch kept in the component, and rebuilds the camera's rotation
 * from them each Update. Start must run first: it seeds the angles from the placed transform and
 * looks up the joystick. A drag changes both angles, steering changes yaw, and movement follows
 * the resulting heading.
 */
#include "engine/render/SampleCameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"

namespace sq {

void SampleCameraController::VisitFields(FieldVisitor& v) {
    v("moveSpeed", moveSpeed);
    v("turnSpeed", turnSpeed);
    v("lookSensitivity", lookSensitivity);
}

void SampleCameraController::Start() {
    Vector3 e = transform().eulerAngles();
    yaw_ = e.y;
    // Folds angles above 180 to negative ones, so 350 becomes -10 and fits the -80 to 80 clamp in
    // Update.
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
    // Through the owner: the joystick's own `handle` member hides Object::handle().
    auto* j = Engine::FindObjectOfType<FloatingJoystick>();
    joystick_ = Ref<FloatingJoystick>(static_cast<const Object*>(j), j);
}

void SampleCameraController::Update() {
    float dt = Time::deltaTime();
    auto axis = [](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
        // The difference of two bools gives -1, 0 or 1, so opposite keys held together cancel out.
        return float((Input::GetKey(plus) || Input::GetKey(plusAlt)) -
                     (Input::GetKey(minus) || Input::GetKey(minusAlt)));
    };
    FloatingJoystick* stick = joystick_.Get();
    float forward =
        stick ? stick->Vertical() : axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    float turn =
        stick ? stick->Horizontal() : axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    float rise = axis(KeyCode::E, KeyCode::E, KeyCode::Q, KeyCode::Q);

    // Dragging looks around, unless the drag belongs to the joystick.
    Vector3 mouse = Input::mousePosition();
    bool held = Input::GetMouseButton(0) && !(stick && stick->IsDragging());
    // The first held frame just records the mouse position; without that, a new drag would jump by
    // the distance moved since the last one.
    if (held && dragging_) {
        yaw_ += (mouse.x - lastMouse_.x) * lookSensitivity;
        pitch_ = Mathf::Clamp(pitch_ - (mouse.y - lastMouse_.y) * lookSensitivity, -80.0f, 80.0f);
    }
    dragging_ = held;
    lastMouse_ = mouse;

    // Turning is a rate and needs dt; the drag above is already a distance per frame.
    yaw_ += turn * turnSpeed * dt;
    transform().SetRotation(Quaternion::Euler(pitch_, yaw_, 0));
    // The heading is built from yaw alone, leaving out the pitch of the view.
    Vector3 flatForward = Quaternion::Euler(0, yaw_, 0) * Vector3::forward();
    transform().Translate((flatForward * forward + Vector3::up() * rise) * (moveSpeed * dt));
}

}  // namespace sq
