#pragma once
// What the three motion logics of the diver share: the parts of the diver they drive, and
// critically damped turning of the model along the shorter arc. Only the rotation dummy (the
// child carrying the visible model) is turned and offset; the diver's own transform moves.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sq {
class Transform;
class CharacterController;
class FloatingJoystick;
}  // namespace sq

namespace Game {

class PlayerAnimator;

class PlayerMotionLogic {
public:
    virtual ~PlayerMotionLogic() = default;

    // The diver hands over its parts once; `animator` is owned by the diver and outlives this.
    void Init(sq::Transform* transform, sq::Transform* rotationDummy, PlayerAnimator* animator,
              sq::CharacterController* characterController, sq::FloatingJoystick* joystick);
    virtual void DoUpdate(float deltaTime) = 0;

protected:
    // Moves through the mover, only while it is switched on.
    void Move(sq::Vector3 motion);
    // Moves through the mover when it is on, else sets the position directly.
    void MoveAlways(sq::Vector3 motion);
    bool MoverEnabled() const;
    bool IsGrounded() const;
    sq::Vector2 JoystickAxes() const;
    bool JoystickDragging() const;
    void SetAnimBool(std::string_view name);

    // Turns the model one frame toward the world rotation (pitch, yaw, 0), in degrees, each
    // angle critically damped along the shorter arc.
    void TurnModel(float targetPitch, float targetYaw, float smoothTime, float deltaTime);
    // The same with the pitch levelled at once.
    void TurnYaw(float targetYaw, float smoothTime, float deltaTime);
    // Degrees about +Y that face `direction` (atan2(x, z)).
    static float YawOf(sq::Vector3 direction);

    sq::Ref<sq::Transform> _transform;
    sq::Ref<sq::Transform> _rotationDummy;
    PlayerAnimator* _animator = nullptr;
    sq::Ref<sq::CharacterController> _characterController;
    sq::Ref<sq::FloatingJoystick> _joystick;

private:
    // Angles as last written; re-read from the model when someone else rotated it.
    void SyncAngles();
    float _pitch = 0, _yaw = 0;
    float _pitchVelocity = 0, _yawVelocity = 0;
    sq::Quaternion _written;
    bool _hasWritten = false;
};

}  // namespace Game
