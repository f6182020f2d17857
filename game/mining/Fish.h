#pragma once
// Ambient fish: swims along x between its begin and end points forever, turning round at the
// start of each leg.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class Fish : public sq::Component {
    SQ_COMPONENT(Fish, "Game.Scripts.Mining.Fish")
public:
    sq::Ref<sq::Transform> BeginPoint;
    sq::Ref<sq::Transform> EndPoint;

    void VisitFields(sq::FieldVisitor& v) override;
    void Start() override;

private:
    void MoveRight();
    void MoveLeft();
    void MoveTo(float x, bool nextRight);

    bool _startMoveRight = true;
    float _duration = 20;
    float _timeRotation = 1;
    sq::Vector3 _initialPosition;
    sq::Vector3 _beginPosition;
    sq::Vector3 _endPosition;
};

}  // namespace Game
