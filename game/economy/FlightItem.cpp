/*
 * Moves one flying item a step per frame as a small state machine: idle, on an arc, or straight
 * after a target. The two kinds of move only set up the state, and Update advances it. Every
 * ending goes through Finish, which hands the object to the pool, so OnEnable has to clear what
 * the previous flight left.
 */
#include "game/economy/FlightItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/FlightItemPool.h"
#include "game/economy/MovingParabolaLogic.h"

namespace Game {

// Defined here because the header only declares MovingParabolaLogic, and its unique_ptr needs the
// full type to delete it.
FlightItem::FlightItem() = default;
FlightItem::~FlightItem() = default;

// Each time it appears (made, or taken back from the pool) it starts afresh.
void FlightItem::OnEnable() {
    _endTime = sq::Time::timeAsDouble() + delayToDestroy;
    _moveType = MoveType::None;
    _needDestroyAfterMoveInParabola = false;
    _moveTarget.Reset();
    if (_movingParabolaLogic) _movingParabolaLogic->Stop();
}

void FlightItem::Finish() {
    _moveType = MoveType::None;
    FlightItemPool::Give(&gameObject());
}

void FlightItem::MoveInParabola(sq::Transform* end, float height, float time, bool needDestroyAfterMove) {
    MoveInParabola(end ? end->position() : transform().position(), height, time, needDestroyAfterMove);
}

void FlightItem::MoveInParabola(sq::Vector3 end, float height, float time, bool needDestroyAfterMove) {
    if (!_movingParabolaLogic) _movingParabolaLogic = std::make_unique<MovingParabolaLogic>(&transform());
    // Set before MoveTime, since OnEndParabola reads it when the arc ends.
    _needDestroyAfterMoveInParabola = needDestroyAfterMove;
    _moveType = MoveType::InParabola;
    _movingParabolaLogic->MoveTime(end, height, time, [this] { OnEndParabola(); });
}

void FlightItem::OnEndParabola() {
    if (_needDestroyAfterMoveInParabola) Finish();
}

void FlightItem::MoveToTarget(sq::Transform* target, float time) {
    _moveTarget = target;
    _leftTimeFlightToTarget = time;
    float distance = target ? sq::Vector3::Distance(transform().position(), target->position()) : 0.0f;
    // The speed is fixed at the start: 6 units in 2 seconds gives 3 per second, so a target that
    // moves away may not be reached. A time of 0 skips the division, and the next Update ends the
    // item.
    _speed = time > 0 ? distance / time : 0.0f;
    if (_movingParabolaLogic) _movingParabolaLogic->Stop();
    _moveType = MoveType::ToPoint;
}

void FlightItem::Update() {
    // No flying item outlives this, whatever its flights do (as the destroy queue counts due).
    if (sq::Time::timeAsDouble() + 1e-9 >= _endTime) return Finish();
    switch (_moveType) {
        case MoveType::None:
            break;
        case MoveType::InParabola:
            if (_movingParabolaLogic) _movingParabolaLogic->DoUpdate();
            break;
        case MoveType::ToPoint: {
            // Tested before the time is reduced, so the step that uses up the time is still drawn
            // and the item ends one Update later. If the target is gone, the item waits in place
            // while the time runs out.
            if (_leftTimeFlightToTarget <= 0) {
                Finish();
                break;
            }
            const float delta = sq::Time::deltaTime();
            _leftTimeFlightToTarget -= delta;
            if (sq::Transform* target = _moveTarget.Get())
                transform().SetPosition(
                    sq::Vector3::MoveTowards(transform().position(), target->position(), _speed * delta));
            break;
        }
    }
}

}  // namespace Game
