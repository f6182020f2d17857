#pragma once
// The low-air warning pulse: while the watched fraction is below _startChangeColor the target
// swells towards _maxScale and back, endlessly, and its colour follows the swelling from
// _defaultColor to _dangerColor. Crossing back over the threshold resets colour and scale.
//   _pulse->Init(&_bar->gameObject(), _bar);   // then every frame:
//   _pulse->UpdateScale(air / maxAir);
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/upgrades/IUpdateColor.h"

namespace Game {

class ScaleAndColorComponent : public sq::Component {
    SQ_COMPONENT(ScaleAndColorComponent, "Game.Scripts.Upgrades.ScaleAndColorComponent")
public:
    // `updateColor` receives every colour; it belongs to the same display and must outlive
    // this component (or the display calls Init again).
    void Init(sq::GameObject* targetGO, IUpdateColor* updateColor);
    // Starts or ends the pulse when `delta` lands on the other side of the threshold than at
    // the last call (the first call counts from "above"); the same side again: nothing.
    void UpdateScale(float delta);
    void StartScale();
    // Stops the pulse; colour and scale back to their defaults.
    void EndScale();
    // Stops the pulse where it is.
    void CancelScale();

    bool IsScaling() const { return _tween.IsActive(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void OnDestroy() override { CancelScale(); }

private:
    void UpdateColorByScale();

    sq::Color _defaultColor = sq::Color::white();
    sq::Color _dangerColor = sq::Color::red();
    float _startChangeColor = 1.0f;
    float _scaleTime = 1.0f;
    sq::Vector3 _defaultScale = sq::Vector3::one();
    sq::Vector3 _maxScale = sq::Vector3::one();
    sq::AnimationCurve _scaleAnimationCurve;

    sq::Tween _tween;
    bool _isStartScale = false;
    float _maxScaleDistance = 0.0f;
    sq::Ref<sq::GameObject> _targetGO;
    sq::Ref<sq::Transform> _targetTransform;
    IUpdateColor* _updateColor = nullptr;
};

}  // namespace Game
