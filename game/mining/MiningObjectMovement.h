#pragma once
// A wandering mining object: idles, travels along its patrol path turning towards where it
// goes, and hides while the diver is in its zone. Each load starts with a random Idle or Move.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {
class Animator;
}

namespace Game {

class PatrolPath;
class PlayerChecker;
class TransformRotator;

enum class MiningObjectMovementType : int32_t { None = 0, Hide = 1, Idle = 2, Move = 3 };

class MiningObjectMovement : public sq::Component {
    SQ_COMPONENT(MiningObjectMovement, "Game.Scripts.Mining.MiningObjectMovement")
public:
    // Squared distance at which a target counts as reached.
    static constexpr float ReachTargetSqrDistance = 0.1f;

    // Runs the type's start action unless it is already current. Throws std::out_of_range
    // naming "type" for a value outside the enumeration.
    void ChangeType(MiningObjectMovementType type);
    // Idle or Move, one half each.
    void StartRandomState();
    void OnPlayerEnter();
    void OnPlayerExit();

    MiningObjectMovementType Type() const { return _type; }
    bool IsMove() const { return _isMove; }
    sq::Vector3 NextMovePosition() const { return _nextMovePosition; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayAnimation(const std::string& stateName);
    void StartMove();

    sq::Ref<sq::Animator> _animator;
    std::string _hideAnimName;
    std::string _moveAnimName;
    std::string _idleAnimName;
    sq::Ref<PlayerChecker> _playerChecker;
    sq::Ref<PatrolPath> _patrolPath;
    float _maxIdleTime = 0;
    float _speed = 1;
    sq::Ref<TransformRotator> _transformRotator;

    MiningObjectMovementType _type = MiningObjectMovementType::None;
    bool _isMove = false;
    float _currentIdleTime = 0;
    sq::Vector3 _nextMovePosition;
    sq::ScopedConnection _playerEnter;
    sq::ScopedConnection _playerExit;
};

}  // namespace Game
