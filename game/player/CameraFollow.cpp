#include "game/player/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"

namespace Game {

void CameraFollow::VisitFields(sq::FieldVisitor& v) {
    v("_target", _target);
    v("_followSpeed", _followSpeed);
    v("_changeOffsetSpeed", _changeOffsetSpeed);
    v("_timeChangeOffset", _timeChangeOffset);
    v("_runOffset", _runOffset);
    v("_runRotation", _runRotation);
    v("_swimOffset", _swimOffset);
    v("_swimRotation", _swimRotation);
    v("_moveToNextLevelTarget", _moveToNextLevelTarget);
    v("_moveToNextLevelSpeed", _moveToNextLevelSpeed);
}

void CameraFollow::Awake() {
    _currentOffset = _runOffset;
    _currentRotation = _runRotation;
    _currentTarget = _target;
    _currentFactor = _followSpeed;
    if (sq::Transform* target = _currentTarget.Get()) {
        transform().SetLocalPosition(target->position() + _currentOffset);
        transform().SetLocalEulerAngles(_currentRotation);
    }
    // The events are static and outlive the scene; the connections end with this component
    // whether or not the gameplay controller is still there.
    _startDiving = GameController::OnStartDiving().Connect([this] { OnStartDiving(); });
    _endDiving = GameController::OnEndDiving().Connect([this] { OnEndDiving(); });
    _moveToNextLevel =
        GameController::OnMoveToNextLevelStarted().Connect([this] { OnMoveToNextLevelStarted(); });
}

void CameraFollow::LateUpdate() {
    Follow();
}

void CameraFollow::OnDestroy() {
    _startDiving.Disconnect();
    _endDiving.Disconnect();
    _moveToNextLevel.Disconnect();
}

void CameraFollow::Follow() {
    sq::Transform* target = _currentTarget.Get();
    if (!target) return;
    float f = sq::Mathf::Clamp01(_currentFactor);
    sq::Transform& self = transform();
    self.SetLocalPosition(sq::Vector3::Lerp(self.localPosition(), target->position() + _currentOffset, f));
    self.SetLocalRotation(
        sq::Quaternion::Slerp(self.localRotation(), sq::Quaternion::Euler(_currentRotation), f));
}

void CameraFollow::ChangeFraming(sq::Vector3 offset, sq::Vector3 rotation) {
    _currentOffset = offset;
    _currentRotation = rotation;
    _currentFactor = _changeOffsetSpeed;
    sq::Tween::Kill(&gameObject());
    sq::Tween::DelayedCall(_timeChangeOffset, [this] {
        _currentFactor = _isMovingToNextLevel ? _moveToNextLevelSpeed : _followSpeed;
    }).SetTarget(this);
}

void CameraFollow::OnStartDiving() {
    ChangeFraming(_swimOffset, _swimRotation);
}

void CameraFollow::OnEndDiving() {
    ChangeFraming(_runOffset, _runRotation);
}

void CameraFollow::OnMoveToNextLevelStarted() {
    _isMovingToNextLevel = true;
    _currentTarget = _moveToNextLevelTarget;
    _currentFactor = _moveToNextLevelSpeed;
}

}  // namespace Game
