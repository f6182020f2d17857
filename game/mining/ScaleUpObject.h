#pragma once
// A scale pulse: mining objects pulse on every hit (ScaleUpAndDown), construction places grow
// while the diver stands on them (ScaleUp / ScaleDown). The rest scale is the local scale
// captured at the first pulse or scale-up.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Game {

class ScaleUpObject : public sq::Component {
    SQ_COMPONENT(ScaleUpObject, "Game.Scripts.Mining.ScaleUpObject")
public:
    // Up over half of TimeAnimation(), down over the other half, from the rest scale.
    void ScaleUpAndDown();
    void ScaleUp();
    // Back to the rest scale; logs an error if no ScaleUp or pulse ran before.
    void ScaleDown();
    // Stops at once at the rest scale.
    void ClearScaleUpAndDown();
    float TimeAnimation() const { return _timeScaleUp; }

    void VisitFields(sq::FieldVisitor& v) override;

protected:
    // The ease of every scale tween; a variant with an authored curve overrides it.
    virtual void ApplyEase(sq::Tween& tween) { (void)tween; }

private:
    void CaptureDefault();
    void Cancel();

    float _timeScaleUp = 1;
    sq::Vector3 _toScaleUp{1.5f, 1.5f, 1.5f};
    std::optional<sq::Vector3> _defaultScale;
    sq::Tween _tween;
};

}  // namespace Game
