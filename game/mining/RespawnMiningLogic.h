#pragma once
// Brings a dead mining object back `respawnTime` wall-clock seconds after its death, also
// across restarts (the death time is saved). Ticked by the gameplay controller, which keeps a
// plain pointer: create it with Create(), which ties its life to the controller's as well as
// to the caller's share, so the controller never ticks a destroyed logic.
//   _respawnMiningLogic = RespawnMiningLogic::Create(*_state, _isRespawn, _respawnTime, self,
//   _destructionLogic, go);
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/core/IDoUpdate.h"
#include "game/mining/IHasHp.h"

namespace Game {

class DestructionMiningObjectLogic;

class RespawnMiningLogic : public GeneralPackage::IDoUpdate {
public:
    // Registers with the scene's GameController (when there is one). `state` lives in the saved
    // tree; the other references are checked before each use.
    RespawnMiningLogic(SaveManagerPackage::MiningObjectState& state, bool isRespawn, int64_t respawnTime,
                       sq::Ref<IHasHp> hasHp,
                       std::weak_ptr<DestructionMiningObjectLogic> destructionMiningObjectLogic,
                       sq::Ref<sq::GameObject> miningObject);
    RespawnMiningLogic(const RespawnMiningLogic&) = delete;
    RespawnMiningLogic& operator=(const RespawnMiningLogic&) = delete;

    // Constructs the logic and hands a share of it to the controller's scene object, so it lives
    // as long as the controller ticks it.
    static std::shared_ptr<RespawnMiningLogic> Create(
        SaveManagerPackage::MiningObjectState& state, bool isRespawn, int64_t respawnTime,
        sq::Ref<IHasHp> hasHp, std::weak_ptr<DestructionMiningObjectLogic> destructionMiningObjectLogic,
        sq::Ref<sq::GameObject> miningObject);

    // At death: with respawning on, no respawn pending and no hit points, the death time is now.
    void TryStartRespawn();
    void DoUpdate(float delta) override;
    // Respawns when the wait is over: damage and death time cleared, object shown, pieces back.
    bool TryRespawn();

    bool IsRegistered() const { return _registered; }

private:
    SaveManagerPackage::MiningObjectState* _state;
    bool _isRespawn;
    int64_t _respawnTime;
    sq::Ref<IHasHp> _hasHp;
    std::weak_ptr<DestructionMiningObjectLogic> _destructionMiningObjectLogic;
    sq::Ref<sq::GameObject> _miningObject;
    bool _registered = false;
};

}  // namespace Game
