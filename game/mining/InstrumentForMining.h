#pragma once
// A mining instrument (pickaxe, drill). Its blade's contact volume is on only during the
// dangerous part of a swing; each object it touches then is hit once per swing, at most
// `_maxMineCount` objects per swing, for the damage the instrument has at that moment.
// The blade may sit on a child object: its contacts are forwarded here.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mining/AbstractTool.h"
#include "game/mining/IMining.h"

namespace sq {
class Collider;
}

namespace Game {

class InstrumentForMining : public AbstractTool {
    SQ_COMPONENT(InstrumentForMining, "Game.Scripts.Mining.Tools.InstrumentForMining")
public:
    Game::ToolType ToolType() const override { return ToolType::ForMining; }
    // Blade off, trail hidden.
    void Init() override;
    void Show(bool isActive) override { UpdateVisualTool(isActive); }
    // Blade on, trail shown.
    void Attack() override;
    // Blade off, trail hidden, the swing's hit list cleared.
    void StopAttack() override;
    void SetNewDamage(float newDamage) override { _damage = newDamage; }
    float GetDamage() const override { return _damage; }

    // Hits `mining` unless it is none, was hit in this swing, the swing is full, or it
    // cannot be mined now.
    bool TryMining(IMining* mining);
    // A contact of the blade with `other` (whose IMining, if any, is tried).
    void OnBladeContact(sq::Collider& other);
    // Objects hit in the current swing.
    size_t MinedCount() const { return _minings.size(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void OnTriggerEnter(sq::Collider& other) override;

    float _damage = 1;
    int32_t _maxMineCount = 1;

private:
    void SetBladeEnabled(bool enabled);
    void SetTrailActive(bool active);

    sq::Ref<sq::GameObject> _trail;
    sq::Ref<sq::Collider> _collider;
    sq::Ref<sq::Transform> _hitPoint;
    std::vector<sq::Ref<IMining>> _minings;
};

}  // namespace Game
