#include "game/player/PlayerMoveOnGroundLogic.h"

#include "engine/core/Transform.h"
#include "game/player/PlayerAnimator.h"

namespace Game {

namespace {
// Falling while the joystick also walks: half the walking speed downward.
constexpr float FallFactor = -0.5f;
// The diver faces the camera once it arrived at a target.
constexpr float FacingCameraYaw = 180.0f;
sq::Vector3 Flat(sq::Vector3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

void PlayerMoveOnGroundLogic::Visit(sq::FieldVisitor& v) {
    v("_startSpeed", _startSpeed);
    v("_turnSmoothTime", _turnSmoothTime);
    v("_radiusCharacterController", _radiusCharacterController);
}

void PlayerMoveOnGroundLogic::DoUpdate(float deltaTime) {
    if (_target) {
        UpdateTarget(deltaTime);
    } else {
        UpdateJoystick(deltaTime);
    }
}

void PlayerMoveOnGroundLogic::UpdateJoystick(float deltaTime) {
    sq::Vector2 axes = JoystickAxes();
    float m = axes.magnitude();
    bool grounded = IsGrounded();
    if (m >= MinInput || !grounded) {
        sq::Vector3 motion{axes.x, grounded ? 0.0f : FallFactor, axes.y};
        motion *= _startSpeed * deltaTime;
        if (m < MinInput) {
            Move(motion);
            return;
        }
        TurnYaw(YawOf({axes.x, 0.0f, axes.y}), _turnSmoothTime, deltaTime);
        Move(motion);
        StartMoving();
    } else {
        StopMoving();
    }
}

void PlayerMoveOnGroundLogic::UpdateTarget(float deltaTime) {
    sq::Transform* self = _transform.Get();
    sq::Transform* model = _rotationDummy.Get();
    if (!self) return;
    // Walking stays in the walking plane: the floor holds the height, so a target authored on
    // the cabin floor is reached by a diver whose pivot stands higher.
    sq::Vector3 target = Flat(*_target);
    sq::Vector3 modelPosition = Flat(model ? model->position() : self->position());
    if (!_isReachedTarget && sq::Vector3::Distance(modelPosition, target) <= ReachTargetDelta) {
        StopMoving();
        _isReachedTarget = true;
        // The callback may start another move; run a copy.
        if (std::function<void()> onEnd = std::move(_onReachedTarget)) onEnd();
    }
    float targetYaw = FacingCameraYaw;
    if (!_isReachedTarget) {
        sq::Vector3 position = Flat(self->position());
        sq::Vector3 step = sq::Vector3::MoveTowards(position, target, _startSpeed * deltaTime) - position;
        Move(step);
        targetYaw = YawOf(step.normalized());
        StartMoving();
    }
    TurnYaw(targetYaw, _turnSmoothTime, deltaTime);
}

void PlayerMoveOnGroundLogic::StartMoveToTarget(sq::Vector3 position, std::function<void()> onEnd) {
    _target = position;
    _onReachedTarget = std::move(onEnd);
    _isReachedTarget = false;
}

void PlayerMoveOnGroundLogic::EndMoveToTarget() {
    _target.reset();
    _onReachedTarget = nullptr;
}

void PlayerMoveOnGroundLogic::StartMoving() {
    if (_isMoving) return;
    _isMoving = true;
    SetAnimBool(PlayerAnimator::RunPlayerAnimTrigger);
}

void PlayerMoveOnGroundLogic::StopMoving() {
    if (!_isMoving) return;
    _isMoving = false;
    SetAnimBool(PlayerAnimator::IdlePlayerAnimTrigger);
}

}  // namespace Game
