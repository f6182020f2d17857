/*
 * Sets up everything flights need when the scene starts. Awake picks a camera, builds the world
 * and screen logics from the authored data, fills the pool and connects the mining payouts;
 * OnDestroy disconnects them. Other code reaches the logics through the static accessors, which
 * return null until Awake has built them.
 */
#include "game/economy/FlightItemsController.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AssetsManager.h"
#include "game/core/CameraController.h"
#include "game/economy/FlightItemPool.h"
#include "game/economy/ItemAsset.h"
#include "game/mining/MiningFlights.h"

namespace Game {

FlightItemsController::FlightItemsController() = default;
FlightItemsController::~FlightItemsController() = default;

::Game::WorldFlightItemsLogic* FlightItemsController::WorldFlightItemsLogic() {
    return Instance()->_worldFlightItemsLogic.get();
}

::Game::UIFlightItemsLogic* FlightItemsController::UIFlightItemsLogic() {
    return Instance()->_uiFlightItemsLogic.get();
}

void FlightItemsController::VisitFields(sq::FieldVisitor& v) {
    // These keys lack the leading underscore of the members; authored data is matched by the key,
    // so keep the spelling.
    v("WorldFlightItemData", _worldFlightItemData);
    v("UIFlightItemData", _uiFlightItemData);
}

void FlightItemsController::Awake() {
    sq::Camera* camera = CameraController::Instance()->Camera();
    if (!camera) {
        camera = sq::Camera::main();
        sq::Debug::LogWarning(
            "FlightItemsController: CameraController has no _camera; using the main camera");
    }
    _worldFlightItemsLogic = std::make_unique<::Game::WorldFlightItemsLogic>(
        _worldFlightItemData, camera ? &camera->transform() : nullptr);
    _uiFlightItemsLogic = std::make_unique<::Game::UIFlightItemsLogic>(_uiFlightItemData, camera);

    // Parked copies for busy moments (several payouts and exchanges at once), made with the
    // scene rather than in its first flights.
    const size_t worldCopies =
        4 * static_cast<size_t>(std::max(0, _worldFlightItemData.MaxNumberItemsAtTime));
    // Prepare tops up to a total, so two kinds sharing one template get `worldCopies` between
    // them, not twice that. A kind without a template is skipped there.
    for (ItemAsset* asset : AssetsManager::ItemAssets())
        if (asset) FlightItemPool::Prepare(asset->FlightPrefab.Get(), worldCopies);
    // The limit is raised to 0 before the cast, as -1 would become a huge size_t. A limit of 5
    // gives 20 copies.
    FlightItemPool::Prepare(_uiFlightItemData.SpriteDummyPrefab.Get(),
                            4 * static_cast<size_t>(std::max(0, _uiFlightItemData.MaxNumberItem)));

    // Mining objects pay out through MiningFlights; these are the views behind it.
    MiningFlights::SetHandlers({
        .mining =
            [](const sq::Template* prefab, sq::Vector3 start, sq::Transform* collector, int quantity) {
                // The call requires this variable, but a payout has no use for the result. The
                // handler looks the logic up on each call instead of capturing a pointer to it.
                float total = 0;
                FlightItemsController::WorldFlightItemsLogic()->ShowFlightItemForMining(
                    prefab, start, collector, quantity, total);
            },
        .toUI =
            [](ItemAsset* asset, sq::Vector3 position, int quantity) {
                FlightItemsController::UIFlightItemsLogic()->ShowMoveToUI(asset, position, quantity);
            },
    });
}

void FlightItemsController::OnDestroy() {
    // The handlers go through Instance(), which creates a controller on first use, so a payout
    // after this point must not reach them.
    MiningFlights::ResetHandlers();
}

}  // namespace Game
