/*
 * Turns the diver's stay in the trigger zone into timed payments from the inventory. Entering sets
 * a flag, Update runs a countdown, and TryToBuildBlock then withdraws a chunk, lowers the amount
 * left and raises progress, then completion once nothing is left. Nothing is paid before Init, and
 * the kind and amount come from SetContent.
 */
#include "game/economy/BuildingPlace.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/economy/FlightItemsController.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/SpendResourceSpeedController.h"
#include "game/mining/ScaleUpObject.h"
#include "game/player/Player.h"

namespace Game {

void BuildingPlace::VisitFields(sq::FieldVisitor& v) {
    v("_scaleUpObject", _scaleUpObject);
    v("_buildingPanel", _buildingPanel);
    v("_isLock", _isLock);
}

void BuildingPlace::SetContent(const ItemInstance& cost, double leftToBuild) {
    _leftToBuildItems = ItemInstance(cost.ItemAsset.Get(), leftToBuild);
    // Comes after the new amount is stored, because the panel reads the kind and the count back
    // from this place.
    _buildingPanel.SetContent(this);
}

SpendResourceSpeedController* BuildingPlace::Ramp() {
    // The controller's; a scene without a gameplay controller may still hold one.
    if (GameController::IsAwake())
        if (SpendResourceSpeedController* ramp =
                GameController::Instance()->GetSpendResourceSpeedController())
            return ramp;
    return sq::Engine::FindObjectOfType<SpendResourceSpeedController>();
}

void BuildingPlace::ResetRamp() {
    if (SpendResourceSpeedController* ramp = Ramp()) ramp->EndChangeSpeed();
}

void BuildingPlace::OnTriggerEnter(sq::Collider& other) {
    // Other objects crossing the zone neither start nor stop a payment.
    if (!other.GetComponent<Player>()) return;
    StartTryToBuildBlock();
}

void BuildingPlace::OnTriggerExit(sq::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    EndTryToBuildBlock();
}

void BuildingPlace::StartTryToBuildBlock() {
    _isStartBuild = true;
    if (ScaleUpObject* pad = _scaleUpObject.Get()) pad->ScaleUp();
}

void BuildingPlace::EndTryToBuildBlock() {
    _isStartBuild = false;
    if (ScaleUpObject* pad = _scaleUpObject.Get()) pad->ScaleDown();
    ResetRamp();
}

void BuildingPlace::OnDisable() {
    // A place switched off (its building completed) hears no exit: the ramp it ran would
    // otherwise stay fast for the next place.
    if (!_isStartBuild) return;
    _isStartBuild = false;
    ResetRamp();
}

void BuildingPlace::Update() {
    if (!_isInit) return;
    // The countdown runs even while the diver is away, and the frame that ends it does not pay.
    // With 0.1 s left and frames of 0.06 s, two frames count down and the third tries to pay.
    if (_timeToTryBuild > 0) {
        _timeToTryBuild -= sq::Time::deltaTime();
        return;
    }
    TryToBuildBlock();
}

bool BuildingPlace::CanBuild() const {
    // The countdown is tested here too, because TryToBuildBlock is public and can be called
    // outside Update.
    return _isInit && !_isLock && !IsBuilt() && _isStartBuild && _timeToTryBuild <= 0;
}

void BuildingPlace::TryToBuildBlock() {
    if (!CanBuild()) return;
    SpendResourceSpeedController* ramp = Ramp();
    if (!ramp) return;
    // Restarted before the inventory is asked, so a diver who cannot pay also waits out the delay
    // before the next attempt.
    _timeToTryBuild = ramp->CurrentDelaySpendResources();
    const double need = ramp->GetCurrentResourceCountFromMaxValue(_cost);
    const std::string& id = _leftToBuildItems.Id();
    double held = 0;
    if (!InventoryManager::TryGetMaxEnough(id, need, held)) return;
    // The smallest value wins: with a need of 10, 10 held and 4 left, only 4 is withdrawn, so a
    // payment cannot overshoot the price.
    const double chunk = std::min({need, held, _leftToBuildItems.Count});
    InventoryManager::Withdraw(id, chunk);
    _leftToBuildItems.Count -= chunk;
    Player* player = GameController::IsAwake() ? GameController::Instance()->GetPlayer() : nullptr;
    WorldFlightItemsLogic* flights = FlightItemsController::WorldFlightItemsLogic();
    Game::ItemAsset* asset = _leftToBuildItems.ItemAsset.Get();
    // The flying item is only a visual for a chunk already paid; without a player, flights or
    // asset the payment still counts.
    if (flights && player && asset) {
        float total = 0;
        flights->ShowFlightItemForExchange(asset->FlightPrefab.Get(), player->DummyPickUpItem(), &transform(),
                                           1, total);
    }
    _buildingPanel.UpdateCountText();
    // Progress goes out before completion, so BuildingLogic stores the last chunk while it is
    // still subscribed.
    _onBuildingProgressChanged.Invoke();
    // Kept last because the completion handler in BuildingLogic switches this place's game object
    // off.
    TryToEndBuildBlock();
}

void BuildingPlace::TryToEndBuildBlock() {
    if (IsBuilt()) _onBuildingComplete.Invoke();
}

}  // namespace Game
