/*
 * Flies one transform along an arc, as a small state machine driven by DoUpdate. MoveSpeed turns a
 * speed into a duration and hands over to MoveTime, which stores the start, the end and the
 * callback. A new start during a flight replaces the old one, whose callback then does not run.
 */
#include "game/economy/MovingParabolaLogic.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Game {

MovingParabolaLogic::MovingParabolaLogic(sq::Transform* transform) : _transform(transform) {}

void MovingParabolaLogic::MoveTime(sq::Vector3 endPoint, float height, float time,
                                   std::function<void()> onEndMoving) {
    sq::Transform* transform = _transform.Get();
    _startPoint = transform ? transform->position() : sq::Vector3{};
    _endPoint = endPoint;
    _height = height;
    _timeFlight = time;
    _onEndMoving = std::move(onEndMoving);
    // The first update adds this frame's time back and so lands on the start.
    _curTime = -sq::Time::deltaTime();
    _isMoveInParabola = true;
}

void MovingParabolaLogic::MoveSpeed(sq::Vector3 endPoint, float height, float speed,
                                    std::function<void()> onEndMoving) {
    sq::Transform* transform = _transform.Get();
    sq::Vector3 start = transform ? transform->position() : sq::Vector3{};
    // A distance of 6 at speed 3 takes 2 seconds.
    float time = speed > 0 ? sq::Vector3::Distance(start, endPoint) / speed : 0.0f;
    MoveTime(endPoint, height, time, std::move(onEndMoving));
}

void MovingParabolaLogic::DoUpdate() {
    if (!_isMoveInParabola) return;
    sq::Transform* transform = _transform.Get();
    if (!transform) {
        // With the transform gone, the flight ends without running the callback.
        _isMoveInParabola = false;
        return;
    }
    _curTime += sq::Time::deltaTime();
    // A zero duration would divide by zero, so it counts as already arrived.
    float t = _timeFlight > 0 ? sq::Mathf::Clamp01(_curTime / _timeFlight) : 1.0f;
    transform->SetPosition(Parabola(_startPoint, _endPoint, _height, t));
    if (_curTime >= _timeFlight) {
        // Cleared before the callback, so that a flight started there stays on.
        _isMoveInParabola = false;
        // Taken first: the callback may start the next flight on this logic.
        auto onEnd = std::move(_onEndMoving);
        _onEndMoving = nullptr;
        if (onEnd) onEnd();
    }
}

sq::Vector3 MovingParabolaLogic::Parabola(sq::Vector3 start, sq::Vector3 end, float height, float t) {
    t = sq::Mathf::Clamp01(t);
    // For height 2 at t = 0.25 the lift is 2 - 0.5 = 1.5.
    float lift = 4 * height * t - 4 * height * t * t;
    return sq::Vector3::Lerp(start, end, t) + sq::Vector3::up() * lift;
}

}  // namespace Game
