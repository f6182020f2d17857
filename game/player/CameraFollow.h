#pragma once
// Follows the diver after every frame tick (LateUpdate), with the island framing on land and the sea
// framing during a dive, and the boat during the ride to the next island. A framing change
// follows with a slower factor for a while. Listens to the dive events while it lives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class CameraFollow : public sq::Component {
    SQ_COMPONENT(CameraFollow, "Game.Scripts.Player.CameraFollow")
public:
    // Seconds a framing change follows with the changed factor (the lift waits this long).
    float TimeChangeOffset() const { return _timeChangeOffset; }

    // Current framing, for views and tests.
    sq::Vector3 CurrentOffset() const { return _currentOffset; }
    sq::Vector3 CurrentRotation() const { return _currentRotation; }
    float CurrentFactor() const { return _currentFactor; }
    sq::Transform* CurrentTarget() const { return _currentTarget.Get(); }
    bool IsMovingToNextLevel() const { return _isMovingToNextLevel; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void ChangeFraming(sq::Vector3 offset, sq::Vector3 rotation);
    void OnStartDiving();
    void OnEndDiving();
    void OnMoveToNextLevelStarted();

    sq::Ref<sq::Transform> _target;
    float _followSpeed = 1;
    float _changeOffsetSpeed = 0.5f;
    float _timeChangeOffset = 1;
    sq::Vector3 _runOffset, _runRotation;
    sq::Vector3 _swimOffset, _swimRotation;
    sq::Ref<sq::Transform> _moveToNextLevelTarget;
    float _moveToNextLevelSpeed = 1;

    sq::Vector3 _currentOffset, _currentRotation;
    float _currentFactor = 1;
    sq::Ref<sq::Transform> _currentTarget;
    bool _isMovingToNextLevel = false;

    sq::ScopedConnection _startDiving;
    sq::ScopedConnection _endDiving;
    sq::ScopedConnection _moveToNextLevel;
};

}  // namespace Game
