/*
 * Turns blade contacts into damage during a swing. Attack switches the blade on, contacts arrive
 * directly or through a forwarder on the blade's own object, and TryMining decides whether each
 * one counts. The list of hit objects carries the swing's state: accepted hits extend it and
 * StopAttack empties it, so two Attack calls without a StopAttack between them share one hit
 * limit.
 */
#include "game/mining/InstrumentForMining.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game {

namespace {

// Sits on the blade's object when that is not the instrument's own, and hands its contacts on.
class InstrumentBladeContact : public sq::Component {
    SQ_COMPONENT(InstrumentBladeContact, "Game.Scripts.Mining.Tools.InstrumentBladeContact")
public:
    sq::Ref<InstrumentForMining> instrument;
    void OnTriggerEnter(sq::Collider& other) override {
        if (InstrumentForMining* owner = instrument.Get()) owner->OnBladeContact(other);
    }
};

}  // namespace

void InstrumentForMining::VisitFields(sq::FieldVisitor& v) {
    AbstractTool::VisitFields(v);
    v("_damage", _damage);
    v("_trail", _trail);
    v("_collider", _collider);
    v("_hitPoint", _hitPoint);
    v("_maxMineCount", _maxMineCount);
}

void InstrumentForMining::Init() {
    if (sq::Collider* blade = _collider.Get()) {
        sq::GameObject& bladeObject = blade->gameObject();
        // Looking for an existing forwarder keeps a repeated Init from adding a second one, which
        // would deliver each contact twice.
        if (&bladeObject != &gameObject() && !bladeObject.GetComponent<InstrumentBladeContact>())
            bladeObject.AddComponent<InstrumentBladeContact>()->instrument = this;
    }
    SetBladeEnabled(false);
    SetTrailActive(false);
}

void InstrumentForMining::Attack() {
    SetBladeEnabled(true);
    SetTrailActive(true);
}

void InstrumentForMining::StopAttack() {
    SetBladeEnabled(false);
    SetTrailActive(false);
    _minings.clear();
}

bool InstrumentForMining::TryMining(IMining* mining) {
    if (!mining) return false;
    // Handles of destroyed objects go first, so they don't take up room under the limit.
    std::erase_if(_minings, [](const sq::Ref<IMining>& m) { return m == nullptr; });
    // The signed cast matters for a negative limit: it then blocks every hit, where an unsigned
    // comparison would turn it into a huge allowance.
    if (static_cast<int64_t>(_minings.size()) >= _maxMineCount) return false;
    if (std::any_of(_minings.begin(), _minings.end(),
                    [mining](const sq::Ref<IMining>& m) { return m == mining; }))
        return false;
    // An object that refuses mining is not recorded, so it uses up no hit and can be tried again
    // in the same swing.
    if (!mining->CanMining()) return false;
    mining->ShowHitEffect(_hitPoint.Get());
    mining->TakeDamage(_damage);
    _minings.push_back(MiningRef(mining));
    return true;
}

void InstrumentForMining::OnBladeContact(sq::Collider& other) {
    sq::Collider* blade = _collider.Get();
    // A contact reported while the blade is off is no hit, whichever object reported it.
    if (!blade || !blade->enabled()) return;
    TryMining(other.GetComponent<IMining>());
}

void InstrumentForMining::OnTriggerEnter(sq::Collider& other) {
    // Contacts of other colliders on this object (not the blade) are not hits.
    if (sq::Collider* blade = _collider.Get(); blade && &blade->gameObject() == &gameObject())
        OnBladeContact(other);
}

void InstrumentForMining::SetBladeEnabled(bool enabled) {
    if (sq::Collider* blade = _collider.Get()) blade->SetEnabled(enabled);
}

void InstrumentForMining::SetTrailActive(bool active) {
    sq::GameObject* trail = _trail.Get();
    if (trail && trail->activeSelf() != active) trail->SetActive(active);
}

}  // namespace Game
