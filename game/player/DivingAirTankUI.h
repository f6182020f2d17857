#pragma once
// The air bar: shows the tank's fraction and pulses in danger colours when it runs low.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/upgrades/ProgressBar.h"
#include "game/upgrades/ScaleAndColorComponent.h"

namespace Game {

class DivingAirTank;

class DivingAirTankUI : public sq::Component {
    SQ_COMPONENT(DivingAirTankUI, "Game.Scripts.Player.DivingAirTankUI")
public:
    // The tank to show; without this call Start takes the gameplay controller's.
    void Init(DivingAirTank* divingAirTank);

    void VisitFields(sq::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    sq::Ref<ProgressBar> _progressBar;
    sq::Ref<ScaleAndColorComponent> _scaleAndColorComponent;
    DivingAirTank* _divingAirTank = nullptr;
    bool _initialized = false;
};

}  // namespace Game
