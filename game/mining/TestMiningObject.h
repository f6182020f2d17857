#pragma once
// A mineable object. Its damage is saved under its Guid in the current level's state; every
// hit pays items at `_factorItemToDamage` per point (the fraction carries to the next hit),
// breaks pieces off as the hit points drop, and the last hit point hides it (and, with
// `_isRespawn`, brings it back `_respawnTime` wall-clock seconds later).
//
// Init runs at creation, or from a MiningHpSetter when `_isSetHpExternally` is set.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "game/core/GameState.h"
#include "game/economy/ItemAsset.h"
#include "game/mining/DestructionMiningObjectData.h"
#include "game/mining/EffectData.h"
#include "game/mining/IHasHp.h"
#include "game/mining/IMining.h"

namespace Game {

class DestructionMiningObjectLogic;
class Guid;
class RespawnMiningLogic;
class ScaleUpObject;

class TestMiningObject : public sq::Component, public IMining, public IHasHp {
    SQ_COMPONENT(TestMiningObject, "Game.Scripts.Mining.TestMiningObject")
public:
    TestMiningObject();
    ~TestMiningObject() override;

    // Sets the maximum hit points and attaches the saved state of the current level; an
    // object saved as dead hides at once (without OnEndMining).
    void Init(float hp);

    // IMining.
    bool CanMining() const override;
    sq::Vector3 WorldPosition() const override;
    void ShowHitEffect(sq::Transform* fromHit) override;
    // Counts at most the remaining hit points; ignored when unattached or dead.
    void TakeDamage(float damage) override;
    sq::Event<IMining&>& OnEndMining() override { return _onEndMining; }

    // IHasHp.
    bool HasHp() const override { return CurrentHp() > 0; }

    float MaxHp() const { return _hp; }
    // Maximum minus the saved damage; the maximum while unattached.
    float CurrentHp() const;
    bool IsAttached() const { return _state != nullptr; }
    SaveManagerPackage::MiningObjectState* State() const { return _state; }
    // The fraction of an item earned but not paid yet.
    float CurrentItems() const { return _currentItems; }
    bool IsSetHpExternally() const { return _isSetHpExternally; }
    sq::Transform* TutorialArrowTarget() const { return _tutorialArrowTarget.Get(); }
    RespawnMiningLogic* GetRespawnMiningLogic() const { return _respawnMiningLogic.get(); }
    DestructionMiningObjectLogic* GetDestructionLogic() const { return _destructionLogic.get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;

    // Authored.
    bool _isSetHpExternally = false;
    float _hp = 5;
    sq::Ref<ItemAsset> _itemAsset;
    sq::Ref<sq::Template> _flightPrefab;
    int32_t _factorItemToDamage = 2;
    sq::Ref<sq::Transform> _dummySpawnItem;
    DestructionMiningObjectData _destructionData;
    Mining::EffectData _hitEffectData;
    sq::Ref<ScaleUpObject> _scaleUpObject;
    bool _isRespawn = false;
    int64_t _respawnTime = 1;  // seconds
    sq::Ref<sq::Transform> _tutorialArrowTarget;

private:
    void PayItems(float applied);
    // Hides the object when no hit point is left; `notify` raises OnEndMining first.
    void CheckDeath(bool notify);

    sq::Ref<Guid> _guid;
    SaveManagerPackage::MiningObjectState* _state = nullptr;
    std::shared_ptr<DestructionMiningObjectLogic> _destructionLogic;
    std::shared_ptr<RespawnMiningLogic> _respawnMiningLogic;
    float _currentItems = 0;
    sq::Event<IMining&> _onEndMining;
};

}  // namespace Game
