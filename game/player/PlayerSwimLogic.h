#pragma once
// Swimming in the sea: joystick x to world x, y to world y (z fixed); the model pitches and
// yaws with the stroke, faces the mining object in reach when idle, and rides a little higher
// while moving. Also swims to a target point (the lift) with a callback on arrival.
#include <functional>
#include <optional>

#include "engine/core/FieldVisitor.h"
#include "game/player/PlayerMotionLogic.h"

namespace Game {

class PlayerToolController;

class PlayerSwimLogic : public PlayerMotionLogic {
public:
    static constexpr float MinInput = 0.1f;
    // How close the mover's surface comes to a target before it counts as reached.
    static constexpr float MoveToTargetDelta = 0.3f;

    // Pitch and yaw (degrees) the model takes when swimming along the joystick direction.
    static sq::Vector2 RotationFromDirection(sq::Vector2 direction);
    // Yaw that faces `target` from `from` in the horizontal plane, pitch 0; straight above or
    // below (or on the spot) faces the camera: (0, 180).
    static sq::Vector2 RotationToTarget(sq::Vector3 from, sq::Vector3 target);

    // `tools` may be none (no mining object is ever faced then).
    void SetToolController(PlayerToolController* tools) { _tools = tools; }
    void DoUpdate(float deltaTime) override;

    void StartMoveToTarget(sq::Vector3 position, std::function<void()> onEnd);
    void EndMoveToTarget();
    bool HasTarget() const { return _target.has_value(); }
    bool IsReachedTarget() const { return _isReachedTarget; }

    // The swim-speed upgrade sets the current speed; Init sets it to _startSpeed.
    void SetSpeed(float newSpeed) { _currentSpeed = newSpeed; }
    float CurrentSpeed() const { return _currentSpeed; }
    void ResetSpeed() { _currentSpeed = _startSpeed; }
    // The idle animation follows _turnSmoothTime after this (entering the water, lift moves).
    void ResetIdleTimer() { _idleTime = 0; }

    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool isMoving) { _isMoving = isMoving; }
    float RadiusCharacterController() const { return _radiusCharacterController; }

    // Authored tuning, by field name.
    void Visit(sq::FieldVisitor& v);

    float _startSpeed = 5;
    float _turnSmoothTime = 0.1f;  // also the idle delay
    float _yOffsetViewWhileSwimming = 0.5f;
    float _speedChangingOffset = 1;
    float _radiusCharacterController = 1;

private:
    void UpdateJoystick(float deltaTime, sq::Vector2& rotation);
    void UpdateTarget(float deltaTime, sq::Vector2& rotation);
    // Turning, model offset and the idle timer, shared by both modes.
    void Finish(float deltaTime, sq::Vector2 rotation, std::string_view idleName);
    void StartMoving();
    // What the tool controller tells: the mining object in reach, and a swing under way.
    bool NearestMiningPosition(sq::Vector3& position) const;
    bool IsAttacking() const;

    PlayerToolController* _tools = nullptr;
    float _currentSpeed = 5;
    std::optional<sq::Vector3> _target;
    bool _isReachedTarget = false;
    std::function<void()> _onReachedTarget;
    bool _isMoving = false;
    float _idleTime = 0;
};

}  // namespace Game
