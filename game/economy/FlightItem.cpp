#include "game/economy/FlightItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/MovingParabolaLogic.h"

namespace Game {

FlightItem::FlightItem() = default;
FlightItem::~FlightItem() = default;

void FlightItem::Awake() {
    // No flying item outlives this, whatever its flights do.
    sq::Engine::Destroy(&gameObject(), delayToDestroy);
}

void FlightItem::MoveInParabola(sq::Transform* end, float height, float time, bool needDestroyAfterMove) {
    MoveInParabola(end ? end->position() : transform().position(), height, time, needDestroyAfterMove);
}

void FlightItem::MoveInParabola(sq::Vector3 end, float height, float time, bool needDestroyAfterMove) {
    if (!_movingParabolaLogic) _movingParabolaLogic = std::make_unique<MovingParabolaLogic>(&transform());
    _needDestroyAfterMoveInParabola = needDestroyAfterMove;
    _moveType = MoveType::InParabola;
    _movingParabolaLogic->MoveTime(end, height, time, [this] { OnEndParabola(); });
}

void FlightItem::OnEndParabola() {
    if (_needDestroyAfterMoveInParabola) sq::Engine::Destroy(&gameObject());
}

void FlightItem::MoveToTarget(sq::Transform* target, float time) {
    _moveTarget = target;
    _leftTimeFlightToTarget = time;
    float distance = target ? sq::Vector3::Distance(transform().position(), target->position()) : 0.0f;
    _speed = time > 0 ? distance / time : 0.0f;
    if (_movingParabolaLogic) _movingParabolaLogic->Stop();
    _moveType = MoveType::ToPoint;
}

void FlightItem::Update() {
    switch (_moveType) {
        case MoveType::None:
            break;
        case MoveType::InParabola:
            if (_movingParabolaLogic) _movingParabolaLogic->DoUpdate();
            break;
        case MoveType::ToPoint: {
            if (_leftTimeFlightToTarget <= 0) {
                _moveType = MoveType::None;
                sq::Engine::Destroy(&gameObject());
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
