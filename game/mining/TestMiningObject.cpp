/*
 * Runs a mineable object from its saved state, which holds the damage while the hit points are
 * derived from it. Init looks up that state through Guid, controller and level, then builds the
 * destruction and respawn logics on it. TakeDamage passes each hit on to payment, breaking pieces,
 * the pulse and the death check. While _state is null the object is unattached, and hits do
 * nothing.
 */
#include "game/mining/TestMiningObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ResourceCounter.h"
#include "game/level/LoaderLevel.h"
#include "game/mining/DestructionMiningObjectLogic.h"
#include "game/mining/Guid.h"
#include "game/mining/MiningFlights.h"
#include "game/mining/MiningSceneLookup.h"
#include "game/mining/RespawnMiningLogic.h"
#include "game/player/Player.h"

#include "game/mining/ScaleUpObject.h"

namespace Game {

TestMiningObject::TestMiningObject() = default;
TestMiningObject::~TestMiningObject() = default;

void TestMiningObject::VisitFields(sq::FieldVisitor& v) {
    v("_isSetHpExternally", _isSetHpExternally);
    v("_hp", _hp);
    v("_itemAsset", _itemAsset);
    v("_flightPrefab", _flightPrefab);
    v("_factorItemToDamage", _factorItemToDamage);
    v("_dummySpawnItem", _dummySpawnItem);
    v("_destructionData", _destructionData);
    v("_hitEffectData", _hitEffectData);
    v("_scaleUpObject", _scaleUpObject);
    v("_isRespawn", _isRespawn);
    v("_respawnTime", _respawnTime);
    v("_tutorialArrowTarget", _tutorialArrowTarget);
}

void TestMiningObject::Awake() {
    if (!_isSetHpExternally) Init(_hp);
}

void TestMiningObject::Init(float hp) {
    // A second run would register another respawn logic for the same object, so the first one
    // stands.
    if (_state) {
        sq::Debug::LogWarning("TestMiningObject " + gameObject().name() +
                              ": Init ran twice; set _isSetHpExternally when a MiningHpSetter lists it");
        return;
    }
    _hp = hp;
    // Written as a negation so that NaN is reported too.
    if (!(_hp > 0))
        sq::Debug::LogError("TestMiningObject " + gameObject().name() +
                            ": _hp must be greater than 0, the object cannot be mined");
    _guid = GetComponent<Guid>();
    if (!_guid) {
        sq::Debug::LogError("TestMiningObject " + gameObject().name() + " _guid is null");
        return;
    }
    GameController* controller = FindGameController();
    LoaderLevel* loader = controller ? controller->GetLoaderLevel() : nullptr;
    SaveManagerPackage::LevelState* levelState = loader ? loader->CurrentLevelState() : nullptr;
    // Without a current level the object stays unattached, and since _state is still null, a later
    // Init can attach it.
    if (!levelState) return;

    bool isNew = false;
    _state = &levelState->MiningObjectStates.GetMiningObjectStateOrCreateNew(_guid->Id, isNew);
    // Must exist before the respawn logic, which receives a weak reference to it. It starts from
    // the saved hit points.
    _destructionLogic = std::make_shared<DestructionMiningObjectLogic>(_destructionData, CurrentHp(), _hp);
    _respawnMiningLogic = RespawnMiningLogic::Create(
        *_state, _isRespawn, _respawnTime, sq::Ref<IHasHp>(this, static_cast<IHasHp*>(this)),
        _destructionLogic, sq::Ref<sq::GameObject>(&gameObject()));
    // Comes last because an object saved as dead needs its respawn logic here to continue or start
    // the wait.
    CheckDeath(false);
}

float TestMiningObject::CurrentHp() const {
    return _state ? _hp - _state->DamageReceived : _hp;
}

bool TestMiningObject::CanMining() const {
    return _state && CurrentHp() > 0;
}

sq::Vector3 TestMiningObject::WorldPosition() const {
    return transform().position();
}

void TestMiningObject::ShowHitEffect(sq::Transform* fromHit) {
    _hitEffectData.Play(fromHit);
}

void TestMiningObject::TakeDamage(float damage) {
    if (!_state) return;
    const float remaining = _hp - _state->DamageReceived;
    if (!(remaining > 0)) return;
    // With 5 hit points and two hits of 3, the first applies 3 and the second only the remaining
    // 2, so overkill pays no extra items.
    const float applied = std::min(remaining, damage);
    // The killing blow lands exactly on the maximum: a sum of float hits may miss it by a bit
    // and leave a sliver of hit point that nothing shows.
    _state->DamageReceived = applied < remaining ? _state->DamageReceived + applied : _hp;
    PayItems(applied);
    // Runs after the damage is stored, since CurrentHp reads it from the state.
    if (_destructionLogic) _destructionLogic->TryLaunchParticles(CurrentHp(), _hp);
    if (ScaleUpObject* pulse = _scaleUpObject.Get()) pulse->ScaleUpAndDown();
    CheckDeath(true);
}

void TestMiningObject::PayItems(float applied) {
    ItemAsset* asset = _itemAsset.Get();
    if (!(applied > 0) || !asset) return;
    // With a factor of 2, a hit of 0.75 earns 1.5 items: one is paid and 0.5 waits for the next
    // hit.
    _currentItems += static_cast<float>(_factorItemToDamage) * applied;
    // A whole item that single precision leaves a hair short (4.9999995) is still paid.
    constexpr float kWholeItemSlack = 1e-4f;
    const float n = std::floor(_currentItems + kWholeItemSlack);
    // Paying 5 for 4.9999995 would leave a tiny negative remainder, which the clamp turns into 0.
    _currentItems = std::max(0.0f, _currentItems - n);
    if (!(n > 0)) return;
    const int count = static_cast<int>(n);
    // Items are credited before the player is looked up, so they count even when there is nobody
    // to fly to; what follows is display.
    InventoryManager::AddToItem(asset->Id, count);

    Player* player = FindScenePlayer();
    const sq::Template* flight = _flightPrefab ? _flightPrefab.Get() : asset->FlightPrefab.Get();
    const sq::Vector3 start = _dummySpawnItem ? _dummySpawnItem->position() : transform().position();
    MiningFlights::ShowFlightItemForMining(flight, start, player ? player->DummyPickUpItem() : nullptr,
                                           count);
    if (ResourceCounter* counter = player ? player->GetResourceCounter() : nullptr)
        counter->UpdateCounter(ItemInstance(asset, count));
}

// Called with false on loading, so listeners aren't told again about an old death.
void TestMiningObject::CheckDeath(bool notify) {
    if (CurrentHp() > 0) return;
    if (notify) _onEndMining.Invoke(*this);
    // Works only with the damage already stored, because it asks HasHp. Hiding the object next
    // doesn't stop the wait, as the controller ticks the respawn logic.
    if (_respawnMiningLogic) _respawnMiningLogic->TryStartRespawn();
    gameObject().SetActive(false);
    if (_state) _state->WasDie = true;
}

}  // namespace Game
