/*
 * Swims the diver by joystick or toward a target, then finishes both modes the same way. Each
 * frame one of the two update methods moves the body and picks a rotation, and Finish turns the
 * model, shifts its offset and decides when the idle animation starts. The two halves share
 * _isMoving, which selects the offset and holds back the idle timer. StartMoveToTarget switches to
 * target mode, and it lasts after arrival until EndMoveToTarget.
 */
#include "game/player/PlayerSwimLogic.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "game/mining/PlayerToolController.h"
#include "game/player/PlayerAnimator.h"

namespace Game {

namespace {
constexpr sq::Vector2 FacingCamera{0.0f, 180.0f};
// Once in the lift, a diver pushed away is pulled back at this multiple of its speed.
constexpr float PullBackFactor = 2.0f;
}  // namespace

void PlayerSwimLogic::Visit(sq::FieldVisitor& v) {
    v("_startSpeed", _startSpeed);
    v("_turnSmoothTime", _turnSmoothTime);
    v("_yOffsetViewWhileSwimming", _yOffsetViewWhileSwimming);
    v("_speedChangingOffset", _speedChangingOffset);
    v("_radiusCharacterController", _radiusCharacterController);
}

// Right (1, 0) gives pitch 0 and yaw 90, left gives yaw 270, and straight up (0, 1) gives pitch
// -90 with yaw 180. Clamping keeps longer inputs within those limits.
sq::Vector2 PlayerSwimLogic::RotationFromDirection(sq::Vector2 direction) {
    float pitch = -90.0f * sq::Mathf::Clamp(direction.y, -1.0f, 1.0f);
    float yaw = 180.0f - 90.0f * sq::Mathf::Clamp(direction.x, -1.0f, 1.0f);
    return {pitch, yaw};
}

sq::Vector2 PlayerSwimLogic::RotationToTarget(sq::Vector3 from, sq::Vector3 target) {
    sq::Vector3 direction = (target - from).normalized();
    direction.y = 0;
    // The direction was normalized before flattening, so a tiny remainder means the target is
    // almost exactly above or below, where a yaw would be meaningless.
    if (direction.sqrMagnitude() < 1e-10f) return FacingCamera;
    return {0.0f, YawOf(direction)};
}

void PlayerSwimLogic::DoUpdate(float deltaTime) {
    sq::Vector2 rotation = FacingCamera;
    if (_target) {
        UpdateTarget(deltaTime, rotation);
        // Standing in the lift, not floating.
        Finish(deltaTime, rotation, PlayerAnimator::IdlePlayerAnimTrigger);
    } else {
        UpdateJoystick(deltaTime, rotation);
        Finish(deltaTime, rotation, PlayerAnimator::SwimIdlePlayerAnimTrigger);
    }
}

void PlayerSwimLogic::UpdateJoystick(float deltaTime, sq::Vector2& rotation) {
    sq::Vector2 axes = JoystickAxes();
    sq::Vector3 nearest;
    bool hasNearest = NearestMiningPosition(nearest);
    if (axes.magnitude() >= MinInput) {
        rotation = RotationFromDirection(axes);
        StartMoving();
        // The axes are not normalized, so a half-pushed stick swims at half speed.
        Move(sq::Vector3{axes.x, axes.y, 0.0f} * (_currentSpeed * deltaTime));
        return;
    }
    sq::Transform* self = _transform.Get();
    rotation = hasNearest && self ? RotationToTarget(self->position(), nearest) : FacingCamera;
    // A released stick keeps the stroke until the finger lifts.
    if (_isMoving && !JoystickDragging()) _isMoving = false;
}

void PlayerSwimLogic::UpdateTarget(float deltaTime, sq::Vector2& rotation) {
    sq::Transform* self = _transform.Get();
    if (!self) return;
    sq::Vector3 target = *_target;
    sq::Vector3 position = self->position();
    if (!_isReachedTarget) {
        sq::CharacterController* mover = _characterController.Get();
        // Measured from the mover's surface, so a wide mover arrives before its centre gets there;
        // without a mover the centre counts.
        sq::Vector3 surface = mover ? mover->ClosestPoint(target) : position;
        if (sq::Vector3::Distance(surface, target) <= MoveToTargetDelta) {
            _isMoving = false;
            // Set before the callback runs, so a new StartMoveToTarget made inside it can clear
            // the flag again. The callback is moved to a local first, which keeps it alive if it
            // replaces or clears the stored one.
            _isReachedTarget = true;
            if (std::function<void()> onEnd = std::move(_onReachedTarget)) onEnd();
            return;
        }
        sq::Vector3 step = sq::Vector3::MoveTowards(position, target, _currentSpeed * deltaTime) - position;
        // Keeps approaching even with the mover switched off, where Move would do nothing and the
        // arrival callback would not come.
        MoveAlways(step);
        sq::Vector3 direction = step.normalized();
        rotation = RotationFromDirection({direction.x, direction.y});
        StartMoving();
        return;
    }
    // After arrival the centre is checked instead of the surface, and the correction uses Move, so
    // nothing pulls the diver back while the mover is off. At speed 5 the pull is 10 units per
    // second, without overshooting the target.
    if (sq::Vector3::Distance(position, target) > MoveToTargetDelta) {
        Move(sq::Vector3::MoveTowards(position, target, PullBackFactor * _currentSpeed * deltaTime) -
             position);
    }
}

void PlayerSwimLogic::Finish(float deltaTime, sq::Vector2 rotation, std::string_view idleName) {
    TurnModel(rotation.x, rotation.y, _turnSmoothTime, deltaTime);
    if (sq::Transform* model = _rotationDummy.Get()) {
        // The offset slides at _speedChangingOffset units per second; with the defaults, rising
        // 0.5 takes half a second.
        sq::Vector3 offset{0.0f, _isMoving ? _yOffsetViewWhileSwimming : 0.0f, 0.0f};
        model->SetLocalPosition(
            sq::Vector3::MoveTowards(model->localPosition(), offset, _speedChangingOffset * deltaTime));
    }
    // Swimming or an attack keeps the timer at zero. Otherwise the idle animation is set once, on
    // the frame the timer crosses the delay: with a delay of 0.1 and frames of 0.04 seconds, that
    // is the third one.
    if (_isMoving || IsAttacking()) {
        _idleTime = 0;
    } else if (_idleTime < _turnSmoothTime) {
        _idleTime += deltaTime;
        if (_idleTime >= _turnSmoothTime) SetAnimBool(idleName);
    }
}

void PlayerSwimLogic::StartMoveToTarget(sq::Vector3 position, std::function<void()> onEnd) {
    _target = position;
    _onReachedTarget = std::move(onEnd);
    _isReachedTarget = false;
    _idleTime = 0;
}

void PlayerSwimLogic::EndMoveToTarget() {
    _target.reset();
    _onReachedTarget = nullptr;
    _idleTime = 0;
}

void PlayerSwimLogic::StartMoving() {
    // Sets the animation only when movement begins, not on every frame of the stroke.
    if (_isMoving) return;
    _isMoving = true;
    SetAnimBool(PlayerAnimator::SwimRunPlayerAnimTrigger);
}

bool PlayerSwimLogic::NearestMiningPosition(sq::Vector3& position) const {
    IMining* nearest = _tools ? _tools->NearestMiningObject() : nullptr;
    if (!nearest) return false;
    position = nearest->WorldPosition();
    return true;
}

bool PlayerSwimLogic::IsAttacking() const {
    return _tools && _tools->AlwaysAttackMiningObject();
}

}  // namespace Game
