#pragma once
// The component on every flying item template. A flying item ends `delayToDestroy` seconds
// after it appeared whatever happens, and earlier when its final flight time is used up; it
// then goes back to FlightItemPool (destroyed when it did not come from there).
//
//   item->MoveInParabola(point, height, 1.0f, false);   // arc, then stay where it landed
//   item->MoveToTarget(collector, 1.0f);                // straight after a moving target, then gone
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Game {

class MovingParabolaLogic;

class FlightItem : public sq::Component {
    SQ_COMPONENT(FlightItem, "Game.Scripts.Economy.FlightItem")
public:
    enum class MoveType : int32_t { None = 0, InParabola = 1, ToPoint = 2 };

    FlightItem();
    ~FlightItem() override;

    // Arc to where `end` is now (or to a point) over `time` seconds.
    void MoveInParabola(sq::Transform* end, float height, float time, bool needDestroyAfterMove);
    void MoveInParabola(sq::Vector3 end, float height, float time, bool needDestroyAfterMove);
    // Straight after the target's current position, arriving in about `time` seconds; the item
    // is destroyed once that time is used up. Stops an arc that is still running.
    void MoveToTarget(sq::Transform* target, float time);

    MoveType GetMoveType() const { return _moveType; }
    float DelayToDestroy() const { return delayToDestroy; }

    void VisitFields(sq::FieldVisitor& v) override { v("delayToDestroy", delayToDestroy); }
    void OnEnable() override;
    void Update() override;

private:
    void OnEndParabola();
    void Finish();

    float delayToDestroy = 10;
    std::unique_ptr<MovingParabolaLogic> _movingParabolaLogic;
    MoveType _moveType = MoveType::None;
    bool _needDestroyAfterMoveInParabola = false;
    float _leftTimeFlightToTarget = 0;
    float _speed = 0;
    double _endTime = 0;  // game time at which it ends whatever it does
    sq::Ref<sq::Transform> _moveTarget;
};

}  // namespace Game
