/*
 * Gives the motion logics guarded access to the mover, joystick and animator, and turns the model
 * smoothly. Each turn first checks whether the model still has the rotation written last time,
 * then damps pitch and yaw from the stored angles and writes them back. Init has to come first,
 * since the helpers skip their work or return neutral values while the parts are unset.
 */
#include "game/player/PlayerMotionLogic.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "game/player/PlayerAnimator.h"

namespace Game {

namespace {
// Euler read-back gives 0..360; keep pitch signed so smoothing starts from the near side.
float Signed(float degrees) {
    // For example, 350 becomes -10, while 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped before comparing.
bool SameRotation(sq::Quaternion a, sq::Quaternion b) {
    return std::fabs(sq::Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
}  // namespace

void PlayerMotionLogic::Init(sq::Transform* transform, sq::Transform* rotationDummy, PlayerAnimator* animator,
                             sq::CharacterController* characterController, sq::FloatingJoystick* joystick) {
    _transform = transform;
    _rotationDummy = rotationDummy;
    _animator = animator;
    _characterController = characterController;
    _joystick = joystick;
    // Makes the next turn read its starting angles from the model instead of trusting stored ones.
    _hasWritten = false;
}

void PlayerMotionLogic::Move(sq::Vector3 motion) {
    if (sq::CharacterController* mover = _characterController.Get(); mover && mover->enabled())
        mover->Move(motion);
}

// Lets a move go on while the mover is switched off; the direct write then ignores collisions.
void PlayerMotionLogic::MoveAlways(sq::Vector3 motion) {
    if (MoverEnabled()) {
        Move(motion);
    } else if (sq::Transform* t = _transform.Get()) {
        t->SetPosition(t->position() + motion);
    }
}

bool PlayerMotionLogic::MoverEnabled() const {
    sq::CharacterController* mover = _characterController.Get();
    return mover && mover->enabled();
}

bool PlayerMotionLogic::IsGrounded() const {
    sq::CharacterController* mover = _characterController.Get();
    // Without a mover there is nothing to fall with.
    return !mover || mover->isGrounded();
}

sq::Vector2 PlayerMotionLogic::JoystickAxes() const {
    sq::FloatingJoystick* joystick = _joystick.Get();
    return joystick ? sq::Vector2{joystick->Horizontal(), joystick->Vertical()} : sq::Vector2{};
}

bool PlayerMotionLogic::JoystickDragging() const {
    sq::FloatingJoystick* joystick = _joystick.Get();
    return joystick && joystick->IsDragging();
}

void PlayerMotionLogic::SetAnimBool(std::string_view name) {
    if (_animator) _animator->SetBool(name);
}

void PlayerMotionLogic::SyncAngles() {
    sq::Transform* dummy = _rotationDummy.Get();
    if (!dummy) return;
    sq::Quaternion now = dummy->rotation();
    // While the model is untouched, the stored angles and velocities carry on; reading Euler
    // angles back each frame could flip them near a pitch of 90 degrees and would lose the damping
    // velocity.
    if (_hasWritten && SameRotation(now, _written)) return;
    sq::Vector3 e = now.eulerAngles();
    _pitch = Signed(e.x);
    _yaw = e.y;
    _pitchVelocity = _yawVelocity = 0;
}

void PlayerMotionLogic::TurnModel(float targetPitch, float targetYaw, float smoothTime, float deltaTime) {
    sq::Transform* dummy = _rotationDummy.Get();
    if (!dummy) return;
    SyncAngles();
    _pitch = sq::Mathf::SmoothDampAngle(_pitch, targetPitch, _pitchVelocity, smoothTime, deltaTime);
    _yaw = sq::Mathf::SmoothDampAngle(_yaw, targetYaw, _yawVelocity, smoothTime, deltaTime);
    // Keep the stored angles near the circle so long sessions do not lose precision.
    _yaw = sq::Mathf::Repeat(_yaw, 360.0f);
    // Wraps pitch to within 180 degrees of zero, the same signed form SyncAngles produces.
    _pitch = sq::Mathf::DeltaAngle(0.0f, _pitch);
    _written = sq::Quaternion::Euler(_pitch, _yaw, 0.0f);
    dummy->SetRotation(_written);
    // Read back because the transform may return slightly different values than it was given;
    // SyncAngles compares against what it will really see.
    _written = dummy->rotation();
    _hasWritten = true;
}

void PlayerMotionLogic::TurnYaw(float targetYaw, float smoothTime, float deltaTime) {
    sq::Transform* dummy = _rotationDummy.Get();
    if (!dummy) return;
    SyncAngles();
    _pitch = 0;
    _pitchVelocity = 0;
    TurnModel(0.0f, targetYaw, smoothTime, deltaTime);
}

// +Z gives 0, +X gives 90 and -Z gives 180; a zero vector gives 0.
float PlayerMotionLogic::YawOf(sq::Vector3 direction) {
    return std::atan2(direction.x, direction.z) * sq::Mathf::Rad2Deg;
}

}  // namespace Game
