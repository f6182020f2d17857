#pragma once
// Walking on the island: joystick x to world x, y to world z; falling at half the walking
// speed while not grounded; or walking to a target point (the lift) with a callback on arrival.
// Both stay in the horizontal plane; the ground holds the height.
#include <functional>
#include <optional>

#include "engine/core/FieldVisitor.h"
#include "game/player/PlayerMotionLogic.h"

namespace Game {

class PlayerMoveOnGroundLogic : public PlayerMotionLogic {
public:
    // Joystick lengths below this do not walk.
    static constexpr float MinInput = 0.1f;
    // How close the model comes to a target, in the horizontal plane, before it counts as reached.
    static constexpr float ReachTargetDelta = 0.05f;

    void DoUpdate(float deltaTime) override;

    // Walks to `position`; `onEnd` runs once on arrival.
    void StartMoveToTarget(sq::Vector3 position, std::function<void()> onEnd);
    void EndMoveToTarget();
    bool HasTarget() const { return _target.has_value(); }
    bool IsReachedTarget() const { return _isReachedTarget; }

    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool isMoving) { _isMoving = isMoving; }
    float StartSpeed() const { return _startSpeed; }
    float RadiusCharacterController() const { return _radiusCharacterController; }

    // Authored tuning, by field name.
    void Visit(sq::FieldVisitor& v);

    float _startSpeed = 5;
    float _turnSmoothTime = 0.1f;
    float _radiusCharacterController = 0.5f;

private:
    void UpdateJoystick(float deltaTime);
    void UpdateTarget(float deltaTime);
    void StartMoving();
    void StopMoving();

    std::optional<sq::Vector3> _target;
    bool _isReachedTarget = false;
    std::function<void()> _onReachedTarget;
    bool _isMoving = false;
    float _targetYaw = 180;
};

}  // namespace Game
