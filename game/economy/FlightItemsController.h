#pragma once
// Owns the world and screen flight logics of the gameplay scene. At creation it takes the
// camera of CameraController and builds both logics from the data set in the editor; it also
// plugs them into the mining payouts (MiningFlights).
//
//   FlightItemsController::UIFlightItemsLogic()->ShowMoveToUI(asset, position, amount);
#include <memory>

#include "engine/core/FieldVisitor.h"
#include "game/core/Singleton.h"
#include "game/economy/UIFlightItemData.h"
#include "game/economy/UIFlightItemsLogic.h"
#include "game/economy/WorldFlightItemData.h"
#include "game/economy/WorldFlightItemsLogic.h"

namespace Game {

class FlightItemsController : public GeneralPackage::Singleton<FlightItemsController> {
    SQ_COMPONENT(FlightItemsController, "Game.Scripts.Economy.FlightItemsController")
public:
    FlightItemsController();
    ~FlightItemsController() override;

    // Through the single instance (created on first use).
    static ::Game::WorldFlightItemsLogic* WorldFlightItemsLogic();
    static ::Game::UIFlightItemsLogic* UIFlightItemsLogic();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    ::Game::WorldFlightItemData _worldFlightItemData;
    ::Game::UIFlightItemData _uiFlightItemData;
    std::unique_ptr<::Game::WorldFlightItemsLogic> _worldFlightItemsLogic;
    std::unique_ptr<::Game::UIFlightItemsLogic> _uiFlightItemsLogic;
};

}  // namespace Game
