/*
 * Moves this object's scale between its rest scale and _toScaleUp, replacing the running tween on
 * each new request.
 */
#include "game/upgrades/ScaleUpObjectWithCurve.h"

#include "engine/core/Transform.h"

namespace Game {

sq::Vector3 ScaleUpObjectWithCurve::DefaultScale() {
    // Read once, on first use, so a call made in mid-pulse cannot mistake a swollen scale for the
    // rest scale.
    if (!_defaultScale) _defaultScale = transform().localScale();
    return *_defaultScale;
}

void ScaleUpObjectWithCurve::TweenTo(sq::Vector3 to, bool withCurve) {
    // Each leg takes half the time: 0.5 s up and 0.5 s down for _timeScaleUp = 1.
    _tween = sq::Tween::Scale(&transform(), to, _timeScaleUp * 0.5f);
    if (withCurve) _tween.SetEase(_animationCurve);
}

void ScaleUpObjectWithCurve::ScaleUp() {
    DefaultScale();
    _tween.Kill();
    TweenTo(_toScaleUp, true);
}

void ScaleUpObjectWithCurve::ScaleDown() {
    const sq::Vector3 rest = DefaultScale();
    _tween.Kill();
    TweenTo(rest, true);
}

void ScaleUpObjectWithCurve::ScaleUpAndDown() {
    const sq::Vector3 rest = DefaultScale();
    _tween.Kill();
    transform().SetLocalScale(rest);
    TweenTo(_toScaleUp, false);
    _tween.OnComplete([this, rest] { TweenTo(rest, true); });
}

void ScaleUpObjectWithCurve::ClearScaleUpAndDown() {
    _tween.Kill();
    if (_defaultScale) transform().SetLocalScale(*_defaultScale);
}

}  // namespace Game
