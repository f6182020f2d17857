/*
 * Swaps everything held of one item kind for another kind, then shows the result. A diver entering
 * the zone and the building being completed both lead to TryExchange, which checks all its
 * conditions itself, so neither trigger has to come first. The inventory is settled before the
 * flights, the counter and the event, so whatever listens to OnExchange reads the final counts.
 * The event and the tutorial target are static and shared by all exchangers.
 */
#include "game/economy/ExchangerResources.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/FlightItemsController.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemInstance.h"
#include "game/economy/ResourceCounter.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"

namespace Game {

namespace {
// Clamped before the cast because converting a double outside the range of int is undefined: 3e9
// becomes 2147483647 and -5 becomes 0.
int ToFlightQuantity(double amount) {
    return static_cast<int>(std::clamp(amount, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

sq::Ref<sq::Transform>& ExchangerResources::TutorialArrowTarget() {
    static sq::Ref<sq::Transform> target;
    return target;
}

sq::Event<>& ExchangerResources::OnExchange() {
    static sq::Event<> event;
    return event;
}

void ExchangerResources::VisitFields(sq::FieldVisitor& v) {
    Building::VisitFields(v);
    v("_receivedItem", _receivedItem);
    v("_givenItem", _givenItem);
    v("_costReceivedItem", _costReceivedItem);
    v("_dummySpawnItem", _dummySpawnItem);
    v("_playerChecker", _playerChecker);
    v("_tutorialArrowTarget", _tutorialArrowTarget);
}

void ExchangerResources::OnInit() {
    TutorialArrowTarget() = _tutorialArrowTarget;
    if (PlayerChecker* checker = _playerChecker.Get()) {
        _playerEnter = checker->OnPlayerEnter().Connect([this] { TryExchange(); });
    } else {
        sq::Debug::LogError("ExchangerResources: _playerChecker is null on " + gameObject().name() +
                            "; set the zone in which the diver is detected");
    }
}

void ExchangerResources::OnBuildingComplete() {
    Building::OnBuildingComplete();
    TryExchange();  // serves a diver already standing there
}

sq::Transform* ExchangerResources::dummySpawnItem() const {
    sq::Transform* dummy = _dummySpawnItem.Get();
    return dummy ? dummy : &transform();
}

void ExchangerResources::TryExchange() {
    // Entering the zone of an unfinished building ends here; OnBuildingComplete tries again for a
    // diver who stayed.
    if (_status != BuildingStatus::Build) return;
    PlayerChecker* checker = _playerChecker.Get();
    Player* player = checker ? checker->PlayerNeaby() : nullptr;
    if (!player) return;
    Game::ItemAsset* received = _receivedItem.Get();
    Game::ItemAsset* given = _givenItem.Get();
    if (!received || !given) {
        sq::Debug::LogError("ExchangerResources: _receivedItem or _givenItem is null on " +
                            gameObject().name() + "; set both item kinds");
        return;
    }

    // For an id not seen before, this call creates the record with 0 and announces it, so
    // inventory listeners may already run here.
    const double a = InventoryManager::GetItemCount(received->Id);
    if (a <= 0.0) return;
    // With 7 held and a rate of 3 this gives 21. AddToItem truncates as well, so doing it here
    // keeps the shown amount equal to the credited one.
    const double g = std::trunc(a * _costReceivedItem);
    // Both amounts are fixed before the first change, so listeners run by AddToItem do not alter
    // what is withdrawn.
    InventoryManager::AddToItem(given->Id, g);
    InventoryManager::Withdraw(received->Id, a);

    ShowExchangeFlights(player->DummyPickUpItem(), a, g);
    if (ResourceCounter* counter = player->GetResourceCounter())
        counter->UpdateCounter(ItemInstance(given, g));
    OnExchange().Invoke();
}

// Needs both item kinds set, which TryExchange has checked. The amounts come as parameters because
// the inventory has already changed by now.
void ExchangerResources::ShowExchangeFlights(sq::Transform* pickUp, double received, double given) {
    // Visual only; a kind without a FlightPrefab flies nothing. The logic clamps the number of
    // items shown, so the casts only have to stay in range.
    WorldFlightItemsLogic* flights = FlightItemsController::WorldFlightItemsLogic();
    if (!flights) return;
    float totalFlightTime = 0.0f;
    flights->ShowFlightItemForExchange(_receivedItem->FlightPrefab.Get(), pickUp, dummySpawnItem(),
                                       ToFlightQuantity(received), totalFlightTime);
    flights->ShowFlightItemForExchange(_givenItem->FlightPrefab.Get(), dummySpawnItem(), pickUp,
                                       ToFlightQuantity(given), totalFlightTime);
}

}  // namespace Game
