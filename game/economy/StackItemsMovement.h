#pragma once
// The carried stack follows the diver with a lag: it starts only after the target has been away
// for `_maxMoveTime`, moves at the diver's speed less `_playerSpeedDelta` (scaled by a curve of
// the squared distance, never backwards) and turns along its way. Three modes: free, riding the
// lift (parented to the lift, not updated) and attached to the target (the ride to the next
// level).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace Game {

class Player;
class TransformRotator;

class StackItemsMovement : public sq::Component {
    SQ_COMPONENT(StackItemsMovement, "Game.Scripts.Economy.StackItemsMovement")
public:
    // Squared distance under which the stack counts as arrived.
    static constexpr float MoveToTargetDelta = 0.001f;

    // Position and rotation of the target, at once.
    void TeleportToTarget();

    bool IsLiftMoving() const { return _isLiftMoving; }
    float CurrentWaitTime() const { return _currentWaitTime; }
    // The diver whose speed it follows: the one carrying the target, else the controller's.
    Player* FindPlayer();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLiftStartMoving();
    void OnLiftEndMoving();
    void OnShowMoveToNextLevel();
    void MoveStep(sq::Vector3 targetPosition, float sqrDistance);

    sq::Ref<sq::Transform> _target;
    float _maxMoveTime = 0.5f;
    float _playerSpeedDelta = 1;
    sq::Ref<TransformRotator> _transformRotator;
    sq::AnimationCurve _speedBySqrDistanceMultiplier;

    sq::Ref<sq::Transform> _transform;
    float _currentWaitTime = 0;
    bool _isLiftMoving = false;
    sq::Ref<Player> _player;
    sq::ScopedConnection _endDiving;
    sq::ScopedConnection _liftStartMoving;
    sq::ScopedConnection _liftEndMoving;
    sq::ScopedConnection _moveToNextLevel;
};

}  // namespace Game
