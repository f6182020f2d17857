/*
 * Flies a broken-off piece along a parabola and pays its item at the end. MoveToCollector stores
 * the item, sets `_isMove` and starts the flight, Update steps it each frame, and the flight's
 * callback calls OnEndMove. `_isMove` marks an item still owed, so OnEndMove and Respawn both
 * clear it before they call PayItem.
 */
#include "game/mining/WithItemsPartDestructableObject.h"

#include "engine/physics/Collider.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/MovingParabolaLogic.h"
#include "game/economy/ResourceCounter.h"
#include "game/mining/MiningFlights.h"
#include "game/mining/MiningSceneLookup.h"
#include "game/player/Player.h"

namespace Game {

// Defined here and not in the header because unique_ptr needs the complete MovingParabolaLogic to
// destroy it, and the header only declares that class.
WithItemsPartDestructableObject::WithItemsPartDestructableObject() = default;
WithItemsPartDestructableObject::~WithItemsPartDestructableObject() = default;

void WithItemsPartDestructableObject::Init(bool isAlwaysLaunch) {
    PartDestructableObject::Init(isAlwaysLaunch);
    _movingParabolaLogic = std::make_unique<MovingParabolaLogic>(&transform());
}

void WithItemsPartDestructableObject::MoveToCollector(const ItemInstance& item, float time, float height) {
    BreakOff();
    _item = item;
    _isMove = true;
    // Covers a piece sent off before Init has built the flight logic.
    if (!_movingParabolaLogic) _movingParabolaLogic = std::make_unique<MovingParabolaLogic>(&transform());
    Player* player = FindScenePlayer();
    // The target is where the pick-up point is now; the piece does not chase the diver.
    sq::Vector3 target = player ? player->DummyPickUpItem()->position() : transform().position();
    // The callback goes through a Ref and does nothing when that no longer resolves.
    _movingParabolaLogic->MoveTime(target, height, time,
                                   [self = sq::Ref<WithItemsPartDestructableObject>(this)] {
                                       if (WithItemsPartDestructableObject* part = self.Get())
                                           part->OnEndMove();
                                   });
    UpdateView(false, true);
}

void WithItemsPartDestructableObject::Update() {
    if (_isMove && _movingParabolaLogic) _movingParabolaLogic->DoUpdate();
}

void WithItemsPartDestructableObject::OnEndMove() {
    _isMove = false;
    PayItem();
    Hide();
}

void WithItemsPartDestructableObject::PayItem() {
    ItemAsset* asset = _item.ItemAsset.Get();
    // An item without an asset pays nothing: no inventory, no icons, no counter.
    if (!asset) return;
    InventoryManager::AddToItem(asset->Id, _item.Count);
    Player* player = FindScenePlayer();
    // Without a player the icons start from the piece itself.
    sq::Vector3 from = player ? player->DummyPickUpItem()->position() : transform().position();
    MiningFlights::ShowMoveToUI(asset, from, static_cast<int>(_item.Count));
    if (ResourceCounter* counter = player ? player->GetResourceCounter() : nullptr)
        counter->UpdateCounter(_item);
}

void WithItemsPartDestructableObject::Respawn() {
    if (_isMove) {
        // Cut short by the respawn: the item is paid now, and the flight's end (which would
        // hide the respawned piece) never comes.
        _isMove = false;
        if (_movingParabolaLogic) _movingParabolaLogic->Stop();
        PayItem();
    }
    // Runs last, so the base class respawns a piece that is no longer in flight.
    PartDestructableObject::Respawn();
}

}  // namespace Game
