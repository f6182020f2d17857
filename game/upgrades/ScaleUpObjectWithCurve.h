#pragma once
// A scale pulse like ScaleUpObject whose tweens follow an authored ease curve (the upgrade
// shop's pads); the up half of ScaleUpAndDown runs without the curve.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Game {

class ScaleUpObjectWithCurve : public sq::Component {
    SQ_COMPONENT(ScaleUpObjectWithCurve, "Game.Scripts.Upgrades.ScaleUpObjectWithCurve")
public:
    void ScaleUp();
    void ScaleDown();
    void ScaleUpAndDown();
    void ClearScaleUpAndDown();
    float TimeAnimation() const { return _timeScaleUp; }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_timeScaleUp", _timeScaleUp);
        v("_toScaleUp", _toScaleUp);
        v("_animationCurve", _animationCurve);
    }

private:
    sq::Vector3 DefaultScale();
    void TweenTo(sq::Vector3 to, bool withCurve);

    float _timeScaleUp = 1;
    sq::Vector3 _toScaleUp{1.5f, 1.5f, 1.5f};
    sq::AnimationCurve _animationCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    std::optional<sq::Vector3> _defaultScale;
    sq::Tween _tween;
};

}  // namespace Game
