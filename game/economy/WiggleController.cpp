/*
 * Swings a target object with two chained tweens: one from its present rotation to _angle, then an
 * endless yoyo between _angle and its negative. _tween holds whichever is running, so a restart or
 * OnDestroy can kill it.
 */
#include "game/economy/WiggleController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Game {

void WiggleController::VisitFields(sq::FieldVisitor& v) {
    v("_targetObject", _targetObject);
    v("_angle", _angle);
    v("_time", _time);
}

void WiggleController::Awake() {
    StartWiggle();
}

void WiggleController::OnDestroy() {
    _tween.Kill();
}

void WiggleController::StartWiggle() {
    // Killed first, so that a restart does not leave two tweens turning the same object.
    _tween.Kill();
    sq::GameObject* target = _targetObject.Get();
    if (!target) return;
    sq::Ref<sq::Transform> rocked(&target->transform());
    const sq::Vector3 angle = _angle;
    const float time = _time;
    _tween = sq::Tween::LocalRotate(rocked.Get(), angle, time).SetEase(sq::Ease::InOutSine);
    // The callback holds references instead of pointers, since the component or the target may be
    // gone when the first swing ends.
    sq::Ref<WiggleController> self(this);
    _tween.OnComplete([self, rocked, angle, time] {
        WiggleController* wiggle = self.Get();
        if (sq::Transform* t = rocked.Get(); wiggle && t)
            wiggle->_tween = sq::Tween::LocalRotate(t, -angle, time)
                                 .SetEase(sq::Ease::InOutSine)
                                 .SetLoops(-1, sq::LoopType::Yoyo);
    });
}

}  // namespace Game
