#pragma once
// Shown when the air runs out while the diver sinks. Give up (Close): the carried mined items
// are taken and the diver goes back to the island. Continue (RewardClick): after a rewarded ad
// the tank is full and the diver swims on. While it is up, losing focus gives the set-aside
// items back and a pause takes them again and saves, so a killed app never keeps them twice.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/player/DivingPanel.h"

namespace Game {

class DivingAirTank;
class ShowSinkingController;
class Player;

class LosePanel : public DivingPanel {
    SQ_COMPONENT(LosePanel, "Game.Scripts.Player.LosePanel")
public:
    // The gameplay controller's objects; without this call Start reads them from the controller.
    void Init(DivingAirTank* divingAirTank, ShowSinkingController* showSinkingController, Player* player);
    // Show the panel and start sinking (the empty tank, while the panel is enabled).
    void Show() override;
    // Give up.
    void Close();
    // Continue after a rewarded ad; a failed ad leaves the panel up.
    void RewardClick();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnRewarded();
    // The gameplay controller's objects, read once when first needed.
    void TakeGameObjects();

    sq::Ref<sq::Button> _closeBtn;
    sq::Ref<sq::Button> _rewardBtn;

    DivingAirTank* _divingAirTank = nullptr;
    ShowSinkingController* _showSinkingController = nullptr;
    sq::Ref<Player> _player;
    bool _tookGameObjects = false;
    sq::ScopedConnection _endAir;
    sq::ScopedConnection _closeClick;
    sq::ScopedConnection _rewardClick;
};

}  // namespace Game
