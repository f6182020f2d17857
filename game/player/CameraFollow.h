#pragma once
// Follows the diver after every frame tick (LateUpdate), with the island framing on land and the sea
// framing during a dive, and the boat during the ride to the next island. A framing change
// follows with a slower factor for a while. Listens to the dive events while it lives.
// The island framing is made for one screen shape; a narrower screen blends it towards a narrow
// framing (further back and higher), so a phone held upright still sees what a wide one does.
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
    // The island framing for a screen of this aspect (width / height).
    sq::Vector3 RunOffsetFor(float aspect) const;
    sq::Vector3 RunRotationFor(float aspect) const;

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void ChangeFraming(bool swimming);
    float NarrowWeight(float aspect) const;
    void OnStartDiving();
    void OnEndDiving();
    void OnMoveToNextLevelStarted();

    sq::Ref<sq::Transform> _target;
    float _followSpeed = 1;
    float _changeOffsetSpeed = 0.5f;
    float _timeChangeOffset = 1;
    sq::Vector3 _runOffset, _runRotation;
    float _runAspect = 16.0f / 9.0f;  // the screen shape _runOffset is made for
    sq::Vector3 _narrowRunOffset, _narrowRunRotation;
    float _narrowRunAspect = 0;  // 0: no narrow framing, every shape uses _runOffset
    sq::Vector3 _swimOffset, _swimRotation;
    sq::Ref<sq::Transform> _moveToNextLevelTarget;
    float _moveToNextLevelSpeed = 1;

    sq::Vector3 _currentOffset, _currentRotation;
    float _currentFactor = 1;
    sq::Ref<sq::Transform> _currentTarget;
    bool _isMovingToNextLevel = false;
    bool _swimming = false;

    sq::ScopedConnection _startDiving;
    sq::ScopedConnection _endDiving;
    sq::ScopedConnection _moveToNextLevel;
};

}  // namespace Game
