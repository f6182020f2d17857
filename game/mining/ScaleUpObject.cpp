/*
 * Drives an object's scale with one tween at a time: each new movement kills the running one
 * first. The captured rest scale is the fixed point that pulses and returns aim at.
 */
#include "game/mining/ScaleUpObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Game {

void ScaleUpObject::VisitFields(sq::FieldVisitor& v) {
    v("_timeScaleUp", _timeScaleUp);
    v("_toScaleUp", _toScaleUp);
}

void ScaleUpObject::CaptureDefault() {
    // Captured only once, because a later capture could catch the object mid-pulse and make it
    // grow for good.
    if (!_defaultScale) _defaultScale = transform().localScale();
}

void ScaleUpObject::Cancel() {
    _tween.Kill();
}

void ScaleUpObject::ScaleUpAndDown() {
    CaptureDefault();
    Cancel();
    // Starting from rest keeps a quick series of hits from beginning on a swollen object.
    transform().SetLocalScale(*_defaultScale);
    const float half = _timeScaleUp * 0.5f;
    _tween = sq::Tween::Scale(&transform(), _toScaleUp, half);
    ApplyEase(_tween);
    // The way down replaces _tween, so Cancel can stop the pulse in either half.
    _tween.OnComplete([this, half] {
        _tween = sq::Tween::Scale(&transform(), *_defaultScale, half);
        ApplyEase(_tween);
    });
}

void ScaleUpObject::ScaleUp() {
    CaptureDefault();
    Cancel();
    // Grows from the present scale, so stepping back on during a ScaleDown causes no jump.
    _tween = sq::Tween::Scale(&transform(), _toScaleUp, _timeScaleUp * 0.5f);
    ApplyEase(_tween);
}

void ScaleUpObject::ScaleDown() {
    Cancel();
    if (!_defaultScale) {
        sq::Debug::LogError(
            "ScaleUpObject: " + gameObject().name() +
            " ScaleDown before any ScaleUp or ScaleUpAndDown; there is no rest scale to return to");
        return;
    }
    _tween = sq::Tween::Scale(&transform(), *_defaultScale, _timeScaleUp * 0.5f);
    ApplyEase(_tween);
}

void ScaleUpObject::ClearScaleUpAndDown() {
    Cancel();
    if (_defaultScale) transform().SetLocalScale(*_defaultScale);
}

}  // namespace Game
