/*
 * Moves the camera part of the way to its target on each LateUpdate, by Lerp for position and
 * Slerp for rotation. Follow reads `_currentTarget`, `_currentOffset`, `_currentRotation` and
 * `_currentFactor`; the event handlers only swap these values and leave the moving to Follow. On
 * land the framing is worked out anew each frame from the screen's shape, while a dive uses the
 * fixed swim values.
 */
#include "game/player/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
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
    v("_runAspect", _runAspect);
    v("_narrowRunOffset", _narrowRunOffset);
    v("_narrowRunRotation", _narrowRunRotation);
    v("_narrowRunAspect", _narrowRunAspect);
    v("_swimOffset", _swimOffset);
    v("_swimRotation", _swimRotation);
    v("_moveToNextLevelTarget", _moveToNextLevelTarget);
    v("_moveToNextLevelSpeed", _moveToNextLevelSpeed);
}

sq::Vector3 CameraFollow::RunOffsetFor(float aspect) const {
    return sq::Vector3::Lerp(_runOffset, _narrowRunOffset, NarrowWeight(aspect));
}

sq::Vector3 CameraFollow::RunRotationFor(float aspect) const {
    return sq::Vector3::Lerp(_runRotation, _narrowRunRotation, NarrowWeight(aspect));
}

// 0 at the run framing's shape or wider, 1 at the narrow shape or narrower.
float CameraFollow::NarrowWeight(float aspect) const {
    // This also keeps the divisor below from being zero or negative.
    if (_narrowRunAspect <= 0 || _narrowRunAspect >= _runAspect) return 0;
    // With `_runAspect` 1.78 and `_narrowRunAspect` 0.56, a square screen (aspect 1) gives 0.78 /
    // 1.22, about 0.64, so the framing is 64% narrow.
    return sq::Mathf::Clamp01((_runAspect - aspect) / (_runAspect - _narrowRunAspect));
}

static float ScreenAspect() {
    // A height of 0 would divide by zero, so a 16:9 shape is assumed then.
    return sq::Screen::height() > 0 ? float(sq::Screen::width()) / float(sq::Screen::height()) : 16.0f / 9.0f;
}

void CameraFollow::Awake() {
    _currentOffset = RunOffsetFor(ScreenAspect());
    _currentRotation = RunRotationFor(ScreenAspect());
    _currentTarget = _target;
    _currentFactor = _followSpeed;
    if (sq::Transform* target = _currentTarget.Get()) {
        // Placed at once, without easing, so the view does not sweep in from wherever the camera
        // stood in the scene.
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
    // The window may change shape at any time (a phone turned over).
    if (!_swimming) {
        _currentOffset = RunOffsetFor(ScreenAspect());
        _currentRotation = RunRotationFor(ScreenAspect());
    }
    // The factor is the share of the remaining way covered per call: with a target at rest, 0.5
    // halves the gap each frame and 1 closes it at once.
    float f = sq::Mathf::Clamp01(_currentFactor);
    sq::Transform& self = transform();
    self.SetLocalPosition(sq::Vector3::Lerp(self.localPosition(), target->position() + _currentOffset, f));
    self.SetLocalRotation(
        sq::Quaternion::Slerp(self.localRotation(), sq::Quaternion::Euler(_currentRotation), f));
}

void CameraFollow::ChangeFraming(bool swimming) {
    _swimming = swimming;
    _currentOffset = swimming ? _swimOffset : RunOffsetFor(ScreenAspect());
    _currentRotation = swimming ? _swimRotation : RunRotationFor(ScreenAspect());
    _currentFactor = _changeOffsetSpeed;
    sq::Tween::Kill(&gameObject());
    sq::Tween::DelayedCall(_timeChangeOffset, [this] {
        // Chosen when the delay ends, not when it starts, so a ride that began meanwhile keeps its
        // own speed.
        _currentFactor = _isMovingToNextLevel ? _moveToNextLevelSpeed : _followSpeed;
    }).SetTarget(this);
}

void CameraFollow::OnStartDiving() {
    ChangeFraming(true);
}

void CameraFollow::OnEndDiving() {
    ChangeFraming(false);
}

void CameraFollow::OnMoveToNextLevelStarted() {
    // The offset and rotation stay as they are. Nothing in this class clears the flag or restores
    // `_target`, so the ride lasts as long as the component does.
    _isMovingToNextLevel = true;
    _currentTarget = _moveToNextLevelTarget;
    _currentFactor = _moveToNextLevelSpeed;
}

}  // namespace Game
