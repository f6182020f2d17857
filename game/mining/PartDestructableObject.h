#pragma once
// A breakable piece of a mining object. Attached (kinematic, attached look) until it breaks
// off; then thrown by an explosion and hidden after its lifetime. Respawn puts it back where
// it started and grows it from nothing, cancelling anything still pending from the last life.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace sq {
class Collider;
class Rigidbody;
}  // namespace sq

namespace Game {

class PartDestructableObject : public sq::Component {
    SQ_COMPONENT(PartDestructableObject, "Game.Scripts.Mining.PartDestructableObject")
public:
    static constexpr float RespawnScaleTime = 0.5f;

    // Captures the start pose and parent; `isAlwaysLaunch`: it has broken off already (hidden).
    virtual void Init(bool isAlwaysLaunch);
    // Breaks off and is thrown from `positionExplosion`; hidden `lifeTime` seconds later.
    void Launch(sq::Vector3 positionExplosion, float forceExplosion, float radiusExplosion, float lifeTime);
    void Show();
    void Hide();
    void UpdateView(bool isScaleUp, bool isMove);
    // Back to the start pose and parent, attached, growing from zero scale.
    virtual void Respawn();

    // The piece has broken off.
    bool IsAlwaysLaunch() const { return _isAlwaysLaunch; }
    bool IsInitialized() const { return _initialized; }

    void VisitFields(sq::FieldVisitor& v) override;

protected:
    // Breaks off: detached from the parent (world pose kept), collider made a trigger.
    void BreakOff();
    // Stops the timed hide and the respawn growth.
    void CancelPending();

    sq::Ref<sq::GameObject> _scaleUpView;
    sq::Ref<sq::GameObject> _moveView;

    sq::Ref<sq::Rigidbody> _rigidbody;
    sq::Ref<sq::Collider> _collider;
    sq::Vector3 _startLocalPosition;
    sq::Quaternion _startLocalRotation;
    sq::Vector3 _startLocalScale = sq::Vector3::one();
    sq::Ref<sq::Transform> _startParent;
    bool _startIsTrigger = false;
    bool _isAlwaysLaunch = false;
    bool _initialized = false;
    sq::Tween _hideCall;
    sq::Tween _respawnScale;
};

}  // namespace Game
