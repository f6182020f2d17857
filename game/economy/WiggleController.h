#pragma once
// Rocks a decorative object endlessly: its local rotation to `_angle`, to −`_angle`, and back.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Game {

class WiggleController : public sq::Component {
    SQ_COMPONENT(WiggleController, "Game.Scripts.Economy.WiggleController")
public:
    // Restarts the rocking from where the object is.
    void StartWiggle();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    sq::Ref<sq::GameObject> _targetObject;
    sq::Vector3 _angle;
    float _time = 1;
    sq::Tween _tween;
};

}  // namespace Game
