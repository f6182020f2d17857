/*
 * Drives a wandering object as a small state machine whose transitions all go through ChangeType.
 * Awake and the diver's exit pick Idle or Move at random, and the diver's entry forces Hide.
 * Update then alternates the two: Idle ends when its time is up, Move when the target is close
 * enough. Hide has no timer and lasts until another call changes the type.
 */
#include "game/mining/MiningObjectMovement.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/mining/PatrolPath.h"
#include "game/mining/RandomUtils.h"
#include "game/mining/TransformRotator.h"
#include "game/player/PlayerChecker.h"

namespace Game {

namespace {
[[noreturn]] void ThrowOutOfRange(MiningObjectMovementType type) {
    throw std::out_of_range("type: " + std::to_string(static_cast<int32_t>(type)) +
                            " is not a MiningObjectMovementType");
}
}  // namespace

void MiningObjectMovement::VisitFields(sq::FieldVisitor& v) {
    v("_animator", _animator);
    v("_hideAnimName", _hideAnimName);
    v("_moveAnimName", _moveAnimName);
    v("_idleAnimName", _idleAnimName);
    v("_playerChecker", _playerChecker);
    v("_patrolPath", _patrolPath);
    v("_maxIdleTime", _maxIdleTime);
    v("_speed", _speed);
    v("_transformRotator", _transformRotator);
}

void MiningObjectMovement::Awake() {
    if (PlayerChecker* checker = _playerChecker.Get()) {
        _playerEnter = checker->OnPlayerEnter().Connect([this] { OnPlayerEnter(); });
        _playerExit = checker->OnPlayerExit().Connect([this] { OnPlayerExit(); });
    } else {
        sq::Debug::LogWarning("MiningObjectMovement: " + gameObject().name() +
                              " has no _playerChecker, so it never hides from the diver");
    }
    // The type is still None here, so whichever state is drawn differs from it and its start
    // action runs.
    StartRandomState();
}

void MiningObjectMovement::OnDestroy() {
    // Both callbacks capture a bare pointer to this object, so they must be disconnected before it
    // goes away.
    _playerEnter.Disconnect();
    _playerExit.Disconnect();
}

void MiningObjectMovement::StartRandomState() {
    ChangeType(RandomUtils::GetRandomBool() ? MiningObjectMovementType::Idle
                                            : MiningObjectMovementType::Move);
}

void MiningObjectMovement::OnPlayerEnter() {
    ChangeType(MiningObjectMovementType::Hide);
}

void MiningObjectMovement::OnPlayerExit() {
    StartRandomState();
}

void MiningObjectMovement::ChangeType(MiningObjectMovementType type) {
    // A repeated enter event while hiding therefore doesn't restart the hide animation.
    if (type == _type) return;
    switch (type) {
        case MiningObjectMovementType::None:
            break;
        case MiningObjectMovementType::Hide:
            PlayAnimation(_hideAnimName);
            _isMove = false;
            break;
        case MiningObjectMovementType::Idle:
            PlayAnimation(_idleAnimName);
            _isMove = false;
            _currentIdleTime = 0;
            break;
        case MiningObjectMovementType::Move:
            break;
        default:
            // Throwing before the assignment below leaves the current type unchanged.
            ThrowOutOfRange(type);
    }
    // The type is stored before StartMove runs, so anything called from there already sees Move as
    // current.
    _type = type;
    if (type == MiningObjectMovementType::Move) StartMove();
}

void MiningObjectMovement::StartMove() {
    PlayAnimation(_moveAnimName);
    _isMove = true;
    if (PatrolPath* path = _patrolPath.Get()) {
        // Each start asks the path for a position; a target left unreached because of hiding is
        // not remembered.
        _nextMovePosition = path->GetPositionAndUpdate();
    } else {
        sq::Debug::LogError("MiningObjectMovement: " + gameObject().name() +
                            " has no _patrolPath; set one with at least one point");
        // With its own position as target, the object counts as arrived on the next Update and
        // falls back to Idle.
        _nextMovePosition = transform().position();
    }
    sq::Vector3 direction = _nextMovePosition - transform().position();
    // A zero vector has no direction to face, so the rotator keeps its rotation when the target is
    // closer than about 0.00001 units.
    if (TransformRotator* rotator = _transformRotator.Get(); rotator && direction.sqrMagnitude() > 1e-10f)
        rotator->SetRotation(sq::Quaternion::LookRotation(direction));
}

void MiningObjectMovement::Update() {
    switch (_type) {
        case MiningObjectMovementType::None:
        case MiningObjectMovementType::Hide:
            return;
        case MiningObjectMovementType::Idle:
            _currentIdleTime += sq::Time::deltaTime();
            // With a limit of 0, Idle ends on its first Update.
            if (_currentIdleTime >= _maxIdleTime) ChangeType(MiningObjectMovementType::Move);
            return;
        case MiningObjectMovementType::Move: {
            // A negative speed would walk away from the target for ever.
            float step = std::max(0.0f, _speed) * sq::Time::deltaTime();
            // A speed of 2 and a frame of 0.02 seconds give a step of 0.04 units; MoveTowards
            // stops at the target instead of overshooting.
            sq::Vector3 position = sq::Vector3::MoveTowards(transform().position(), _nextMovePosition, step);
            transform().SetPosition(position);
            // The limit is squared, so 0.1 means arriving within about 0.32 units.
            if ((_nextMovePosition - position).sqrMagnitude() <= ReachTargetSqrDistance)
                ChangeType(MiningObjectMovementType::Idle);
            return;
        }
    }
    // Each known type returns above, so only a value outside the enumeration gets here.
    ThrowOutOfRange(_type);
}

void MiningObjectMovement::PlayAnimation(const std::string& stateName) {
    if (sq::Animator* animator = _animator.Get()) animator->Play(stateName, 0, 0.0f);
}

}  // namespace Game
