/*
 * Ends a dive in two steps joined by a delayed call: OnEndAir starts the sinking and arms the
 * timer, and EndShow resets the diver and the lift.
 */
#include "game/player/ShowSinkingController.h"

#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/level/Lift.h"
#include "game/player/Player.h"

namespace Game {

ShowSinkingController::ShowSinkingController(float time, DivingAirTank* divingAirTank, Player* player,
                                             Lift* lift)
    : _time(time), _divingAirTank(divingAirTank), _player(player), _lift(lift) {}

ShowSinkingController::~ShowSinkingController() {
    _endShowCall.Kill();
}

void ShowSinkingController::OnEndAir() {
    if (Player* player = _player.Get()) player->StartSinking();
    // A second give-up before the first shot ended must not reset the dive twice.
    _endShowCall.Kill();
    // The callback captures a bare this, so the tween must not outlive the object; the
    // destructor's Kill ensures that.
    _endShowCall = sq::Tween::DelayedCall(_time, [this] { EndShow(); });
    SaveManagerPackage::GameStateManager::GameState().StatisticState.PlayerDieCount += 1;
    SaveManagerPackage::GameStateManager::MarkChanged();
}

void ShowSinkingController::EndShow() {
    if (Player* player = _player.Get()) player->ResetToReturnToFloor();
    if (Lift* lift = _lift.Get()) lift->ResetToDefault();
    // Raised last, so listeners find the diver and the lift already reset.
    GameController::OnEndDiving().Invoke();
}

}  // namespace Game
