/*
 * Turns by a Slerp between two stored rotations, with `_progress` as the share of the way covered.
 */
#include "game/mining/TransformRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void TransformRotator::SetRotation(sq::Quaternion target) {
    _oldRotation = transform().rotation();
    _newRotation = target;
    // Without this reset a new aim would start from the progress of the last turn.
    _progress = 0;
    _isRotate = true;
}

void TransformRotator::EndRotation() {
    _isRotate = false;
}

void TransformRotator::Update() {
    if (!_isRotate) return;
    _progress += _speed * sq::Time::deltaTime();
    transform().SetRotation(sq::Quaternion::Slerp(_oldRotation, _newRotation, _progress));
    if (_progress >= 1.0f) _isRotate = false;
}

}  // namespace Game
