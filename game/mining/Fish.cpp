/*
 * Swims back and forth in an endless chain: each leg's move tween, on completion, starts the leg
 * in the other direction. Start reads the two end points once, so moving them later has no effect.
 */
#include "game/mining/Fish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace Game {

namespace {
constexpr sq::Vector3 kHalfTurn{0, 180, 0};
}

void Fish::VisitFields(sq::FieldVisitor& v) {
    v("_startMoveRight", _startMoveRight);
    v("_duration", _duration);
    v("_timeRotation", _timeRotation);
    v("BeginPoint", BeginPoint);
    v("EndPoint", EndPoint);
}

void Fish::Start() {
    sq::Transform* begin = BeginPoint.Get();
    sq::Transform* end = EndPoint.Get();
    if (!begin || !end) {
        sq::Debug::LogError("Fish: " + gameObject().name() + " needs BeginPoint and EndPoint to swim");
        return;
    }
    _initialPosition = transform().position();
    _beginPosition = begin->position();
    _endPosition = end->position();
    // Every leg begins by turning 180 degrees, so this extra half turn cancels the first one: a
    // yaw of 0 becomes 180 here and 360 after the turn.
    transform().SetEulerAngles(transform().eulerAngles() + kHalfTurn);
    if (_startMoveRight)
        MoveRight();
    else
        MoveLeft();
}

void Fish::MoveRight() {
    MoveTo(_endPosition.x, false);
}

void Fish::MoveLeft() {
    MoveTo(_beginPosition.x, true);
}

void Fish::MoveTo(float x, bool nextRight) {
    // Just x comes from the end points; height and depth stay as placed.
    sq::Vector3 to{x, _initialPosition.y, _initialPosition.z};
    sq::Tween::Move(&transform(), to, _duration).SetEase(sq::Ease::Linear).OnComplete([this, nextRight] {
        if (nextRight)
            MoveRight();
        else
            MoveLeft();
    });
    sq::Tween::Rotate(&transform(), transform().eulerAngles() + kHalfTurn, _timeRotation);
}

}  // namespace Game
