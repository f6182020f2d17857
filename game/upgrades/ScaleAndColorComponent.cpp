/*
 * Runs the pulse as one looping scale tween and derives the colour from the scale that tween has
 * reached, so the two stay in step. UpdateScale() acts only when the threshold is crossed, so a
 * call every frame does not restart the tween. Init() has to come first, since StartScale() does
 * nothing without a target.
 */
#include "game/upgrades/ScaleAndColorComponent.h"

#include "engine/math/Mathf.h"

namespace Game {

void ScaleAndColorComponent::VisitFields(sq::FieldVisitor& v) {
    v("_defaultColor", _defaultColor);
    v("_dangerColor", _dangerColor);
    v("_startChangeColor", _startChangeColor);
    v("_scaleTime", _scaleTime);
    v("_defaultScale", _defaultScale);
    v("_maxScale", _maxScale);
    v("_scaleAnimationCurve", _scaleAnimationCurve);
}

void ScaleAndColorComponent::Init(sq::GameObject* targetGO, IUpdateColor* updateColor) {
    _targetGO = targetGO;
    _targetTransform = targetGO ? &targetGO->transform() : nullptr;
    _updateColor = updateColor;
    // Cached for UpdateColorByScale(), so both scales must hold their final values before Init()
    // runs.
    _maxScaleDistance = (_maxScale - _defaultScale).magnitude();
}

void ScaleAndColorComponent::UpdateScale(float delta) {
    const bool shouldScale = delta < _startChangeColor;
    if (shouldScale == _isStartScale) return;
    _isStartScale = shouldScale;
    // Runs on both crossings, so a new pulse also begins from the default colour and scale.
    EndScale();
    if (shouldScale) StartScale();
}

void ScaleAndColorComponent::StartScale() {
    CancelScale();
    sq::Transform* target = _targetTransform.Get();
    if (!target) return;
    _tween = sq::Tween::Scale(target, _maxScale, _scaleTime).SetLoops(-1).OnUpdate([this] {
        UpdateColorByScale();
    });
    // A curve without keys would hold the scale at its start; the plain ease serves then.
    if (_scaleAnimationCurve.length() > 0) _tween.SetEase(_scaleAnimationCurve);
}

void ScaleAndColorComponent::EndScale() {
    CancelScale();
    if (_updateColor) _updateColor->UpdateColor(_defaultColor);
    if (sq::Transform* target = _targetTransform.Get()) target->SetLocalScale(_defaultScale);
}

void ScaleAndColorComponent::CancelScale() {
    _tween.Kill();
}

void ScaleAndColorComponent::UpdateColorByScale() {
    sq::Transform* target = _targetTransform.Get();
    if (!target || !_updateColor) return;
    const float distance = (target->localScale() - _defaultScale).magnitude();
    // With a default scale of 1 and a maximum of 1.2 on each axis, a scale of 1.1 gives t = 0.5.
    // Equal scales give 0 instead of a division by zero.
    const float t = _maxScaleDistance > 0 ? sq::Mathf::Clamp01(distance / _maxScaleDistance) : 0.0f;
    const sq::Color& a = _defaultColor;
    const sq::Color& b = _dangerColor;
    _updateColor->UpdateColor(
        {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

}  // namespace Game
