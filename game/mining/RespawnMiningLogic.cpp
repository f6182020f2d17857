/*
 * Times the return of a dead mining object through the saved DieTime. TryStartRespawn stamps it at
 * death, and the controller's ticks reach TryRespawn, which compares it with the clock and undoes
 * the death. The state is held by plain pointer and must outlive the logic.
 */
#include "game/mining/RespawnMiningLogic.h"

#include <vector>

#include "game/core/GameController.h"
#include "game/economy/TimeManager.h"
#include "game/mining/DestructionMiningObjectLogic.h"
#include "game/mining/MiningSceneLookup.h"

namespace Game {

namespace {

// Rides on the controller's scene object and holds a share of every logic the controller
// ticks, so none of them dies while the controller can still reach it.
class RespawnMiningLogicKeeper : public sq::Component {
    SQ_COMPONENT(RespawnMiningLogicKeeper, "Game.Scripts.Mining.RespawnMiningLogicKeeper")
public:
    // Shares are only added here, so a logic lives at least as long as this component.
    std::vector<std::shared_ptr<RespawnMiningLogic>> logics;
};

}  // namespace

RespawnMiningLogic::RespawnMiningLogic(
    SaveManagerPackage::MiningObjectState& state, bool isRespawn, int64_t respawnTime, sq::Ref<IHasHp> hasHp,
    std::weak_ptr<DestructionMiningObjectLogic> destructionMiningObjectLogic,
    sq::Ref<sq::GameObject> miningObject)
    : _state(&state),
      _isRespawn(isRespawn),
      _respawnTime(respawnTime),
      _hasHp(hasHp),
      _destructionMiningObjectLogic(std::move(destructionMiningObjectLogic)),
      _miningObject(miningObject) {
    if (GameController* controller = FindGameController()) {
        controller->AddDoUpdateObject(this);
        _registered = true;
    }
}

std::shared_ptr<RespawnMiningLogic> RespawnMiningLogic::Create(
    SaveManagerPackage::MiningObjectState& state, bool isRespawn, int64_t respawnTime, sq::Ref<IHasHp> hasHp,
    std::weak_ptr<DestructionMiningObjectLogic> destructionMiningObjectLogic,
    sq::Ref<sq::GameObject> miningObject) {
    auto logic = std::make_shared<RespawnMiningLogic>(state, isRespawn, respawnTime, hasHp,
                                                      std::move(destructionMiningObjectLogic), miningObject);
    // Registration proves that the constructor found a controller, so the lookup below is used
    // without a null check. Without one nothing ticks the logic, and the caller's share alone
    // keeps it alive.
    if (logic->_registered) {
        sq::GameObject& holder = FindGameController()->gameObject();
        RespawnMiningLogicKeeper* keeper = holder.GetComponent<RespawnMiningLogicKeeper>();
        if (!keeper) keeper = holder.AddComponent<RespawnMiningLogicKeeper>();
        keeper->logics.push_back(logic);
    }
    return logic;
}

void RespawnMiningLogic::TryStartRespawn() {
    IHasHp* hasHp = _hasHp.Get();
    // A DieTime above 0 marks a wait under way and is kept. An object that died at 1000 and is
    // loaded again at 1030 with a respawn time of 60 still returns at 1060.
    if (!_isRespawn || _state->DieTime > 0 || !hasHp || hasHp->HasHp()) return;
    _state->DieTime = TimeManager::Timestamp();
}

void RespawnMiningLogic::DoUpdate(float /*delta*/) {
    TryRespawn();
}

bool RespawnMiningLogic::TryRespawn() {
    IHasHp* hasHp = _hasHp.Get();
    // A destroyed mining object has nothing left to bring back.
    if (!_isRespawn || !hasHp || hasHp->HasHp()) return false;
    if (TimeManager::Timestamp() < _state->DieTime + _respawnTime) return false;
    // For an object whose hit points derive from this state, clearing the damage makes HasHp true
    // again, which stops the next tick from respawning it twice. The zero DieTime lets the next
    // death be stamped.
    _state->DamageReceived = 0;
    _state->DieTime = 0;
    if (sq::GameObject* object = _miningObject.Get()) object->SetActive(true);
    if (auto destruction = _destructionMiningObjectLogic.lock()) destruction->Respawn();
    return true;
}

}  // namespace Game
