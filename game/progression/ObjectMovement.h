#pragma once
// Moves its object (the boat) to _movePoint at _speed units per second once Move() is called,
// and leaves it there.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Game {

class ObjectMovement : public sq::Component {
    SQ_COMPONENT(ObjectMovement, "Game.Scripts.Progression.ObjectMovement")
public:
    // Takes the destination now; a missing point leaves the object where it is.
    void Move();
    bool IsMoving() const { return _isMoving; }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_movePoint", _movePoint);
        v("_speed", _speed);
    }
    void Update() override;

private:
    sq::Ref<sq::Transform> _movePoint;
    float _speed = 10.0f;
    bool _isMoving = false;
    sq::Vector3 _endPosition;
};

}  // namespace Game
