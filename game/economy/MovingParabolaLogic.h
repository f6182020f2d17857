#pragma once
// Moves one transform along a vertical arc from where it is to an end point; its owner calls
// DoUpdate() every frame. The first update after a start lands on the start point, the last
// one exactly on the end point, where the end callback runs once.
//
//   _parabola = std::make_unique<MovingParabolaLogic>(&transform());
//   _parabola->MoveTime(end, 2.0f, 1.0f, [this] { ... });
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Game {

class MovingParabolaLogic {
public:
    explicit MovingParabolaLogic(sq::Transform* transform);

    void MoveTime(sq::Vector3 endPoint, float height, float time, std::function<void()> onEndMoving);
    // Flight time = straight distance ÷ speed (a speed of 0 or less arrives at the next update).
    void MoveSpeed(sq::Vector3 endPoint, float height, float speed, std::function<void()> onEndMoving);
    void DoUpdate();
    void Stop() { _isMoveInParabola = false; }

    // The straight line from start to end at t (clamped to 0..1) lifted by 4h·t − 4h·t² along
    // the world's up: 0 at both ends, h at t = 0.5.
    static sq::Vector3 Parabola(sq::Vector3 start, sq::Vector3 end, float height, float t);

    bool IsMoveInParabola() const { return _isMoveInParabola; }
    float TimeFlight() const { return _timeFlight; }

private:
    sq::Ref<sq::Transform> _transform;
    bool _isMoveInParabola = false;
    float _timeFlight = 0;
    float _curTime = 0;
    float _height = 0;
    sq::Vector3 _startPoint;
    sq::Vector3 _endPoint;
    std::function<void()> _onEndMoving;
};

}  // namespace Game
