#pragma once
// The give-up path after the air ran out: the diver sinks for a short shot, then stands on the
// island at its return point, the lift is back at floor 0 and the dive ends. A plain object
// built by the gameplay controller; the lose panel calls OnEndAir.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Game {

class DivingAirTank;
class Player;
class Lift;

class ShowSinkingController {
public:
    // `time`: seconds the sinking is shown before EndShow.
    ShowSinkingController(float time, DivingAirTank* divingAirTank, Player* player, Lift* lift);
    // Cancels a pending EndShow: it would reach objects of a scene that is gone.
    ~ShowSinkingController();
    ShowSinkingController(const ShowSinkingController&) = delete;
    ShowSinkingController& operator=(const ShowSinkingController&) = delete;

    // The player gave up: sink, count the death, EndShow after the display time.
    void OnEndAir();
    // Diver to the return point, lift to floor 0, dive over.
    void EndShow();

    float Time() const { return _time; }
    bool IsShowing() const { return _endShowCall.IsActive(); }

private:
    float _time;
    DivingAirTank* _divingAirTank;
    sq::Ref<Player> _player;
    sq::Ref<Lift> _lift;
    sq::Tween _endShowCall;
};

}  // namespace Game
