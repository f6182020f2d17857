/*
 * Takes one piece through being attached, thrown, hidden and grown back. Init must come first,
 * since it records the parent, local pose and trigger flag that Respawn restores. Launch detaches
 * and pushes the piece, then schedules Hide. The _isAlwaysLaunch flag doubles as the broken mark:
 * Init sets it for pieces gone from the start, BreakOff sets it on breaking and Respawn clears it.
 */
#include "game/mining/PartDestructableObject.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

void PartDestructableObject::VisitFields(sq::FieldVisitor& v) {
    v("_scaleUpView", _scaleUpView);
    v("_moveView", _moveView);
}

void PartDestructableObject::Init(bool isAlwaysLaunch) {
    _isAlwaysLaunch = isAlwaysLaunch;
    _rigidbody = GetComponent<sq::Rigidbody>();
    _collider = GetComponent<sq::Collider>();
    if (sq::Collider* collider = _collider.Get()) _startIsTrigger = collider->isTrigger();
    if (sq::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    sq::Transform& t = transform();
    _startLocalPosition = t.localPosition();
    _startLocalRotation = t.localRotation();
    _startLocalScale = t.localScale();
    _startParent = t.parent();
    _initialized = true;
    UpdateView(true, false);
    // Hiding comes after the pose is recorded, so a piece that starts out broken can still respawn
    // in place.
    if (_isAlwaysLaunch) Hide();
}

void PartDestructableObject::Launch(sq::Vector3 positionExplosion, float forceExplosion,
                                    float radiusExplosion, float lifeTime) {
    BreakOff();
    if (sq::Rigidbody* body = _rigidbody.Get()) {
        // A kinematic body ignores forces, so this must precede the explosion.
        body->SetIsKinematic(false);
        body->AddExplosionForce(forceExplosion, positionExplosion, radiusExplosion);
    }
    UpdateView(false, true);
    // A second launch replaces the pending hide, so the lifetime counts from the latest one.
    _hideCall.Kill();
    _hideCall = sq::Tween::DelayedCall(lifeTime, [self = sq::Ref<PartDestructableObject>(this)] {
                    if (PartDestructableObject* part = self.Get()) part->Hide();
                }).SetTarget(this);
}

void PartDestructableObject::BreakOff() {
    _isAlwaysLaunch = true;
    transform().SetParent(nullptr, true);
    if (sq::Collider* collider = _collider.Get()) collider->SetIsTrigger(true);
}

void PartDestructableObject::Hide() {
    gameObject().SetActive(false);
    UpdateView(false, false);
}

void PartDestructableObject::Show() {
    gameObject().SetActive(true);
    UpdateView(true, false);
}

// An attached piece shows the first view, a flying one the second and a hidden one neither; a
// missing view is logged and the other is still switched.
void PartDestructableObject::UpdateView(bool isScaleUp, bool isMove) {
    if (sq::GameObject* view = _scaleUpView.Get()) {
        view->SetActive(isScaleUp);
    } else {
        sq::Debug::LogError("_scaleUpView is null. name = " + gameObject().name());
    }
    if (sq::GameObject* view = _moveView.Get()) {
        view->SetActive(isMove);
    } else {
        sq::Debug::LogError("_moveView is null. name = " + gameObject().name());
    }
}

void PartDestructableObject::CancelPending() {
    _hideCall.Kill();
    _respawnScale.Kill();
}

void PartDestructableObject::Respawn() {
    // A hide still pending from the last life would take the piece away again.
    CancelPending();
    sq::Transform& t = transform();
    t.SetParent(_startParent.Get(), false);
    // The saved pose is relative to the original parent, so it is applied after reattaching.
    t.SetLocalPosition(_startLocalPosition);
    t.SetLocalRotation(_startLocalRotation);
    // Zero scale is set before Show, so the piece doesn't flash at full size before growing.
    t.SetLocalScale(sq::Vector3::zero());
    _isAlwaysLaunch = false;
    if (sq::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetVelocity(sq::Vector3::zero());
        body->SetAngularVelocity(sq::Vector3::zero());
    }
    if (sq::Collider* collider = _collider.Get()) collider->SetIsTrigger(_startIsTrigger);
    Show();
    // Growth aims at the recorded scale, so a respawn that interrupts an earlier one still ends at
    // full size.
    _respawnScale = sq::Tween::Scale(&t, _startLocalScale, RespawnScaleTime);
}

}  // namespace Game
