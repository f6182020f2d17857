/*
 * Makes the stack trail a target transform: Update measures the squared distance, lets a wait
 * timer fill while the stack is away, then closes in through MoveStep. Events connected in Awake
 * override this. The end of a dive snaps the stack to the target, a moving lift becomes its parent
 * and pauses Update through _isLiftMoving, and the next-level display parents it to the target.
 */
#include "game/economy/StackItemsMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/level/Lift.h"
#include "game/mining/TransformRotator.h"
#include "game/player/Player.h"
#include "game/progression/ShowMoveToNextLevelController.h"

namespace Game {

namespace {
// Searches the scene only when the controller gives no lift. The result is null when neither has
// one, and the stack is then parented to nothing.
sq::Transform* CurrentLift() {
    Lift* lift = GameController::IsAwake() ? GameController::Instance()->GetLift() : nullptr;
    if (!lift) lift = sq::Engine::FindObjectOfType<Lift>();
    return lift ? &lift->transform() : nullptr;
}
}  // namespace

void StackItemsMovement::VisitFields(sq::FieldVisitor& v) {
    v("_target", _target);
    v("_maxMoveTime", _maxMoveTime);
    v("_playerSpeedDelta", _playerSpeedDelta);
    v("_transformRotator", _transformRotator);
    v("_speedBySqrDistanceMultiplier", _speedBySqrDistanceMultiplier);
}

void StackItemsMovement::Awake() {
    _transform = &transform();
    // The handlers capture a bare this, so no connection may outlive the component; OnDestroy
    // drops all four.
    _endDiving = GameController::OnEndDiving().Connect([this] { TeleportToTarget(); });
    _liftStartMoving = Lift::OnStartMoving().Connect([this] { OnLiftStartMoving(); });
    _liftEndMoving = Lift::OnEndMoving().Connect([this] { OnLiftEndMoving(); });
    _moveToNextLevel = ShowMoveToNextLevelController::OnShow().Connect([this] { OnShowMoveToNextLevel(); });
}

void StackItemsMovement::OnDestroy() {
    _endDiving.Disconnect();
    _liftStartMoving.Disconnect();
    _liftEndMoving.Disconnect();
    _moveToNextLevel.Disconnect();
}

void StackItemsMovement::TeleportToTarget() {
    sq::Transform* target = _target.Get();
    if (!target) return;
    transform().SetPositionAndRotation(target->position(), target->rotation());
}

void StackItemsMovement::OnLiftStartMoving() {
    _isLiftMoving = true;
    transform().SetParent(CurrentLift());
    TeleportToTarget();
}

void StackItemsMovement::OnLiftEndMoving() {
    _isLiftMoving = false;
    transform().SetParent(nullptr);
}

void StackItemsMovement::OnShowMoveToNextLevel() {
    TeleportToTarget();
    transform().SetParent(_target.Get());
}

// A found player is cached in _player. While none is found, each call searches again and may
// return null.
Player* StackItemsMovement::FindPlayer() {
    if (Player* player = _player.Get()) return player;
    if (sq::Transform* target = _target.Get()) _player = target->gameObject().GetComponentInParent<Player>();
    if (!_player.Get() && GameController::IsAwake()) _player = GameController::Instance()->GetPlayer();
    return _player.Get();
}

void StackItemsMovement::Update() {
    if (_isLiftMoving) return;
    sq::Transform* target = _target.Get();
    if (!target) return;
    const sq::Vector3 targetPosition = target->position();
    const float sqrDistance = (targetPosition - transform().position()).sqrMagnitude();
    const bool canMove = sqrDistance >= MoveToTargetDelta;
    // The timer is capped at _maxMoveTime, so this test can rely on reaching it: with 0.5 and
    // frames of 0.2 s it goes 0.2, 0.4, 0.5, and the fourth frame moves. Moving frames return
    // before the timer is touched, so it stays full until the stack arrives and the last branch
    // clears it.
    if (canMove && _currentWaitTime >= _maxMoveTime) {
        MoveStep(targetPosition, sqrDistance);
        return;
    }
    if (TransformRotator* rotator = _transformRotator.Get()) rotator->SetRotation(target->rotation());
    if (canMove)
        _currentWaitTime = std::min(_currentWaitTime + sq::Time::deltaTime(), _maxMoveTime);
    else
        _currentWaitTime = 0;
}

void StackItemsMovement::MoveStep(sq::Vector3 targetPosition, float sqrDistance) {
    Player* player = FindPlayer();
    // No player counts as speed 0. For speed 4, delta 1, factor 2 and a frame of 0.02 s the step
    // below is 0.12.
    const float playerSpeed = player ? player->GetCurrentSpeed() : 0.0f;
    // An unset curve scales nothing rather than stopping the stack.
    const float factor = _speedBySqrDistanceMultiplier.length() > 0
                             ? _speedBySqrDistanceMultiplier.Evaluate(sqrDistance)
                             : 1.0f;
    // A diver slower than the delta (or standing) gives a negative step, and a negative
    // move-towards walks away from the target: the stack must never back off.
    const float step = std::max(0.0f, (playerSpeed - _playerSpeedDelta) * sq::Time::deltaTime() * factor);
    const sq::Vector3 oldPosition = transform().position();
    const sq::Vector3 newPosition = sq::Vector3::MoveTowards(oldPosition, targetPosition, step);
    transform().SetPosition(newPosition);
    const sq::Vector3 direction = newPosition - oldPosition;
    // A step of 0 gives no direction to look along, so the rotator keeps its last rotation.
    if (TransformRotator* rotator = _transformRotator.Get(); rotator && direction.sqrMagnitude() > 1e-12f)
        rotator->SetRotation(sq::Quaternion::LookRotation(direction));
}

}  // namespace Game
